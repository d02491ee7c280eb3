// SPDX-License-Identifier: MIT
#include "class/ClassView.h"

#include "app/ActionGuard.h"
#include "class/ClassReading.h"
#include "class/Keyring.h"
#include "class/StatementReader.h"
#include "class/TeacherKeyDialog.h"
#include "progress/Progress.h"
#include "tables/RowsFile.h"

#include <Learning.h>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <Statements.h>
#include <algorithm>

namespace window {
namespace {

// Texts shown in the view and its messages; kHeadings and kCsvHeadings also set the number of
// table and CSV columns.
constexpr const char* kTitle = "Клас";
constexpr const char* kTableLine = "Таблица: %1";
constexpr const char* kSourceLine = "Изявления: %1, ученици: %2.";
constexpr const char* kNoSource = "Още няма прочетени резултати.";
constexpr const char* kFromStore = "От &хранилището";
constexpr const char* kFromFolder = "Добави &папка…";
constexpr const char* kSaveCsv = "Запиши като &CSV…";
constexpr const char* kHardestLabel = "Най-трудните двойки за класа:";
constexpr const char* kHeadings[] = {"ученик", "отговори", "верни %", "научени двойки", "последно"};
constexpr const char* kCsvHeadings[] = {"ученик",  "таблица",        "отговори", "верни",
                                        "верни %", "научени двойки", "последно"};
constexpr const char* kHardestLine = "%1: %2 пъти сгрешена";
constexpr const char* kRowName = "%1: %2 отговора, %3 % верни, %4 научени двойки, последно %5";
constexpr const char* kReading = "Чете…";
constexpr const char* kStoreFailed = "Резултатите не са прочетени: %1";
constexpr const char* kKeyRefused =
    "Хранилището не позволява с този ключ да се четат резултатите на класа (HTTP %1). Въведете "
    "ключа на учителя, който може да чете.";
constexpr const char* kFolderTitle = "Папка с изнесени резултати";
constexpr const char* kCsvTitle = "Запиши резултатите на класа като CSV";
constexpr const char* kCsvFilters = "Таблици (*.csv)";
constexpr const char* kCsvName = "Клас - %1.csv";
constexpr const char* kCsvNotSaved = "Резултатите на класа не са записани във файла „%1“: %2";
// This many of the class's most-missed pairs are listed.
constexpr std::size_t kHardestPairs = 10;

// Milliseconds since the epoch are shown as a local date in dd.MM.yyyy form.
QString Day(progress::TimeMs time) {
    return QDateTime::fromMSecsSinceEpoch(time).toLocalTime().toString(
        QStringLiteral("dd.MM.yyyy"));
}

int Percent(const statements::LearnerFigures& learner) {
    // The percentage is rounded half up: 7 right of 9 gives (700 + 4) / 9 = 78. No answers gives 0
    // rather than dividing by zero.
    return learner.answers == 0 ? 0 : (learner.right * 100 + learner.answers / 2) / learner.answers;
}

// Without shown text, the value itself is displayed, so numbers sort as numbers. With shown text,
// that text is displayed and the value is kept in UserRole. Items can be selected but not edited.
QTableWidgetItem* Cell(const QVariant& value, const QString& shown = {}) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    if (!shown.isEmpty()) {
        item->setData(Qt::DisplayRole, shown);
        item->setData(Qt::UserRole, value);
    }
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// Sorts by the value behind a shown date.
class DateItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        // The date text is ordered by day first and would sort 01.02 before 31.01. Comparing the
        // stored time orders it correctly, on both sides of the comparison.
        return data(Qt::UserRole).toLongLong() < other.data(Qt::UserRole).toLongLong();
    }
};

} // namespace

// The table's activity id is what both the store query and FiguresOf filter on. m_reading is a
// child of the view, so it goes with it.
ClassView::ClassView(ClassConfig config, Progress& progress, Sender& sender, Keyring& keyring,
                     ActionGuard& guard, QWidget* parent)
    : QDialog(parent), m_config(std::move(config)), m_guard(guard), m_keyring(keyring),
      m_message(kTitle, "ClassViewMessage", [this] { return this; }),
      m_reading(new ClassReading(sender, guard, this)),
      m_table(QString::fromStdString(statements::TableActivity(progress.TableKey()))),
      m_tableTitle(progress.TableTitle()), m_source(new QLabel(QString::fromUtf8(kNoSource))),
      m_learners(new QTableWidget(0, static_cast<int>(std::size(kHeadings)), this)),
      m_hardest(new QListWidget(this)),
      m_fromStore(new QPushButton(QString::fromUtf8(kFromStore))) {
    setObjectName(QStringLiteral("ClassView"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_learners->setObjectName(QStringLiteral("ClassLearners"));
    m_hardest->setObjectName(QStringLiteral("ClassHardest"));
    m_source->setObjectName(QStringLiteral("ClassSource"));
    m_fromStore->setObjectName(QStringLiteral("FromStore"));
    QStringList headings;
    for (const char* heading : kHeadings) {
        headings << QString::fromUtf8(heading);
    }
    m_learners->setHorizontalHeaderLabels(headings);
    // Sorting starts by learner name, ascending.
    m_learners->setSortingEnabled(true);
    m_learners->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_learners->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_learners->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_learners->verticalHeader()->hide();
    m_learners->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_learners->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_learners->setAccessibleName(QString::fromUtf8(kTitle));

    auto* fromFolder = new QPushButton(QString::fromUtf8(kFromFolder));
    fromFolder->setObjectName(QStringLiteral("FromFolder"));
    auto* saveCsv = new QPushButton(QString::fromUtf8(kSaveCsv));
    saveCsv->setObjectName(QStringLiteral("SaveClassCsv"));
    // The store button works only with a usable address; reading a folder is always offered.
    m_fromStore->setEnabled(m_config.Configured() && m_config.Fault().isEmpty());
    auto* sources = new QHBoxLayout;
    sources->addWidget(m_fromStore);
    sources->addWidget(fromFolder);
    sources->addStretch();
    sources->addWidget(saveCsv);
    auto* hardestLabel = new QLabel(QString::fromUtf8(kHardestLabel));
    hardestLabel->setBuddy(m_hardest);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kTableLine).arg(m_tableTitle)));
    layout->addLayout(sources);
    layout->addWidget(m_source);
    layout->addWidget(m_learners, 3);
    layout->addWidget(hardestLabel);
    layout->addWidget(m_hardest, 1);
    layout->addWidget(buttons);
    resize(640, 480);

    connect(m_fromStore, &QPushButton::clicked, this, m_guard.Guarded([this] { ReadStore(); }));
    connect(fromFolder, &QPushButton::clicked, this, m_guard.Guarded([this] { AskFolder(); }));
    connect(saveCsv, &QPushButton::clicked, this, m_guard.Guarded([this] { AskCsv(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Records from each page or folder build up across readings; the tables are redrawn only in
    // Finished.
    connect(m_reading, &ClassReading::read, this,
            [this](const std::vector<statements::Record>& records) {
                m_records.insert(m_records.end(), records.begin(), records.end());
            });
    connect(m_reading, &ClassReading::finished, this, &ClassView::Finished);
    // Drawn once at the start with no records, which shows kNoSource.
    Show();
}

ClassView::~ClassView() = default;

void ClassView::AddFolder(const QString& folder) {
    if (m_reading->Busy()) {
        return;
    }
    m_source->setText(QString::fromUtf8(kReading));
    // The room is kMostStatements minus what is already held, so every store and folder reading
    // shares one cap.
    m_reading->FromFolder(folder, kMostStatements - m_records.size());
}

void ClassView::ReadStore() {
    // A click is ignored while a reading runs or when no address is set.
    if (m_reading->Busy() || !m_config.Configured()) {
        return;
    }
    // The keyring answers on the flow's behalf: the view may have closed meanwhile.
    QPointer<ClassView> view = this;
    // The keyring answers later. The QPointer tells whether the view still exists, so a closed
    // view is not touched. An empty stored key asks the teacher for one.
    m_keyring.Read(Keyring::kTeacher, [view](const QString& teacherKey) {
        if (view != nullptr) {
            teacherKey.isEmpty() ? view->AskTeacherKey({}) : view->ReadWithKey(teacherKey);
        }
    });
}

void ClassView::AskTeacherKey(const QString& why) {
    // why is empty at first; after a refusal it carries the refusal text. The dialog deletes
    // itself on close, and a cancel reads nothing.
    auto* dialog = new TeacherKeyDialog(why, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, m_guard.Guarded([this, dialog] {
        // A key holds no ":" in HTTP Basic: what follows the first is the secret.
        const QString teacherKey = dialog->Key() + u':' + dialog->Secret();
        // The key is stored before it is tried; Finished removes it again if the store refuses it.
        m_keyring.Write(Keyring::kTeacher, teacherKey);
        ReadWithKey(teacherKey);
    }));
    dialog->open();
}

void ClassView::ReadWithKey(const QString& teacherKey) {
    // Only the copy gets the teacher's key, so m_config keeps the learner's own key.
    ClassConfig teacher = m_config;
    // Splitting at the first ":" undoes the join: "teacher:ab:c" gives the key "teacher" and the
    // secret "ab:c".
    teacher.key = teacherKey.section(u':', 0, 0);
    teacher.secret = teacherKey.section(u':', 1);
    m_source->setText(QString::fromUtf8(kReading));
    m_reading->FromStore(teacher, m_table, kMostStatements - m_records.size());
}

void ClassView::Finished(const QString& fault, int refused) {
    // The tables are redrawn with whatever was read, even when the reading stopped short.
    Show();
    if (refused != 0) {
        // That key may not read the class: asked again, and not kept.
        m_keyring.Forget(Keyring::kTeacher);
        AskTeacherKey(QString::fromUtf8(kKeyRefused).arg(refused));
        return;
    }
    // A fault without a refusal is shown as a message only; the stored teacher key is kept.
    if (!fault.isEmpty()) {
        m_message.Tell(QString::fromUtf8(kStoreFailed).arg(fault));
    }
}

void ClassView::Show() {
    // The figures are recomputed over every record held, not only the last reading.
    m_figures = statements::FiguresOf(m_records, m_table.toStdString(), kHardestPairs);
    // Sorting is off while rows are filled, so rows do not move between setItem calls. It is
    // turned back on afterwards and re-sorts by the header's indicator.
    m_learners->setSortingEnabled(false);
    m_learners->setRowCount(static_cast<int>(m_figures.learners.size()));
    // Names are counted first, so that a name shared by several learners gets the school added to
    // each of them.
    QHash<QString, int> sameName;
    for (const statements::LearnerFigures& learner : m_figures.learners) {
        ++sameName[QString::fromStdString(learner.learner)];
    }
    int row = 0;
    for (const statements::LearnerFigures& learner : m_figures.learners) {
        // Two schools' learners of one name are two learners, told apart by the school.
        QString name = QString::fromStdString(learner.learner);
        if (sameName.value(name) > 1) {
            name += QStringLiteral(" (%1)").arg(QString::fromStdString(learner.school));
        }
        // The day is both the text shown and, in UserRole, the time it is sorted by.
        auto* last = new DateItem(Day(learner.lastSeen));
        last->setData(Qt::UserRole, static_cast<qlonglong>(learner.lastSeen));
        last->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QTableWidgetItem* first = Cell(name);
        // A screen reader reads the row as one line.
        first->setData(Qt::AccessibleTextRole,
                       QString::fromUtf8(kRowName).arg(name, QString::number(learner.answers),
                                                       QString::number(Percent(learner)),
                                                       QString::number(learner.learned),
                                                       Day(learner.lastSeen)));
        m_learners->setItem(row, 0, first);
        // Counts and the percentage are stored as numbers, so their columns sort numerically.
        m_learners->setItem(row, 1, Cell(learner.answers));
        m_learners->setItem(row, 2, Cell(Percent(learner)));
        m_learners->setItem(row, 3, Cell(learner.learned));
        m_learners->setItem(row, 4, last);
        ++row;
    }
    m_learners->setSortingEnabled(true);
    m_hardest->clear();
    // Each of the hardest pairs is listed with how many times it was missed.
    for (const statements::ClassPair& pair : m_figures.hardest) {
        m_hardest->addItem(QString::fromUtf8(kHardestLine)
                               .arg(QString::fromStdString(pair.name))
                               .arg(pair.misses));
    }
    // The line shows the count of statements and learners from the figures, or kNoSource before
    // any record.
    m_source->setText(m_records.empty() ? QString::fromUtf8(kNoSource)
                                        : QString::fromUtf8(kSourceLine)
                                              .arg(m_figures.statements)
                                              .arg(m_figures.learners.size()));
    // shown is emitted after every redraw, including the first one in the constructor.
    emit shown();
}

void ClassView::SaveCsv(const QString& path) {
    // The first row holds the headings, then one row per learner in the order the figures give
    // them. The plain name is used without the school, and the right count and the table's title
    // are added.
    std::vector<std::vector<std::string>> rows(1);
    for (const char* heading : kCsvHeadings) {
        rows.front().emplace_back(heading);
    }
    for (const statements::LearnerFigures& learner : m_figures.learners) {
        rows.push_back({learner.learner, m_tableTitle.toStdString(),
                        std::to_string(learner.answers), std::to_string(learner.right),
                        std::to_string(Percent(learner)), std::to_string(learner.learned),
                        Day(learner.lastSeen).toStdString()});
    }
    // An empty fault means the file was written. saved is emitted either way, after any message.
    SaveRows(this, m_guard, path, std::move(rows), [this, path](const QString& fault) {
        if (!fault.isEmpty()) {
            m_message.Tell(
                QString::fromUtf8(kCsvNotSaved).arg(QDir::toNativeSeparators(path), fault));
        }
        emit saved(fault.isEmpty());
    });
}

void ClassView::AskFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QString::fromUtf8(kFolderTitle),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty folder means the dialog was cancelled.
    if (!folder.isEmpty()) {
        AddFolder(folder);
    }
}

void ClassView::AskCsv() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested file sits in Documents and is named after the table's title.
    const QString path =
        QFileDialog::getSaveFileName(this, QString::fromUtf8(kCsvTitle),
                                     folder + u'/' + QString::fromUtf8(kCsvName).arg(m_tableTitle),
                                     QString::fromUtf8(kCsvFilters));
    if (!path.isEmpty()) {
        SaveCsv(path);
    }
}

} // namespace window
