// SPDX-License-Identifier: MIT
// The class room without a network: the machine's policy over the learner's settings, the
// addresses it takes, results exported to a file, "Клас…", and the teacher's view of a
// committed folder of exported results (tests/data/class: three learners, one file copied
// twice, a learner whose name a spreadsheet would take for a formula).
#include "class/ClassView.h"

#include "TestPaths.h"
#include "WindowTestHelpers.h"
#include "class/ClassDialog.h"
#include "class/ClassFlow.h"
#include "class/Outbox.h"
#include "class/Sender.h"
#include "class/StatementReader.h"
#include "class/WhoIsLearning.h"
#include "progress/Progress.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <utility>

using window::ClassSettings;
namespace keys = window::classkeys;

namespace {

// Turns one of the Latin-1 key constants into the QString that QSettings and QVariantMap keys
// need.
QString K(const char* key) {
    return QString::fromLatin1(key);
}

} // namespace

// Drives the class settings, the outbox, exports, the "Клас…" dialog, the "Кой учи?" question and
// the teacher's view with no network: each slot builds its own window on fresh files in one
// temporary folder.
class ClassViewTest : public QObject {
    Q_OBJECT

private:
    // Holds every settings file, progress store and exported file of the run, so no test touches
    // the user's real settings.
    QTemporaryDir m_folder;
    // Shared by Ini and Window so that every file they create gets a new name: s1.conf, p2.sqlite,
    // s3.conf and so on.
    int m_files = 0;

    // Writes the map into a new INI file and hands it over, so a test states its settings or
    // policy as a literal map.
    std::unique_ptr<QSettings> Ini(const QVariantMap& values) {
        auto settings = std::make_unique<QSettings>(
            m_folder.filePath(QStringLiteral("s%1.conf").arg(++m_files)), QSettings::IniFormat);
        for (auto at = values.begin(); at != values.end(); ++at) {
            settings->setValue(at.key(), at.value());
        }
        // Flushes the values to disk before ClassSettings takes the object, so anything that reads
        // the file sees them.
        settings->sync();
        return settings;
    }

    // A shown window on a fresh progress store, with the learner chosen and the given settings; an
    // empty policy map means no policy file at all (nullptr), not an empty one.
    std::unique_ptr<window::Trevika> Window(const QVariantMap& user = {},
                                            const QVariantMap& policy = {}) {
        auto trevika = windowtest::ShowWindow();
        // When the window could not be shown the null pointer is returned as is, and every caller
        // checks it with QVERIFY.
        if (trevika) {
            trevika->UseProgress(m_folder.filePath(QStringLiteral("p%1.sqlite").arg(++m_files)));
            trevika->ProgressFlow()->Open();
            // Statements are made only under a name the learner chose.
            trevika->ProgressFlow()->ChooseLearner(QStringLiteral("Ана"));
            // Settings are installed only after the learner is chosen, so the checks a test makes
            // go under the name "Ана".
            trevika->Class()->UseSettings(std::make_unique<ClassSettings>(
                Ini(user), policy.isEmpty() ? nullptr : Ini(policy)));
        }
        return trevika;
    }

    // How many statements wait in the outbox; the outbox answers asynchronously, so callers wrap
    // this in QTRY_COMPARE until recording has caught up.
    static long long Waiting(window::Trevika& trevika) {
        return windowtest::Asked<progress::OutboxState>(
                   [&](auto answer) { trevika.Class()->Statements().AskState(std::move(answer)); })
            .waiting;
    }

    // Runs an export and waits for the flow's exported signal, whose first argument tells whether
    // the file was written; every call here passes an empty learner.
    static bool Exported(window::Trevika& trevika, const QString& learner, const QString& path) {
        return windowtest::Awaited(trevika.Class(), &window::ClassFlow::exported,
                                   [&] { trevika.Class()->ExportResults(learner, path); })
            .toBool();
    }

    // Reads the folder into the view, and whether it was read whole.
    static bool AddFolder(window::ClassView* view, const QString& folder) {
        // A valid value means the view emitted shown; a message box on the view means something in
        // the folder could not be read, so the folder counts as read only with both.
        return windowtest::Awaited(view, &window::ClassView::shown,
                                   [&] { view->AddFolder(folder); })
                   .isValid() &&
               view->Message() == nullptr;
    }

    // One check: the given left row, then whatever is first on the right; right or wrong, each
    // makes one answered statement, so two calls leave two waiting.
    static void Check(window::Trevika& trevika, int left) {
        windowtest::ClickRow(trevika.List1(0), left);
        windowtest::ClickRow(trevika.List1(1), 0);
    }

private slots:
    // Each row gives the learner's values, the machine's policy, and what Config and Fixed must
    // then report.
    void policyHoldsOverTheLearnersSettings_data() {
        QTest::addColumn<QVariantMap>("user");
        QTest::addColumn<QVariantMap>("policy");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("allowHttp");
        QTest::addColumn<QStringList>("fixed");
        const QString mine = QStringLiteral("https://mine.example/xAPI/");
        const QString school = QStringLiteral("https://lrs.school.bg/xAPI/");
        // No values anywhere: no address, http not allowed, nothing fixed.
        QTest::newRow("nothing") << QVariantMap() << QVariantMap() << QString() << false
                                 << QStringList();
        QTest::newRow("the_learners_own")
            << QVariantMap{{K(keys::kEndpoint), mine}, {K(keys::kAllowHttp), true}} << QVariantMap()
            << mine << true << QStringList();
        // The policy names both keys, so both of the learner's values are overridden and both are
        // fixed.
        QTest::newRow("the_schools_over_the_learners")
            << QVariantMap{{K(keys::kEndpoint), mine}, {K(keys::kAllowHttp), true}}
            << QVariantMap{{K(keys::kEndpoint), school}, {K(keys::kAllowHttp), false}} << school
            << false << QStringList{K(keys::kEndpoint), K(keys::kAllowHttp)};
        // The policy names only allowHttp; the endpoint still comes from the learner's file.
        QTest::newRow("the_school_sets_one_value")
            << QVariantMap{{K(keys::kEndpoint), mine}} << QVariantMap{{K(keys::kAllowHttp), true}}
            << mine << true << QStringList{K(keys::kAllowHttp)};
    }

    void policyHoldsOverTheLearnersSettings() {
        QFETCH(QVariantMap, user);
        QFETCH(QVariantMap, policy);
        QFETCH(QString, endpoint);
        QFETCH(bool, allowHttp);
        QFETCH(QStringList, fixed);
        // As in Window, an empty policy map gives no policy file.
        ClassSettings settings(Ini(user), policy.isEmpty() ? nullptr : Ini(policy));
        QCOMPARE(settings.Config().endpoint, endpoint);
        QCOMPARE(settings.Config().allowHttp, allowHttp);
        // Fixed is compared as a set: both lists are sorted, so its order does not matter.
        QStringList found = settings.Fixed().values();
        found.sort();
        fixed.sort();
        QCOMPARE(found, fixed);
        // Saving keeps the learner's other values and never writes what the school fixed.
        window::ClassConfig changed = settings.Config();
        changed.endpoint = QStringLiteral("https://other.example/");
        changed.allowHttp = !allowHttp;
        QString fault;
        QVERIFY(settings.Save(changed, &fault));
        const bool endpointFixed = fixed.contains(K(keys::kEndpoint));
        QCOMPARE(settings.Config().endpoint,
                 endpointFixed ? endpoint : QStringLiteral("https://other.example/"));
        QCOMPARE(settings.Config().allowHttp,
                 fixed.contains(K(keys::kAllowHttp)) ? allowHttp : !allowHttp);
    }

    // Each row is an address, whether http is allowed, and the exact fault text, empty when the
    // address is taken.
    void addressesAreTakenOnlyWhenSafe_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("allowHttp");
        QTest::addColumn<QString>("fault");
        // An https address without a trailing slash is taken; the last check shows Endpoint adds
        // the slash.
        QTest::newRow("https") << QStringLiteral("https://lrs.school.bg/xAPI") << false
                               << QString();
        QTest::newRow("http_not_allowed")
            << QStringLiteral("http://lrs.school.bg/xAPI/") << false
            << QStringLiteral("Адресът на хранилището е http:// (без шифроване), а това не е "
                              "разрешено в настройките.");
        QTest::newRow("http_allowed")
            << QStringLiteral("http://10.0.0.5:8080/xAPI/") << true << QString();
        // A scheme other than https or http is refused even with http allowed, with the https
        // wording.
        QTest::newRow("other_scheme")
            << QStringLiteral("ftp://lrs.school.bg/") << true
            << QStringLiteral("Адресът на хранилището трябва да започва с https://.");
        // Without a scheme the fault quotes the address itself.
        QTest::newRow("no_scheme") << QStringLiteral("lrs.school.bg") << false
                                   << QStringLiteral("Адресът на хранилището „lrs.school.bg“ не е "
                                                     "правилен.");
    }

    void addressesAreTakenOnlyWhenSafe() {
        QFETCH(QString, endpoint);
        QFETCH(bool, allowHttp);
        QFETCH(QString, fault);
        window::ClassConfig config;
        config.endpoint = endpoint;
        config.allowHttp = allowHttp;
        QCOMPARE(config.Fault(), fault);
        // For every row, faulty ones included, the resolved Endpoint ends in a slash, so relative
        // paths such as "statements" resolve beneath it.
        QVERIFY(config.Endpoint().toString().endsWith(u'/'));
    }

    // With no store's address, a round is recorded with its statements and nothing touches
    // the network; an export writes them all and marks none sent.
    void withNothingConfiguredNothingIsSentAndAnExportHoldsAll() {
        auto trevika = Window();
        QVERIFY(trevika);
        Check(*trevika, 0);
        Check(*trevika, 0);
        // Recording is asynchronous, so the count is polled until both checks are in the outbox.
        QTRY_COMPARE(Waiting(*trevika), 2);
        // No QNetworkAccessManager exists among the window's children, found by class name: with
        // no address nothing is ever set up to send.
        const QList<QObject*> objects = trevika->findChildren<QObject*>();
        QVERIFY(std::none_of(objects.begin(), objects.end(), [](const QObject* object) {
            return QLatin1String(object->metaObject()->className()) ==
                   QLatin1String("QNetworkAccessManager");
        }));
        const QString file = m_folder.filePath(QStringLiteral("Резултати.json"));
        // An empty learner exports every statement into the temporary folder.
        QVERIFY(Exported(*trevika, QString(), file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QJsonArray exported = QJsonDocument::fromJson(written.readAll()).array();
        QCOMPARE(exported.size(), 2);
        QCOMPARE(exported.at(0)
                     .toObject()
                     .value(QStringLiteral("verb"))
                     .toObject()
                     .value(QStringLiteral("id")),
                 QStringLiteral("http://adlnet.gov/expapi/verbs/answered"));
        // Still two waiting after the export: exporting marks nothing sent.
        QCOMPARE(Waiting(*trevika), 2);
        // An export into a folder that is not there is told, naming the file.
        QVERIFY(!Exported(*trevika, QString(),
                          m_folder.filePath(QStringLiteral("няма/Резултати.json"))));
        // The failed export is also told to the user in the flow's message box, which is closed so
        // it does not linger over later steps.
        QTRY_VERIFY(trevika->Class()->Message() != nullptr);
        QVERIFY(trevika->Class()->Message()->text().startsWith(
            QStringLiteral("Резултатите не са записани във файла „")));
        trevika->Class()->Message()->close();
    }

    // A store that cannot be read exports nothing: an empty file would say there was nothing.
    void anUnreadableStoreExportsNothing() {
        // A folder where the store's file should be makes the progress store impossible to open.
        const QString folder = m_folder.filePath(QStringLiteral("folder-in-place.sqlite"));
        QVERIFY(QDir().mkpath(folder));
        auto trevika = windowtest::ShowWindow();
        QVERIFY(trevika);
        trevika->UseProgress(folder);
        trevika->ProgressFlow()->Open();
        // Opening fails and the progress flow says so; the box is closed before the export is
        // tried.
        QTRY_VERIFY(trevika->ProgressFlow()->Message() != nullptr);
        trevika->ProgressFlow()->Message()->close();
        const QString file = m_folder.filePath(QStringLiteral("нищо.json"));
        QVERIFY(!Exported(*trevika, QString(), file));
        // Not even an empty file is left behind.
        QVERIFY(!QFile::exists(file));
        QTRY_VERIFY(trevika->Class()->Message() != nullptr);
        // The message names the file with the platform's separators and gives the store as the
        // reason.
        QCOMPARE(trevika->Class()->Message()->text(),
                 QStringLiteral("Резултатите не са записани във файла „%1“: напредъкът не може "
                                "да се прочете")
                     .arg(QDir::toNativeSeparators(file)));
    }

    // "Клас…" shows what the school fixed as read-only, an unencrypted address as such, and
    // what waits.
    void theDialogShowsThePolicyAndWhatWaits() {
        // The learner's file sets only the key; the policy sets allowHttp, so exactly that control
        // is locked.
        auto trevika =
            Window({{K(keys::kKey), QStringLiteral("ключ")}}, {{K(keys::kAllowHttp), true}});
        QVERIFY(trevika);
        Check(*trevika, 0);
        QTRY_COMPARE(Waiting(*trevika), 1);
        auto* action = trevika->findChild<QAction*>(QStringLiteral("ClassAction"));
        QVERIFY(action != nullptr);
        action->trigger();
        window::ClassDialog* dialog = trevika->Class()->Dialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("AllowHttp"))->isEnabled());
        QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("Endpoint"))->isEnabled());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Key"))->text(),
                 QStringLiteral("ключ"));
        auto* unencrypted = dialog->findChild<QLabel*>(QStringLiteral("Unencrypted"));
        // The endpoint starts empty, so the unencrypted note is hidden; typing an http address
        // shows it at once, without waiting.
        QVERIFY(!unencrypted->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("Endpoint"))
            ->setText(QStringLiteral("http://127.0.0.1:9/xAPI/"));
        QVERIFY(unencrypted->isVisible());
        QCOMPARE(unencrypted->text(), QStringLiteral("(без шифроване)"));
        // The waiting count is filled in asynchronously, hence the polling.
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("Waiting"))
                        ->text()
                        .startsWith(QStringLiteral("Чакат за изпращане: 1. Нищо не е изпратено")));
        dialog->close();
    }

    // Where results are sent, "Кой учи?" asks as the store opens; until a name is chosen no
    // statement is made (the computer's account is no learner's name), and then every one goes
    // under the name chosen. The machine's policy alone turns the question off.
    void noStatementLeavesUnderANameNobodyChose() {
        // One store file is reopened by three windows in turn, so the name given in the first is
        // seen by the second.
        const QString store = m_folder.filePath(QStringLiteral("who.sqlite"));
        // Port 9 on the local machine is a sending address; with an address configured the
        // question is asked.
        const QVariantMap sending{{K(keys::kEndpoint), QStringLiteral("http://127.0.0.1:9/xAPI/")},
                                  {K(keys::kAllowHttp), true}};
        auto trevika = windowtest::ShowWindow();
        QVERIFY(trevika);
        trevika->UseProgress(store);
        // Settings go in before Open, since the question is asked as the store opens; no learner
        // is chosen here.
        trevika->Class()->UseSettings(std::make_unique<ClassSettings>(Ini(sending), nullptr));
        QSignalSpy asked(trevika->Class(), &window::ClassFlow::learnerAsked);
        trevika->ProgressFlow()->Open();
        window::WhoIsLearning* question = nullptr;
        QTRY_VERIFY((question = trevika->findChild<window::WhoIsLearning*>()) != nullptr);
        QCOMPARE(question->windowTitle(), QStringLiteral("Кой учи?"));
        // A check made while the question is still open must leave no statement in the outbox.
        Check(*trevika, 0);
        QTRY_COMPARE(Waiting(*trevika), 0LL);
        // The name is typed with surrounding spaces; the flow keeps it trimmed.
        question->findChild<QLineEdit*>(QStringLiteral("LearnerName"))
            ->setText(QStringLiteral(" Мария "));
        question->accept();
        QTRY_COMPARE(asked.count(), 1);
        QCOMPARE(trevika->ProgressFlow()->Learner(), QStringLiteral("Мария"));
        Check(*trevika, 0);
        QTRY_COMPARE(Waiting(*trevika), 1LL);
        const auto statements =
            windowtest::Asked<std::optional<std::vector<std::string>>>([&](const auto& answer) {
                trevika->Class()->Statements().AskStatements(QString(), answer);
            });
        // Exactly one statement, the one made after the name was given, and it carries the trimmed
        // name.
        QVERIFY(statements && statements->size() == 1);
        QVERIFY(QString::fromStdString(statements->front())
                    .contains(QStringLiteral("\"name\":\"Мария\"")));
        // The window is destroyed so the next one can open the same store.
        trevika.reset();

        // The next start asks again, the last name first, so that Enter goes on; unless the
        // policy says one pupil uses this computer.
        auto again = windowtest::ShowWindow();
        QVERIFY(again);
        again->UseProgress(store);
        again->Class()->UseSettings(std::make_unique<ClassSettings>(Ini(sending), nullptr));
        again->ProgressFlow()->Open();
        QTRY_VERIFY((question = again->findChild<window::WhoIsLearning*>()) != nullptr);
        // The question comes back filled with the last name used.
        QCOMPARE(question->Name(), QStringLiteral("Мария"));
        question->reject();
        again.reset();
        auto alone = windowtest::ShowWindow();
        QVERIFY(alone);
        alone->UseProgress(store);
        // A policy with kAskLearner set to the string "false" turns the question off.
        alone->Class()->UseSettings(std::make_unique<ClassSettings>(
            Ini(sending), Ini({{K(keys::kAskLearner), QStringLiteral("false")}})));
        QSignalSpy opened(alone->ProgressFlow(), &window::Progress::storeOpened);
        alone->ProgressFlow()->Open();
        // After the store opens, 200 ms more gives a question time to appear before checking that
        // none did.
        QVERIFY(opened.wait(20000));
        QTest::qWait(200);
        QVERIFY(alone->findChild<window::WhoIsLearning*>() == nullptr);
        Check(*alone, 0);
        // Two waiting: the statement left from the first window and the one just made.
        QTRY_COMPARE(Waiting(*alone), 2LL);
    }

    void theClassViewShowsAFolderOfResults() {
        auto trevika = Window();
        QVERIFY(trevika);
        auto* action = trevika->findChild<QAction*>(QStringLiteral("ClassViewAction"));
        QVERIFY(action != nullptr);
        action->trigger();
        window::ClassView* view = trevika->Class()->View();
        QVERIFY(view != nullptr);
        // The committed folder holds four files, one of them a copy, and must read with no fault.
        QVERIFY(AddFolder(view, QStringLiteral(TREVIKA_TEST_DATA "/class")));
        auto* learners = view->findChild<QTableWidget*>(QStringLiteral("ClassLearners"));
        // Three rows although there are four files: the copied file adds no learner.
        QCOMPARE(learners->rowCount(), 3);
        // Борис's file is there twice: counted once. Sorted by the right share, most first.
        learners->sortItems(2, Qt::DescendingOrder);
        // A row's first four cells joined with '|', e.g. "Борис|60|68|0".
        const auto row = [learners](int at) {
            QStringList cells;
            for (int column = 0; column < 4; ++column) {
                cells << learners->item(at, column)->text();
            }
            return cells.join(u'|');
        };
        // The formula-like name shows as plain text in the table.
        QCOMPARE(row(0), QStringLiteral("=1+1|60|78|0"));
        QCOMPARE(row(1), QStringLiteral("Борис|60|68|0"));
        // The first 19 characters are "Ана Петрова|180|65|"; the fourth cell of that row is only
        // required to be above zero.
        QCOMPARE(row(2).left(19), QStringLiteral("Ана Петрова|180|65|"));
        QVERIFY(learners->item(2, 3)->text().toInt() > 0);
        // Screen readers get the row as a sentence starting with name, count of answers and share
        // right.
        QVERIFY(learners->item(2, 0)
                    ->data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith(QStringLiteral("Ана Петрова: 180 отговора, 65 % верни, ")));
        auto* hardest = view->findChild<QListWidget*>(QStringLiteral("ClassHardest"));
        QCOMPARE(hardest->count(), 10);
        // The total counts the statements of the three distinct files; the copy adds none.
        QCOMPARE(view->Figures().statements, std::size_t{183 + 61 + 61});
        // The gradebook's file: a name that looks like a formula stays text.
        const QString csv = m_folder.filePath(QStringLiteral("Клас.csv"));
        // Saving the CSV ends with the view's saved signal carrying true.
        QCOMPARE(windowtest::Awaited(view, &window::ClassView::saved, [&] { view->SaveCsv(csv); }),
                 QVariant(true));
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        // In the CSV the name is written with a leading apostrophe, and never starts a line bare,
        // so a spreadsheet keeps it as text.
        QVERIFY2(text.contains(QStringLiteral("'=1+1")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("\n=1+1")));
        view->close();
    }

    void aBadFileIsToldWithItsLineAndTheViewKeepsWhatItRead() {
        // A folder with one good file and one broken one, to show the view keeps the good part.
        const QString folder = m_folder.filePath(QStringLiteral("развалени"));
        QVERIFY(QDir().mkpath(folder));
        QFile::copy(QStringLiteral(TREVIKA_TEST_DATA "/class/Борис.json"),
                    folder + QStringLiteral("/1.json"));
        QVERIFY(windowtest::WriteFile(folder + QStringLiteral("/2.json"),
                                      "[\n {\"id\": \"a\",\n  \"verb\": }\n]"));
        const window::ReadStatements read = window::ReadStatementsFrom(
            "[\n {\"id\": \"a\",\n  \"verb\": }\n]", QStringLiteral("2.json"), 10);
        // Only the start of the fault is compared, up to the first letter of its reason.
        QCOMPARE(read.fault.left(18), QStringLiteral("„2.json“, ред 3: н"));
        // A file that does not parse gives no records at all, not the ones before the fault.
        QVERIFY(read.records.empty());
        // JSON that is not an array is refused as not a list of xAPI statements.
        QCOMPARE(window::ReadStatementsFrom("{\"a\": 1}", QStringLiteral("x"), 10).fault,
                 QStringLiteral("„x“ не е списък от изявления xAPI."));
        QCOMPARE(window::ReadStatementsFrom("[1, 2, 3]", QStringLiteral("x"), 2).fault,
                 QStringLiteral("„x“, ред 1: изявленията са повече от 1000000."));

        auto trevika = Window();
        QVERIFY(trevika);
        trevika->findChild<QAction*>(QStringLiteral("ClassViewAction"))->trigger();
        window::ClassView* view = trevika->Class()->View();
        // The folder is not read whole, yet the table keeps the one learner from the good file.
        QVERIFY(!AddFolder(view, folder));
        QCOMPARE(view->findChild<QTableWidget*>(QStringLiteral("ClassLearners"))->rowCount(), 1);
        QMessageBox* message = view->Message();
        QVERIFY(message != nullptr);
        // The view's message points at the broken file and its line.
        QVERIFY2(message->text().contains(QStringLiteral("2.json“, ред 3:")),
                 qPrintable(message->text()));
        message->close();
        view->close();
    }
};

// Runs every slot of ClassViewTest in order within one application object.
QTEST_MAIN(ClassViewTest)
#include "ClassViewTest.moc"
