// SPDX-License-Identifier: MIT
#include "progress/ProgressReport.h"

#include "app/MessageSlot.h"
#include "progress/ProgressStore.h"
#include "tables/Headings.h"
#include "tables/RowsFile.h"

#include <Learning.h>
#include <QDateTime>
#include <QDir>
#include <Quiz.h>
#include <Store.h>
#include <iterator>

namespace window {
namespace {

// The header takes the first two of these, then the table's two column names, then the remaining
// five. Each line's nine cells then sit under their headings.
constexpr const char* kHeadings[] = {
    "ученик", "таблица", "верни", "грешни", "последен отговор", "следващо повторение", "научена"};
constexpr const char* kYes = "да";
constexpr const char* kNo = "не";
constexpr const char* kNotSaved = "Отчетът не е записан във файла „%1“: %2";
constexpr const char* kNoProgressRead = "напредъкът не може да се прочете";

// Store times are milliseconds since the epoch, shown as a local day.month.year date.
std::string LocalDate(progress::TimeMs time) {
    return QDateTime::fromMSecsSinceEpoch(time)
        .toLocalTime()
        .toString(QStringLiteral("dd.MM.yyyy"))
        .toStdString();
}

// The flag and the lines are read together on the store's thread, so the flag describes the same
// moment as the lines.
struct Found {
    bool reading = false;
    std::vector<progress::ReportRecord> lines;
};

} // namespace

ProgressReport::ProgressReport(const quiz::Quiz& quiz, ProgressStore& store, ActionGuard& guard,
                               MessageSlot& message, QObject* parent)
    : QObject(parent), m_quiz(quiz), m_store(store), m_guard(guard), m_message(message) {}

void ProgressReport::Save(const QString& path) {
    const std::string key = progress::TableKey(m_quiz);
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string>& columns = m_quiz.Table().columns;
    // columns.at throws when the table has fewer than two columns, before anything is asked of the
    // store.
    rows.push_back({kHeadings[0], kHeadings[1], columns.at(0), columns.at(1)});
    rows.back().insert(rows.back().end(), std::begin(kHeadings) + 2, std::end(kHeadings));
    const std::string title = Headings(m_quiz).first().toStdString();
    m_store.Ask(
        [key](const progress::Store& store) {
            return Found{store.Reading(), store.Report(key)};
        },
        [this, path, title, rows = std::move(rows)](const Found& found) mutable {
            // A store that cannot be read gives no lines. A file holding only the header would say
            // no one made progress, so the save fails instead.
            if (!found.reading) {
                Failed(path, QString::fromUtf8(kNoProgressRead));
                return;
            }
            for (const progress::ReportRecord& line : found.lines) {
                const progress::MemoryState& memory = line.record.memory;
                // good and again fill the right and wrong columns. The last-review date, the due
                // date and the learned flag come from the memory state.
                rows.push_back({line.learner, title, line.left, line.right,
                                std::to_string(line.record.good), std::to_string(line.record.again),
                                LocalDate(memory.lastReview), LocalDate(memory.due),
                                progress::Learned(memory) ? kYes : kNo});
            }
            // SaveRows reports an empty fault on success, which emits saved(true). Any other fault
            // goes through Failed.
            SaveRows(this, m_guard, path, std::move(rows), [this, path](const QString& fault) {
                if (!fault.isEmpty()) {
                    Failed(path, fault);
                    return;
                }
                emit saved(true);
            });
        });
}

void ProgressReport::Failed(const QString& path, const QString& why) {
    // The path is shown with the platform's own separators.
    m_message.Tell(QString::fromUtf8(kNotSaved).arg(QDir::toNativeSeparators(path), why));
    emit saved(false);
}

} // namespace window
