// SPDX-License-Identifier: MIT
#include "progress/Progress.h"

#include "app/ActionGuard.h"
#include "progress/CheckRecorder.h"
#include "progress/DueReview.h"
#include "progress/LearnerChoice.h"
#include "progress/ProgressReport.h"
#include "progress/ProgressStore.h"
#include "tables/Headings.h"

#include <Learning.h>
#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <Quiz.h>
#include <Store.h>

namespace window {
namespace {

// kHardestLine's four places take the pair's two texts, its miss count, and the word chosen by
// that count: one miss takes kMissOne, any other count kMissMany.
constexpr const char* kOpenCaption = "Напредък…";
constexpr const char* kHardestLine = "%1 – %2: %3 %4";
constexpr const char* kMissOne = "грешка";
constexpr const char* kMissMany = "грешки";
constexpr const char* kOtherLearnerTitle = "Друг ученик";
constexpr const char* kOtherLearnerLabel = "Име на ученика (от 1 до %1 знака):";
constexpr const char* kReportTitle = "Запиши отчет като CSV";
constexpr const char* kReportFilters = "Таблици (*.csv)";
constexpr const char* kReportName = "Напредък - %1.csv";

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// What AskSummary's reading gathers on the store's thread in one pass: the learner's pairs, the
// day records since the chart's first day, and the store's message, left empty while it is
// recording.
struct Found {
    std::map<progress::PairTexts, progress::PairRecord> pairs;
    std::vector<progress::DayRecord> days;
    std::string fault;
};

} // namespace

QString Progress::DefaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/progress.sqlite");
}

// Members are built in declaration order, so m_store exists before the parts that take it by
// reference. Without a clock, wall time in milliseconds is used. The message slot puts each
// message over the progress window while it is open, else over the main window.
Progress::Progress(QWidget* window, const quiz::Quiz& quiz, ActionGuard& guard, QString file,
                   Clock clock)
    : QObject(window), m_window(window), m_quiz(quiz), m_guard(guard),
      m_message(kProgressTitle, "ProgressMessage",
                [this]() -> QWidget* {
                    return m_progressWindow != nullptr ? m_progressWindow.data() : m_window;
                }),
      m_store(new ProgressStore(
          std::move(file),
          clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); }, guard,
          this)),
      m_learners(new LearnerChoice(*m_store, m_message, this)),
      m_checks(new CheckRecorder(quiz, *m_store, *m_learners, this)),
      m_due(new DueReview(quiz, *m_store, *m_learners, guard, this)),
      m_report(new ProgressReport(quiz, *m_store, guard, m_message, this)),
      m_open(new QAction(QString::fromUtf8(kOpenCaption), this)) {
    m_open->setObjectName(QStringLiteral("ProgressAction"));
    connect(m_open, &QAction::triggered, this, m_guard.Guarded([this] { ShowWindow(); }));
    // Load answers later and emits changed(), which asks for the due count again once the
    // remembered name is known. The Update here uses the name known so far.
    connect(m_store, &ProgressStore::opened, this, [this] {
        m_learners->Load();
        m_due->Update();
        TellOnce();
        emit storeOpened();
    });
    // A write that failed after opening loads no learner. It only tells the store's message, once
    // per start, and emits storeOpened.
    connect(m_store, &ProgressStore::failed, this, [this] {
        TellOnce();
        emit storeOpened();
    });
    connect(m_checks, &CheckRecorder::recorded, this, &Progress::statementsRecorded);
    // Told each time, with the store's fault, which is then told.
    connect(m_learners, &LearnerChoice::unremembered, this, [this](const QString& told) {
        m_store->Ask([](const progress::Store& store) { return store.Message(); },
                     [this, told](const std::string& message) {
                         // Setting m_told here keeps TellOnce from telling a store fault a second
                         // time.
                         m_told = true;
                         m_message.Tell(told + (message.empty()
                                                    ? QString()
                                                    : QLatin1Char(' ') + Text(message)));
                     });
    });
    connect(m_due, &DueReview::dueReviewAsked, this, &Progress::dueReviewAsked);
    // A new learner changes the due count and, while the progress window is open, its figures. The
    // window is checked again in the answer, since it may close before the store replies.
    connect(m_learners, &LearnerChoice::changed, this, [this] {
        m_due->Update();
        if (m_progressWindow != nullptr) {
            AskSummary([this](const ProgressSummary& summary) {
                if (m_progressWindow != nullptr) {
                    m_progressWindow->Show(summary);
                }
            });
        }
    });
}

// The store goes first, as it is a child made first: its thread ends before the parts that
// its news reaches.
Progress::~Progress() {
    delete m_store;
}

void Progress::Open() {
    m_store->Open();
}

QList<QAction*> Progress::Actions() const {
    return {m_due->Action(), m_open};
}

std::string Progress::TableKey() const {
    return progress::TableKey(m_quiz);
}

QString Progress::TableTitle() const {
    return Headings(m_quiz).first();
}

QString Progress::Learner() const {
    return m_learners->Current();
}

bool Progress::ChooseLearner(const QString& name) {
    return m_learners->Choose(name);
}

// The reading captures only values taken here, so the store's thread never touches the quiz or the
// learner choice. The chart starts kChartDays - 1 days before today, at local midnight. With
// kChartDays of 7 and today the 10th, since is the start of the 4th: seven days, including today.
void Progress::AskSummary(std::function<void(const ProgressSummary&)> answer) {
    const std::string learner = Learner().toStdString();
    const std::string key = progress::TableKey(m_quiz);
    const progress::TimeMs now = m_store->Now();
    // Today comes from the store's clock, not the system date, so a given clock also moves the
    // chart and what counts as due.
    const QDate today = QDateTime::fromMSecsSinceEpoch(now).toLocalTime().date();
    const progress::TimeMs since = today.addDays(1 - kChartDays).startOfDay().toMSecsSinceEpoch();
    m_store->Ask(
        [learner, key, since](const progress::Store& store) {
            return Found{store.Pairs(learner, key), store.Days(learner, key, since),
                         store.Recording() ? std::string() : store.Message()};
        },
        [this, today, now, learner, answer = std::move(answer)](const Found& read) {
            // The figures are worked out back on the window's thread from the rows read. Today's
            // date is given in ISO form, the same form the day records' dates are parsed from
            // below.
            const progress::Figures figures = progress::FiguresOf(
                m_quiz.Table(), read.pairs, read.days, today.toString(Qt::ISODate).toStdString(),
                kChartDays, DueReview::kHardestPairs, now);
            ProgressSummary summary;
            // This names the learner the figures were read for, even if the choice changed while
            // the store was reading.
            summary.learner = Text(learner);
            summary.table = Headings(m_quiz).first();
            summary.learned = figures.learned;
            summary.pairs = figures.pairs;
            summary.due = figures.due;
            for (const progress::DayRecord& record : figures.days) {
                summary.days << ChartDay{QDate::fromString(Text(record.date), Qt::ISODate),
                                         record.right, record.wrong, record.learned};
            }
            summary.answersToday = figures.answersToday;
            summary.rightToday = figures.rightToday;
            for (const progress::HardPair& hard : figures.hardest) {
                // One arg() for all: a text of the table may hold "%3" itself.
                summary.hardest << QString::fromUtf8(kHardestLine)
                                       .arg(Text(hard.texts.first).trimmed(),
                                            Text(hard.texts.second).trimmed(),
                                            QString::number(hard.misses),
                                            QString::fromUtf8(hard.misses == 1 ? kMissOne
                                                                               : kMissMany));
            }
            summary.file = m_store->File();
            summary.fault = Text(read.fault);
            answer(summary);
        });
}

// When the window is already open, its figures are refreshed and it is brought forward. Otherwise
// a new one is made and deleted on close. After that the QPointer reads null, and the next call
// makes a new window.
void Progress::ShowWindow() {
    AskSummary([this](const ProgressSummary& summary) {
        if (m_progressWindow != nullptr) {
            m_progressWindow->Show(summary);
            m_progressWindow->raise();
            m_progressWindow->activateWindow();
            return;
        }
        m_progressWindow = new ProgressWindow(summary, m_window);
        m_progressWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_progressWindow, &ProgressWindow::otherLearnerAsked, this,
                m_guard.Guarded([this] { AskOtherLearner(); }));
        connect(m_progressWindow, &ProgressWindow::reportAsked, this,
                m_guard.Guarded([this] { AskReportFile(); }));
        m_progressWindow->open();
    });
}

// AskAll includes the current learner by default, so indexOf finds it and the dialog opens on it.
// The list is editable, so a new name can be typed; Choose trims and checks it, and tells the
// learner when it refuses the name.
void Progress::AskOtherLearner() {
    m_learners->AskAll([this](const QStringList& names) {
        bool chosen = false;
        QWidget* parent = m_progressWindow != nullptr ? m_progressWindow.data() : m_window;
        const QString name = QInputDialog::getItem(
            parent, QString::fromUtf8(kOtherLearnerTitle),
            QString::fromUtf8(kOtherLearnerLabel).arg(LearnerChoice::kLongestName), names,
            static_cast<int>(names.indexOf(Learner())), true, &chosen);
        if (chosen) {
            m_learners->Choose(name);
        }
    });
}

void Progress::AskReportFile() {
    // The suggested file sits in the documents folder and is named after the table's title. A
    // cancelled dialog gives an empty path, and nothing is saved.
    QWidget* parent = m_progressWindow != nullptr ? m_progressWindow.data() : m_window;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        parent, QString::fromUtf8(kReportTitle),
        folder + u'/' + QString::fromUtf8(kReportName).arg(Headings(m_quiz).first()),
        QString::fromUtf8(kReportFilters));
    if (!path.isEmpty()) {
        m_report->Save(path);
    }
}

// An empty message means the store has nothing to tell, and m_told stays false so a later fault
// can still be told. Once one is told, no further store message is shown this start.
void Progress::TellOnce() {
    m_store->Ask([](const progress::Store& store) { return store.Message(); },
                 [this](const std::string& message) {
                     if (!m_told && !message.empty()) {
                         m_told = true;
                         m_message.Tell(Text(message));
                     }
                 });
}

} // namespace window
