// SPDX-License-Identifier: MIT
// The learner's progress in the window: a round recorded and reviewed, the progress window's
// texts, the review of what is due, the teacher's report, the learner's name, a bad store, a
// store that another program holds, and what a teacher's spreadsheet must not run.
#include "WindowTestHelpers.h"
#include "progress/DueReview.h"
#include "progress/ProgressReport.h"
#include "progress/ProgressStore.h"
#include "review/ReviewDialog.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <utility>

namespace {

// 2026-12-09 10:15 UTC.
constexpr progress::TimeMs kNow = 1'796'811'300'000;

// Unlike the other window tests, each slot builds its own window through Window(), with a store
// file of its own in m_folder, so every test starts from an empty progress store.
class ProgressTest : public QObject {
    Q_OBJECT

private:
    // Holds every store, table and report the tests write. It must be valid before any test runs,
    // which initTestCase checks.
    QTemporaryDir m_folder;
    // The clock the window reads. Tests move it forward, for example by a day, instead of waiting.
    progress::TimeMs m_now = kNow;

    // Shows a window, points its progress at the given store with a clock that reads m_now, then
    // opens the progress flow. The lambda captures this, so later changes to m_now reach the
    // window. The result is null when no window could be shown, and callers check for that.
    std::unique_ptr<window::Trevika> Window(const QString& store) {
        auto trevika = windowtest::ShowWindow();
        if (trevika) {
            trevika->UseProgress(store, [this] { return m_now; });
            trevika->ProgressFlow()->Open();
        }
        return trevika;
    }

    QString Table() {
        // The file name gives the table name "Обекти" that shows in the progress lines and the
        // report. Its three pairs are Ямбол–Кабиле, Мелник–Къща and Кърджали–Перперикон.
        QString path = m_folder.filePath(QStringLiteral("Обекти.csv"));
        if (!windowtest::WriteFile(
                path, "град;обект\nЯмбол;Кабиле\nМелник;Къща\nКърджали;Перперикон\n")) {
            // Every test that plays a round needs this table, so a failed write stops the whole
            // run.
            qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }

    // Picks a settlement and then a site by mouse, which is one check of a pair.
    static void Check(window::Trevika& trevika, const char* left, const char* right) {
        QVERIFY(windowtest::ClickItem(trevika.List1(0), QString::fromUtf8(left)));
        QVERIFY(windowtest::ClickItem(trevika.List1(1), QString::fromUtf8(right)));
    }

    // A number from the store's file, as another program reads it.
    static long long Count(const QString& store, const char* sql) {
        // Opens the store read-only on a connection separate from the window's. Count stays -1 if
        // the open, the prepare or the first step fails, so QTRY comparisons keep polling instead
        // of passing.
        sqlite3* db = nullptr;
        long long count = -1;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        // sqlite3_finalize and sqlite3_close do nothing when given null, so they run whichever
        // step failed. db can be set even when the open fails, so it is always closed.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    // Whether the report was written, once it is.
    static QVariant Saved(window::Progress& progress, const QString& path) {
        // Starts Save inside Awaited and hands back the value carried by the saved signal, which
        // the tests compare with true or false.
        return windowtest::Awaited(&progress.Report(), &window::ProgressReport::saved,
                                   [&] { progress.Report().Save(path); });
    }

    // Runs SQL on the store from outside the window, for example to add a trigger the window does
    // not know about. It gives true only if both the open and the exec succeed.
    static bool Execute(const QString& store, const char* sql) {
        sqlite3* db = nullptr;
        const bool done = sqlite3_open(store.toUtf8().constData(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return done;
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void aRoundIsRecordedReviewedAndReported() {
        const auto trevika = Window(m_folder.filePath(QStringLiteral("round.sqlite")));
        QVERIFY(trevika);
        window::Progress& progress = *trevika->ProgressFlow();
        QVERIFY(progress.ChooseLearner(QStringLiteral("Ана")));
        QVERIFY(trevika->OpenTable(Table()));
        // Of these three checks only Ямбол–Кабиле is right, so the round ends at 1 of 3.
        Check(*trevika, "Ямбол", "Кабиле");
        Check(*trevika, "Мелник", "Перперикон");
        Check(*trevika, "Кърджали", "Къща");
        // The checks are recorded from the event loop, once their verdicts are shown.
        QCoreApplication::processEvents();
        QVERIFY(trevika->Review() != nullptr);
        window::ReviewDialog& review = *trevika->Review();
        QCOMPARE(review.Score()->text(), QStringLiteral("Край: 1 от 3"));
        // The learned pairs follow, once the store has answered.
        QTRY_VERIFY(review.Learned() != nullptr);
        // Even the pair answered right counts as not yet learned after one round.
        QCOMPARE(review.Learned()->text(), QStringLiteral("Научени: 0 от 3"));
        // There is nothing due yet, so the dialog offers no due review.
        QVERIFY(review.ReviewDue() == nullptr);
        review.reject();

        // Action 1 opens the progress window; action 0 is the due review, used below.
        progress.Actions().at(1)->trigger();
        QTRY_VERIFY(progress.Window() != nullptr);
        QCOMPARE(
            progress.Window()->Lines(),
            (QStringList{QStringLiteral("Ученик: Ана"), QStringLiteral("Таблица: Обекти"),
                         QStringLiteral("Научени: 0 от 3"), QStringLiteral("За повторение днес: 0"),
                         QStringLiteral("Днес: 3 отговора, 1 верни")}));
        const auto* hardest =
            progress.Window()->findChild<QListWidget*>(QStringLiteral("ProgressHardest"));
        // The hardest list names the right pairs that were missed: Перперикон belongs to Кърджали,
        // and the learner paired Кърджали with Къща.
        QCOMPARE(hardest->count(), 2);
        QCOMPARE(hardest->item(0)->text(), QStringLiteral("Кърджали – Перперикон: 1 грешка"));
        // The chart's day label uses local time, so it is built from kNow in the same way.
        const QString today =
            QDateTime::fromMSecsSinceEpoch(kNow).toLocalTime().toString(QStringLiteral("dd.MM"));
        QCOMPARE(progress.Window()
                     ->findChild<QWidget*>(QStringLiteral("ProgressChart"))
                     ->accessibleDescription(),
                 today + QStringLiteral(": 1 верни, 2 грешни, научени 0."));
        progress.Window()->reject();

        // Written as the tables are, every pair's line.
        const QString report = m_folder.filePath(QStringLiteral("отчет.csv"));
        QCOMPARE(Saved(progress, report), QVariant(true));
        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString date = QDateTime::fromMSecsSinceEpoch(kNow).toLocalTime().toString(
            QStringLiteral("dd.MM.yyyy"));
        // The right pair's next review is due 10 minutes after it was answered, and the report
        // shows only the date.
        const QString due = QDateTime::fromMSecsSinceEpoch(kNow + 10 * progress::kMinuteMs)
                                .toLocalTime()
                                .toString(QStringLiteral("dd.MM.yyyy"));
        const QStringList lines =
            QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"));
        // A header, one line for each of the 3 pairs, and an empty string after the final CRLF
        // make 5.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("ученик;таблица;град;обект;верни;грешни;"
                                             "последен отговор;следващо повторение;научена"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("Ана;Обекти;Ямбол;Кабиле;1;0;%1;%2;не").arg(date, due));

        // A day later all three are due, and their round is a practice round.
        m_now += progress::kDayMs;
        progress.Due().Update();
        QAction* reviewDue = progress.Actions().at(0);
        QTRY_COMPARE(reviewDue->text(), QStringLiteral("Повторение за днес (3)"));
        QVERIFY(reviewDue->isEnabled());
        reviewDue->trigger();
        // The due round holds exactly the 3 due pairs. The score shows it as practice, and no
        // verdict is shown yet.
        QTRY_COMPARE(trevika->List1(0)->model()->rowCount(), 3);
        QCOMPARE(trevika->Score()->text(), QStringLiteral("Упражнение"));
        QCOMPARE(trevika->Quiz().Text(), std::string());
    }

    void theLearnerIsRememberedAndNamedWithinBounds() {
        const QString store = m_folder.filePath(QStringLiteral("names.sqlite"));
        {
            const auto trevika = Window(store);
            QVERIFY(trevika);
            window::Progress& progress = *trevika->ProgressFlow();
            // Spaces around the name are trimmed before it is kept.
            QVERIFY(progress.ChooseLearner(QStringLiteral("  Мария Иванова ")));
            QCOMPARE(progress.Learner(), QStringLiteral("Мария Иванова"));
            // A blank name and a 61-character name are both refused, each with the same bounds
            // message, which is closed before the next try.
            for (const QString& bad : {QStringLiteral("   "), QString(61, u'я')}) {
                QVERIFY(!progress.ChooseLearner(bad));
                QTRY_VERIFY(progress.Message() != nullptr);
                QCOMPARE(progress.Message()->text(),
                         QStringLiteral("Името на ученика трябва да е от 1 до 60 знака."));
                progress.Message()->close();
            }
            // Exactly 60 characters is accepted, so the upper bound is inclusive.
            QVERIFY(progress.ChooseLearner(QString(60, u'я')));
            // Choosing Мария again makes hers the name a new window must restore.
            QVERIFY(progress.ChooseLearner(QStringLiteral("Мария Иванова")));
        }
        const auto again = Window(store);
        QVERIFY(again);
        // The new window reads the learner from the store without blocking, so the test polls.
        QTRY_COMPARE(again->ProgressFlow()->Learner(), QStringLiteral("Мария Иванова"));
    }

    // Another program holds the file while a round is played: every verdict comes at once, the
    // review opens, and every check is recorded once the file is free, none lost and nothing
    // said.
    void aHeldStoreDelaysNoVerdictAndLosesNoCheck() {
        const QString store = m_folder.filePath(QStringLiteral("held.sqlite"));
        const auto trevika = Window(store);
        QVERIFY(trevika);
        // Waiting until the store is open makes sure the lock below falls on a store the window
        // already uses.
        QTRY_VERIFY(trevika->ProgressFlow()->Store().Opened());
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(store.toUtf8().constData(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock and keeps it until COMMIT, so the window's
        // writes meet a busy database while the round goes on.
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer held;
        held.start();
        QVERIFY(trevika->OpenTable(Table()));
        Check(*trevika, "Ямбол", "Кабиле");
        // The verdict shows at once although the write behind it cannot finish yet.
        QCOMPARE(QString::fromStdString(trevika->Quiz().Text()).left(6), QStringLiteral("Вярно "));
        Check(*trevika, "Мелник", "Перперикон");
        Check(*trevika, "Кърджали", "Къща");
        QCOMPARE(trevika->Score()->text(), QStringLiteral("Край: 1 от 3"));
        QVERIFY(trevika->Review() != nullptr);
        // Long enough for the first write to be tried again, a few times.
        while (held.elapsed() < 1500) {
            QTest::qWait(100);
        }
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // Once the lock is released, all 3 checks and the 1 round must reach the file; polling
        // allows up to 20 s for the retries.
        QTRY_COMPARE_WITH_TIMEOUT(Count(store, "SELECT count(*) FROM checks"), 3LL, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Count(store, "SELECT count(*) FROM rounds"), 1LL, 20000);
        // A store that is only busy is never reported to the learner.
        QVERIFY(trevika->ProgressFlow()->Message() == nullptr);
        // Asked waits for the answer AskSummary gives. An empty fault shows the store ended with
        // no error.
        const auto summary = windowtest::Asked<window::ProgressSummary>(
            [&](auto answer) { trevika->ProgressFlow()->AskSummary(std::move(answer)); });
        QCOMPARE(summary.table, QStringLiteral("Обекти"));
        QCOMPARE(summary.fault, QString());
    }

    // A pupil's name, or a teacher's text, that a spreadsheet would run as a formula is written
    // to the report so that it shows as text; without a store to read, no report is written.
    void theReportRunsNoFormulaAndIsNotWrittenWithoutAStore() {
        const QString store = m_folder.filePath(QStringLiteral("formula.sqlite"));
        const auto trevika = Window(store);
        QVERIFY(trevika);
        window::Progress& progress = *trevika->ProgressFlow();
        // A learner name starting with "=" is one a spreadsheet would read as a formula.
        QVERIFY(progress.ChooseLearner(
            QStringLiteral("=HYPERLINK(\"http://example.com\";\"Оценки\")")));
        QVERIFY(trevika->OpenTable(Table()));
        Check(*trevika, "Ямбол", "Кабиле");
        Check(*trevika, "Мелник", "Перперикон");
        Check(*trevika, "Кърджали", "Къща");
        const QString report = m_folder.filePath(QStringLiteral("formula.csv"));
        QCOMPARE(Saved(progress, report), QVariant(true));
        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"));
        QVERIFY(lines.size() > 1);
        // The field is quoted, the quotes inside it are doubled, and an apostrophe goes before
        // "=", so the cell shows as text; the semicolons inside also need the quoting.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral(
                     "\"'=HYPERLINK(\"\"http://example.com\"\";\"\"Оценки\"\")\";Обекти;")),
                 qPrintable(lines.at(1)));

        const QString folder = m_folder.filePath(QStringLiteral("no-store.sqlite"));
        // A folder at the store's path leaves the window no store to read; its message is closed
        // before the report is tried.
        QVERIFY(QDir().mkpath(folder));
        const auto unread = Window(folder);
        QVERIFY(unread);
        QTRY_VERIFY(unread->ProgressFlow()->Message() != nullptr);
        unread->ProgressFlow()->Message()->close();
        const QString none = m_folder.filePath(QStringLiteral("none.csv"));
        // Saving without a store gives false, and no file is created.
        QCOMPARE(Saved(*unread->ProgressFlow(), none), QVariant(false));
        QVERIFY(!QFile::exists(none));
        QTRY_VERIFY(unread->ProgressFlow()->Message() != nullptr);
        // The report message names the file with the platform's separators.
        QCOMPARE(unread->ProgressFlow()->Message()->text(),
                 QStringLiteral("Отчетът не е записан във файла „%1“: напредъкът не може да се "
                                "прочете")
                     .arg(QDir::toNativeSeparators(none)));
    }

    // A learner chosen when the store refuses the write is told that the name will not be
    // remembered, even after the store's fault was told once.
    void aChoiceTheStoreCannotKeepIsTold() {
        const QString store = m_folder.filePath(QStringLiteral("refusing.sqlite"));
        const auto trevika = Window(store);
        QVERIFY(trevika);
        window::Progress& progress = *trevika->ProgressFlow();
        QTRY_VERIFY(progress.Store().Opened());
        // The trigger aborts every insert into settings, so the store stays open while the learner
        // cannot be written.
        QVERIFY(Execute(store, "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The choice still succeeds in memory; only keeping it for the next start fails.
        QVERIFY(progress.ChooseLearner(QStringLiteral("Мария")));
        QCOMPARE(progress.Learner(), QStringLiteral("Мария"));
        // The store's fault is told first, then the choice it could not keep, over it.
        QTRY_VERIFY(progress.Message() != nullptr &&
                    progress.Message()->text().startsWith(
                        QStringLiteral("Ученикът „Мария“ няма да бъде запомнен за следващото "
                                       "пускане. Напредъкът не се записва")));
    }

    void aBadStoreIsToldOnceAndTheQuizPlaysOn() {
        // A folder where the store file should be means the store cannot be opened at all.
        const QString folder = m_folder.filePath(QStringLiteral("folder.sqlite"));
        QVERIFY(QDir().mkpath(folder));
        const auto trevika = Window(folder);
        QVERIFY(trevika);
        window::Progress& progress = *trevika->ProgressFlow();
        QTRY_VERIFY(progress.Message() != nullptr);
        QCOMPARE(progress.Message()->text(),
                 QStringLiteral("Напредъкът не се записва: на мястото на файла „%1“ има папка.")
                     .arg(QDir::toNativeSeparators(folder)));
        progress.Message()->close();
        // This site text comes from the built-in table, since no table was opened here.
        Check(*trevika, "Ямбол", "Античен град \"Кабиле\"");
        // The wait lets any queued message show up; none may appear, because the bad store is
        // reported only once.
        QTest::qWait(50);
        QCOMPARE(QString::fromStdString(trevika->Quiz().Text()).left(6), QStringLiteral("Вярно "));
        QVERIFY(progress.Message() == nullptr);
        // The folder is left where it was, not removed or replaced.
        QVERIFY(QFileInfo(folder).isDir());
    }
};

} // namespace

QTEST_MAIN(ProgressTest)
#include "ProgressTest.moc"
