// SPDX-License-Identifier: MIT
// The sheets on paper from the window: each kind written as a PDF (read back by poppler in
// check_paper.sh, which runs this test with TREVIKA_PAPER_OUT set), the print dialog's module
// found and a printer that is not there told, a long table's sheets cancelled, and files that
// cannot be written.
#include "printing/PaperMenu.h"

#include "FileSizeLimit.h"
#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "progress/DueReview.h"
#include "progress/LearnerChoice.h"
#include "progress/Progress.h"
#include "review/ReviewDialog.h"

#include <PairTable.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <TableFile.h>
#include <utility>

using window::SheetChoice;
using window::SheetKind;
using window::Trevika;
using windowtest::WhenShown;
using windowtest::WriteFile;

namespace {

// An unreadable or missing file gives empty bytes, so a later comparison fails on its own instead
// of the helper stopping the test.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every text the built-in table's sheets must give back, one a line.
void WriteExpectedTexts(const QString& path) {
    // Truncating means each data row of writesEachSheetAsPdf leaves one list, not lists appended
    // one after another. QVERIFY in a void helper returns only from the helper, so a file that
    // cannot be opened is recorded as a failure while the caller goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&file);
    // Each pair gives two lines, its left text first, then its right, each passed through
    // quiz::Trimmed.
    for (const quiz::Pair& pair : quiz::BuiltInTable()->pairs) {
        out << QString::fromStdString(std::string(quiz::Trimmed(pair.left))) << '\n'
            << QString::fromStdString(std::string(quiz::Trimmed(pair.right))) << '\n';
    }
}

// A table file of that many pairs, the last one's right text a single word.
QString WriteLongTable(const QString& path, std::size_t pairs) {
    // The table is built as a quiz::PairTable and serialised by quiz::WriteTable, so the file has
    // the form the library writes rather than one written by hand.
    quiz::PairTable table;
    table.title = "Дълга таблица";
    table.columns = {"дума", "превод"};
    // Each pair's texts carry its index, so no two left texts and no two right texts are the same.
    // pairs must be at least one, because back() below is undefined on an empty vector.
    for (std::size_t i = 0; i < pairs; ++i) {
        table.pairs.push_back(
            {"дума " + std::to_string(i), "превод на думата " + std::to_string(i), {}});
    }
    // A word as long as a text may be, which only wraps inside itself.
    table.pairs.back().right.clear();
    // kMaxTextLength letters are appended one at a time; each is a two-byte UTF-8 Cyrillic letter,
    // so the text has twice as many bytes as letters.
    for (std::size_t letter = 0; letter < quiz::kMaxTextLength; ++letter) {
        table.pairs.back().right += "я";
    }
    // qFatal ends the whole test process, since a helper that returns a QString cannot use
    // QVERIFY's plain return.
    if (!WriteFile(path, QByteArray::fromStdString(quiz::WriteTable(table)))) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

} // namespace

// Every test drives m_window from WindowTest; PDFs meant to be read afterwards are named through
// Out, and scratch files go into m_folder.
class PaperMenuTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    // Qt's own dialogs are used in place of the platform's, so a dialog shown during a test is
    // made of Qt widgets that findChild can reach by object name.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // Each row gives a sheet kind, carried as an int and cast back to SheetKind in the test, a
    // variant and the output file's name.
    void writesEachSheetAsPdf_data();
    void writesEachSheetAsPdf();
    void writesALearnersReviewSheet();
    void dialogOffersWhatTheTableHas();
    void printingLoadsPrintSupportAndTellsAMissingPrinter();
    void printsToTheNamedPrinter();
    void longTableCanBeCancelled();
    void fileThatCannotBeWrittenIsTold_data();
    void fileThatCannotBeWrittenIsTold();

private:
    [[nodiscard]] QString Out(const QString& name) const;
    // Whether the sheet was written, or printed, once it is.
    bool Saved(const QString& path, const window::SheetChoice& choice);
    bool Printed(const window::SheetChoice& choice, const QString& printer);

    // One temporary folder for the whole test object, removed when the object is destroyed; Out
    // uses it only while TREVIKA_PAPER_OUT is unset.
    QTemporaryDir m_folder;
};

// Awaited runs the lambda and waits for PaperMenu::finished; the value that signal carries, read
// as a bool, is the result.
bool PaperMenuTest::Saved(const QString& path, const window::SheetChoice& choice) {
    window::PaperMenu* paper = m_window->Paper();
    return windowtest::Awaited(paper, &window::PaperMenu::finished,
                               [&] { paper->SavePdf(path, choice); })
        .toBool();
}

// Works as Saved does, but through Print with a printer's name in place of a path.
bool PaperMenuTest::Printed(const window::SheetChoice& choice, const QString& printer) {
    window::PaperMenu* paper = m_window->Paper();
    return windowtest::Awaited(paper, &window::PaperMenu::finished,
                               [&] { paper->Print(choice, printer); })
        .toBool();
}

// With TREVIKA_PAPER_OUT set, the file goes into that folder so that it outlives the test;
// otherwise it goes into m_folder and is removed with it.
QString PaperMenuTest::Out(const QString& name) const {
    const QString out = qEnvironmentVariable("TREVIKA_PAPER_OUT");
    return out.isEmpty() ? m_folder.filePath(name) : QDir(out).filePath(name);
}

void PaperMenuTest::writesEachSheetAsPdf_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("name");
    QTest::newRow("worksheet") << static_cast<int>(SheetKind::Worksheet) << 7 << "worksheet-7.pdf";
    QTest::newRow("worksheet, another variant")
        << static_cast<int>(SheetKind::Worksheet) << 8 << "worksheet-8.pdf";
    QTest::newRow("answer key") << static_cast<int>(SheetKind::Key) << 7 << "key-7.pdf";
    QTest::newRow("blank map") << static_cast<int>(SheetKind::BlankMap) << 1 << "map.pdf";
}

void PaperMenuTest::writesEachSheetAsPdf() {
    QFETCH(int, kind);
    QFETCH(int, variant);
    QFETCH(QString, name);
    const QString path = Out(name);
    // The SheetChoice's third field stays empty here; only the review sheet fills it with a
    // learner's name.
    QVERIFY(Saved(path, {static_cast<SheetKind>(kind), variant, {}}));
    const QByteArray pdf = Bytes(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The language entry is searched for in the raw bytes, so it must appear there uncompressed.
    QVERIFY(pdf.contains("/Lang (bg)"));
    // The same choice writes the same sheet, apart from the time it was made.
    const QString again = m_folder.filePath(QStringLiteral("again.pdf"));
    QVERIFY(Saved(again, {static_cast<SheetKind>(kind), variant, {}}));
    // Only the sizes are compared, because the two files differ in when they were made, and that
    // time is written at the same length each time.
    QCOMPARE(Bytes(again).size(), pdf.size());
    // Written after every data row, each time over the same file.
    WriteExpectedTexts(Out(QStringLiteral("expected.txt")));
}

// The pairs a learner missed in a round, which check_paper.sh finds on the sheet with the
// learner's name; a learner with none gets no sheet.
void PaperMenuTest::writesALearnersReviewSheet() {
    // Progress goes into a new SQLite file in m_folder, so no learner or answer from elsewhere is
    // seen.
    m_window->UseProgress(m_folder.filePath(QStringLiteral("progress.sqlite")));
    window::Progress& progress = *m_window->ProgressFlow();
    progress.Open();
    QVERIFY(progress.ChooseLearner(QStringLiteral("Ана")));
    const QString table = m_folder.filePath(QStringLiteral("Обекти.csv"));
    // Three settlements with one site each. The loop below pairs Ямбол rightly and swaps the other
    // two sites, so exactly two pairs are missed.
    QVERIFY(WriteFile(table, "град;обект\nЯмбол;Кабиле\nМелник;Къща\nКърджали;Перперикон\n"));
    QVERIFY(m_window->OpenTable(table));
    for (const auto& [left, right] :
         {std::pair{"Ямбол", "Кабиле"}, {"Мелник", "Перперикон"}, {"Кърджали", "Къща"}}) {
        QVERIFY(windowtest::ClickItem(m_window->List1(0), QString::fromUtf8(left)));
        QVERIFY(windowtest::ClickItem(m_window->List1(1), QString::fromUtf8(right)));
    }
    // Pending events are processed so that a review dialog brought up by the last check appears,
    // and it is closed so it does not stay open over the steps below.
    QCoreApplication::processEvents();
    if (m_window->Review() != nullptr) {
        m_window->Review()->reject();
    }
    QStringList pairs;
    // Asked turns the callback-style AskReviewRows into a returned value; each row indexes the
    // open table's pairs.
    const auto rows = windowtest::Asked<std::vector<std::size_t>>([&](auto answer) {
        progress.Due().AskReviewRows(QStringLiteral("Ана"), std::move(answer));
    });
    for (const std::size_t row : rows) {
        const quiz::Pair& pair = m_window->Quiz().Table().pairs.at(row);
        pairs << QString::fromStdString(pair.left + " – " + pair.right);
    }
    // Sorted, so that the comparison does not depend on the order in which the rows come back.
    pairs.sort();
    QCOMPARE(pairs, (QStringList{QStringLiteral("Кърджали – Перперикон"),
                                 QStringLiteral("Мелник – Къща")}));
    QCOMPARE(windowtest::Asked<QStringList>(
                 [&](const auto& answer) { progress.Learners().AskAll(answer); }),
             QStringList{QStringLiteral("Ана")});
    QVERIFY(
        Saved(Out(QStringLiteral("review.pdf")), {SheetKind::Review, 3, QStringLiteral("Ана")}));
    const QString none = m_folder.filePath(QStringLiteral("none.pdf"));
    // A learner with nothing due makes Saved report false, gets a message naming that learner, and
    // leaves no file behind.
    QVERIFY(!Saved(none, {SheetKind::Review, 3, QStringLiteral("Боби")}));
    QCOMPARE(m_window->Paper()->Message()->text(),
             QStringLiteral("Боби няма двойки за повторение от тази таблица."));
    QVERIFY(!QFile::exists(none));
}

void PaperMenuTest::dialogOffersWhatTheTableHas() {
    QString kinds;
    bool mapOffered = false;
    WhenShown([&](QWidget* shown) {
        auto* kind = shown->findChild<QComboBox*>(QStringLiteral("Kind"));
        QVERIFY(kind != nullptr);
        for (int i = 0; i < kind->count(); ++i) {
            kinds += kind->itemText(i) + QLatin1Char('|');
        }
        // Index 2 is the third kind, the blank map; with the built-in table open, that item must
        // be enabled.
        mapOffered = kind->model()->flags(kind->model()->index(2, 0)).testFlag(Qt::ItemIsEnabled);
        auto* variant = shown->findChild<QSpinBox*>(QStringLiteral("Variant"));
        QVERIFY(variant != nullptr);
        QCOMPARE(variant->minimum(), 1);
        QCOMPARE(variant->maximum(), 99);
    });
    // WhenShown is set up before action 1 is triggered, so the dialog is inspected as it comes up;
    // action 0 carries the standard Print key.
    m_window->Paper()->Actions().at(1)->trigger();
    QCOMPARE(kinds, QStringLiteral("Работен лист|Отговори|Празна карта|За повторение|"));
    QVERIFY(mapOffered);
    QCOMPARE(m_window->Paper()->Actions().at(0)->shortcut(), QKeySequence(QKeySequence::Print));
}

void PaperMenuTest::printingLoadsPrintSupportAndTellsAMissingPrinter() {
    // A default SheetChoice with a printer name that does not exist: the result must be false, and
    // the message must name that printer.
    QVERIFY(!Printed({}, QStringLiteral("няма-такъв")));
    QVERIFY(m_window->Paper()->Message() != nullptr);
    QCOMPARE(m_window->Paper()->Message()->text(),
             QStringLiteral("Листът не е отпечатан:\nняма принтер „няма-такъв“."));
}

void PaperMenuTest::printsToTheNamedPrinter() {
    const QString printer = qEnvironmentVariable("TREVIKA_TEST_PRINTER");
    if (printer.isEmpty()) {
        // With no queue named, the test is skipped rather than failed, so it passes where no
        // printer exists.
        QSKIP("no printer named: check_paper.sh names its CUPS queue");
    }
    QVERIFY(Printed({SheetKind::Worksheet, 7, {}}, printer));
}

void PaperMenuTest::longTableCanBeCancelled() {
    QVERIFY(m_window->OpenTable(
        WriteLongTable(m_folder.filePath(QStringLiteral("дълга.csv")), quiz::kMaxPairs)));
    // Here a sheet of 30 pages takes less than a second, so its progress is shown at once.
    m_window->Paper()->SetProgressDelay(0);
    bool shown = false;
    // The timer is parented to the window, so it is deleted along with it; every 20 ms it cancels
    // any visible progress dialog and notes that one was shown.
    auto* cancel = new QTimer(m_window.get());
    connect(cancel, &QTimer::timeout, cancel, [&] {
        for (auto* progress : m_window->findChildren<QProgressDialog*>()) {
            if (progress->isVisible()) {
                shown = true;
                progress->cancel();
            }
        }
    });
    cancel->start(20);
    const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
    // A cancelled save reports false and must leave no file at the target path.
    QVERIFY(!Saved(path, {SheetKind::Worksheet, 1, {}}));
    QVERIFY(shown);
    QVERIFY(!QFile::exists(path));
    // Stopped before the second save, so that one runs to its end.
    cancel->stop();
    // Not cancelled, all of it is written; check_paper.py counts its pages.
    const QString whole = Out(QStringLiteral("long.pdf"));
    QVERIFY(Saved(whole, {SheetKind::Worksheet, 1, {}}));
    QVERIFY(Bytes(whole).startsWith("%PDF-"));
}

void PaperMenuTest::fileThatCannotBeWrittenIsTold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("full");
    QTest::newRow("no such folder") << "няма/лист.pdf" << false;
    QTest::newRow("a file in place of the folder") << "файл/лист.pdf" << false;
    QTest::newRow("a full disk") << "лист.pdf" << true;
}

void PaperMenuTest::fileThatCannotBeWrittenIsTold() {
    QFETCH(QString, name);
    QFETCH(bool, full);
    // Each data row gets a folder of its own, so files left by one row do not change another row's
    // file count.
    const QTemporaryDir folder;
    // An empty file named файл, so the second row's path passes through a file where a folder is
    // needed.
    QVERIFY(WriteFile(folder.filePath(QStringLiteral("файл")), {}));
    const QString path = folder.filePath(name);
    if (full) {
        // In the full-disk row a file with content already exists, and after the failed save it
        // must still hold exactly that content.
        QVERIFY(WriteFile(path, "kept"));
    }
    bool written = true;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (full) {
            // The limit of 4096 bytes lasts as long as limit does; the enclosing block ends it
            // before the checks below.
            limit = FileSizeLimit::Set(4096);
            if (limit == nullptr) {
                QSKIP("this system cannot limit a file's size");
            }
        }
        written = Saved(path, {SheetKind::Worksheet, 1, {}});
    }
    QVERIFY(!written);
    QVERIFY(m_window->Paper()->Message() != nullptr);
    const QString text = m_window->Paper()->Message()->text();
    QVERIFY2(text.startsWith(QStringLiteral("Листът не е записан във файла „%1“:\n")
                                 .arg(QDir::toNativeSeparators(path))),
             qPrintable(text));
    // Example: the full-disk row still finds kept, with two files in the folder (файл and
    // лист.pdf); the other rows find no file, since Bytes gives empty for a missing one, and only
    // файл is counted.
    QCOMPARE(Bytes(path), full ? QByteArray("kept") : QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
             full ? 2 : 1);
}

QTEST_MAIN(PaperMenuTest)
#include "PaperMenuTest.moc"
