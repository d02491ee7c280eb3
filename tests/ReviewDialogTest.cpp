// SPDX-License-Identifier: MIT
// The review at the end of a round, as the learner meets it over the real window.
#include "review/ReviewDialog.h"

#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "app/Startup.h"
#include "quiz/Trevika.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <SiteTable.h>
#include <memory>

using window::ReviewDialog;
using window::Trevika;
using namespace windowtest;

namespace {

// Plays the round out by mouse: first the given wrong pair, if any, then every right pair
// still possible, then whatever is left, first with first.
void PlayRound(Trevika& window, const std::string& settlement = {}, const std::string& site = {}) {
    // The wrong pair goes first, so its site is gone before the right pairs are played.
    if (!settlement.empty()) {
        ClickItem(window.List1(0), QString::fromStdString(settlement));
        ClickItem(window.List1(1), QString::fromStdString(site));
    }
    // RowOf gives -1 for a text no longer in its list, so pairs broken by the wrong pick are
    // skipped instead of being clicked.
    for (const auto& row : quiz::kSiteTable) {
        const int settlementRow = RowOf(window.List1(0), QString::fromUtf8(row.settlement));
        const int siteRow = RowOf(window.List1(1), QString::fromUtf8(row.site));
        if (settlementRow >= 0 && siteRow >= 0) {
            ClickRow(window.List1(0), settlementRow);
            ClickRow(window.List1(1), siteRow);
        }
    }
    // What is left, usually the settlement whose site the wrong pick took, is paired first with
    // first until the lists are empty or the review has opened.
    while (window.List1(0)->model()->rowCount() > 0 && window.Review() == nullptr) {
        ClickRow(window.List1(0), 0);
        ClickRow(window.List1(1), 0);
    }
}

// A null list gives an empty list of lines, so the comparison fails instead of crashing.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        lines << list->item(row)->text();
    }
    return lines;
}

// Nothing in the dialog is cut off: each button shows its whole caption, and the list its
// longest line without scrolling sideways.
bool FitsWithoutClipping(const ReviewDialog& review) {
    for (const QPushButton* button : review.findChildren<QPushButton*>()) {
        // A button narrower than its size hint has its caption cut off.
        if (button->width() < button->sizeHint().width()) {
            return false;
        }
    }
    const QListWidget* missed = review.Missed();
    // A review without a list of missed pairs counts as fitting. Otherwise the viewport must be as
    // wide as the widest row in column 0.
    return missed == nullptr || missed->viewport()->width() >= missed->sizeHintForColumn(0);
}

} // namespace

// Each slot plays rounds in m_window from WindowTest and checks the review dialog that the window
// opens.
class ReviewDialogTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { window::InstallQtCatalogue(); }

    void opensOnlyWhenTheRoundEnds();
    void showsTheMissedPairs();
    void answers_data();
    void answers();
    void praisesARoundWithoutMistakes();
};

void ReviewDialogTest::opensOnlyWhenTheRoundEnds() {
    QCOMPARE(m_window->Review(), nullptr);
    // A single pair, and then a click on Command1(0), leave the round unfinished, so no review
    // opens.
    ClickRow(m_window->List1(0), 0);
    ClickRow(m_window->List1(1), 0);
    QCOMPARE(m_window->Review(), nullptr);
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(m_window->Review(), nullptr);
    PlayRound(*m_window);
    QVERIFY(m_window->Review() != nullptr);
    // The last verdict is in the message box behind it.
    QCOMPARE(m_window->Text1(0)->toPlainText().left(6), QStringLiteral("Вярно "));
}

// One wrong pair misses two rows: its settlement's, and the one whose site it took.
void ReviewDialogTest::showsTheMissedPairs() {
    // The site name keeps the trailing space it has in the table. The wrong pick misses both
    // Родопи and Пловдив, whose site it took, so the score is 58 of 60.
    PlayRound(*m_window, "Родопи ", "Античен театър");
    ReviewDialog* review = m_window->Review();
    QVERIFY(review != nullptr);
    QCOMPARE(review->windowTitle(), QStringLiteral("Край на кръга"));
    QCOMPARE(review->windowModality(), Qt::WindowModal);
    QCOMPARE(review->Score()->text(), QStringLiteral("Край: 58 от 60"));
    QCOMPARE(review->Score()->buddy(), nullptr);
    // The score is the first direct QLabel child of the dialog.
    QCOMPARE(review->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly), review->Score());
    // Each line gives the right pair for a missed settlement, together with its area.
    QCOMPARE(Lines(review->Missed()),
             QStringList({QStringLiteral("Пловдив – Античен театър, област Пловдив"),
                          QStringLiteral("Родопи – Природна забележителност \u201EЧудните "
                                         "мостове\u201C, област Смолян")}));
    QCOMPARE(review->Missed()->accessibleName(), QStringLiteral("Верните двойки:"));
    QCOMPARE(review->Practise()->text(), QStringLiteral("Упражнявай грешките"));
    QCOMPARE(review->NewRound()->text(), QStringLiteral("Нов кръг"));
    QCOMPARE(review->Close()->text(), QStringLiteral("Затвори"));
    // Practise is the default button, so Enter in the dialog practises.
    QVERIFY(review->Practise()->isDefault());
    QVERIFY(!review->NewRound()->isDefault());
    QVERIFY(QTest::qWaitForWindowActive(review));
    // Focus reaches the list only once the dialog is active, so the test polls for it.
    QTRY_COMPARE(QApplication::focusWidget(), review->Missed());
    QCOMPARE(review->font(), m_window->font());
    QVERIFY(FitsWithoutClipping(*review));
}

// Each row gives an answer to the review, the row count both lists must then hold, and the message
// the window must show.
void ReviewDialogTest::answers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("settlements");
    QTest::addColumn<QString>("message");
    const QString verdict = QStringLiteral("Грешно Пловдив забележителност Природна "
                                           "забележителност \u201EЧудните мостове\u201C\n");
    // Practising keeps the 2 missed pairs, a new round brings all 60 back, and closing keeps the
    // finished round with 0 rows left.
    QTest::newRow("practise_button") << "practise" << 2 << QString();
    QTest::newRow("enter_practises") << "enter" << 2 << QString();
    QTest::newRow("new_round") << "new round" << 60 << QString();
    // Closing keeps the last verdict: PlayRound's first-with-first step paired Пловдив with
    // Родопи's site.
    QTest::newRow("close_keeps_the_window") << "close" << 0 << verdict;
    QTest::newRow("escape_keeps_the_window") << "escape" << 0 << verdict;
}

void ReviewDialogTest::answers() {
    QFETCH(QString, answer);
    QFETCH(int, settlements);
    QFETCH(QString, message);
    PlayRound(*m_window, "Родопи ", "Античен театър");
    ReviewDialog* review = m_window->Review();
    QVERIFY(review != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(review));
    if (answer == QStringLiteral("practise")) {
        QTest::mouseClick(review->Practise(), Qt::LeftButton);
    } else if (answer == QStringLiteral("enter")) {
        // Return goes to the default button, Practise, through the focused list.
        QTest::keyClick(review->Missed(), Qt::Key_Return);
    } else if (answer == QStringLiteral("new round")) {
        QTest::mouseClick(review->NewRound(), Qt::LeftButton);
    } else if (answer == QStringLiteral("close")) {
        QTest::mouseClick(review->Close(), Qt::LeftButton);
    } else {
        QTest::keyClick(review->Missed(), Qt::Key_Escape);
    }
    QCOMPARE(m_window->Review(), nullptr);
    QCOMPARE(m_window->List1(0)->model()->rowCount(), settlements);
    QCOMPARE(m_window->List1(1)->model()->rowCount(), settlements);
    QCOMPARE(m_window->Text1(0)->toPlainText(), message);
    // The score follows the answer: 0 rows keep the end score, 2 rows show practice, and 60 rows
    // clear it.
    const QString score = settlements == 0   ? QStringLiteral("Край: 58 от 60")
                          : settlements == 2 ? QStringLiteral("Упражнение")
                                             : QString();
    QCOMPARE(m_window->Score()->text(), score);
    if (settlements == 2) {
        QCOMPARE(QApplication::focusWidget(), m_window->List1(0));
        // Родопи is the second row of the practice list, after Пловдив.
        QCOMPARE(m_window->List1(0)->model()->index(1, 0).data().toString(),
                 QStringLiteral("Родопи "));
        // The practice round ends with a review of its own.
        PlayRound(*m_window);
        QVERIFY(m_window->Review() != nullptr);
        // Playing the two practice pairs right gives a review of its own with 2 of 2.
        QCOMPARE(m_window->Review()->Score()->text(), QStringLiteral("Край: 2 от 2"));
    }
}

void ReviewDialogTest::praisesARoundWithoutMistakes() {
    PlayRound(*m_window);
    ReviewDialog* review = m_window->Review();
    QVERIFY(review != nullptr);
    QCOMPARE(review->Score()->text(), QStringLiteral("Край: 60 от 60"));
    QVERIFY(review->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) != nullptr);
    const auto labels = review->findChildren<QLabel*>();
    // Only the score and the praise are labels; without mistakes there is no list of missed pairs
    // and no Practise button.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Всички двойки са верни."));
    QCOMPARE(review->Missed(), nullptr);
    QCOMPARE(review->Practise(), nullptr);
    QCOMPARE(review->findChildren<QPushButton*>().size(), 2);
    // With Practise absent, New round becomes the default and takes the focus, so Return starts a
    // full 60-row round.
    QVERIFY(review->NewRound()->isDefault());
    QVERIFY(QTest::qWaitForWindowActive(review));
    QTRY_COMPARE(QApplication::focusWidget(), review->NewRound());
    QTest::keyClick(review->NewRound(), Qt::Key_Return);
    QCOMPARE(m_window->Review(), nullptr);
    QCOMPARE(m_window->List1(0)->model()->rowCount(), 60);
}

QTEST_MAIN(ReviewDialogTest)
#include "ReviewDialogTest.moc"
