// SPDX-License-Identifier: MIT
// The window beyond its defined size: enlarged, maximised and with its text scaled, it keeps
// its controls in order and apart, and long texts show whole.
#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "quiz/Trevika.h"
#include "quiz/WindowDefinition.h"
#include "review/ReviewDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <Quiz.h>

using window::Trevika;
using namespace windowtest;

namespace {

// Every control of the window by name, in the order the definition places them.
QList<QWidget*> Controls(const Trevika& window) {
    // The order matters to ExpectOrderly: each control is compared only with those after it, and
    // the two lists come just before the message box.
    return {window.MenuButton(), window.Label1(0), window.Command1(0),
            window.Score(),      window.Label1(1), window.Label1(2),
            window.List1(0),     window.List1(1),  window.Text1(0)};
}

// Nothing overlaps, everything is inside the window, and the headings stand over their lists,
// whose top line they touch, as defined.
void ExpectOrderly(const Trevika& window) {
    const QList<QWidget*> controls = Controls(window);
    // Each pair is checked once because the inner loop starts after the outer index, so nine
    // controls give 9 × 8 / 2 = 36 pairs.
    for (qsizetype one = 0; one < controls.size(); ++one) {
        QVERIFY2(window.rect().contains(controls[one]->geometry()),
                 qPrintable(controls[one]->objectName()));
        for (qsizetype other = one + 1; other < controls.size(); ++other) {
            // A pair whose later member is either list is let through, which covers each heading
            // over its list and also the two lists with each other; the heading's place is checked
            // on its own below.
            const bool headingOverList =
                controls[other] == window.List1(0) || controls[other] == window.List1(1);
            QVERIFY2(headingOverList ||
                         !controls[one]->geometry().intersects(controls[other]->geometry()),
                     qPrintable(controls[one]->objectName() + QLatin1Char('/') +
                                controls[other]->objectName()));
        }
    }
    for (int member = 0; member < 2; ++member) {
        // Label1(1) heads List1(0) and Label1(2) heads List1(1), hence the member + 1.
        const QRect heading = window.Label1(member + 1)->geometry();
        const QRect list = window.List1(member)->geometry();
        QCOMPARE(heading.left(), list.left());
        QCOMPARE(heading.width(), list.width());
        // QRect::bottom() is the last row inside the rect, so a heading bottom equal to the list's
        // top lets the two share that one row, the touch the definition has.
        QVERIFY(heading.top() < list.top() && heading.bottom() <= list.top());
    }
}

// Repeats the text and cuts it to exactly length characters: a four-character text with length 10
// gives 10 / 4 + 1 = 3 copies, 12 characters, of which the first 10 are kept. The text must not be
// empty, as its size is the divisor.
QString Repeated(const QString& text, int length) {
    return text.repeated(length / text.size() + 1).left(length);
}

} // namespace

// Each test starts from the window that the base's init() shows and ends when cleanup() destroys
// it, so a resize or zoom in one test does not carry into the next.
class WindowGrowthTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    void growsButNeverShrinks();
    void zoomKeys_data();
    void zoomKeys();
    void scoreFitsBesideTheButton_data();
    void scoreFitsBesideTheButton();
    void reviewStaysOnTheScreen();
};

// A maximised window on a full HD screen: the lists and the message box take the room, and a
// teacher's 60-character text shows whole, without scrolling sideways.
void WindowGrowthTest::growsButNeverShrinks() {
    const QSize defined = window::ToPixels(window::kClient).size();
    // The defined client size is the window's minimum before any growth.
    QCOMPARE(m_window->minimumSize(), defined);
    ExpectOrderly(*m_window);
    const QString sixty = Repeated(QStringLiteral("Храм-паметник „Свети Александър Невски“ "), 60);
    // The table's one row carries the sixty characters as its second field, so the right list
    // shows them.
    m_window->Run([&sixty](quiz::Quiz& quiz) {
        quiz.UseTable(std::make_shared<const quiz::PairTable>(
            quiz::PairTable{"Дълги", {"ляво", "дясно"}, {{"Искър", sixty.toStdString(), ""}}}));
    });
    QListView* right = m_window->List1(1);
    // Kept to compare with the list after the window grows and after it shrinks back.
    const QRect before = right->geometry();

    m_window->resize(1920, 1040);
    // QTRY_COMPARE turns the event loop until the resize lands or the wait times out, as the
    // window system may apply it later.
    QTRY_COMPARE(m_window->size(), QSize(1920, 1040));
    ExpectOrderly(*m_window);
    // The lists must grow more than twice as wide and three times as high, and the message box
    // more than three times its defined height.
    QVERIFY(right->width() > 2 * before.width());
    QVERIFY(right->height() > 3 * before.height());
    QVERIFY(m_window->Text1(0)->height() > 3 * window::ToPixels(window::kText1[0]).height());
    // The command keeps its defined height, so buttons do not stretch with the window.
    QCOMPARE(m_window->Command1(0)->height(), window::ToPixels(window::kCommand1[0]).height());
    // The text must fit the viewport with 8 pixels to spare, and a scroll bar maximum of 0 means
    // there is nothing to scroll sideways.
    QVERIFY(right->fontMetrics().horizontalAdvance(sixty) < right->viewport()->width() - 8);
    QCOMPARE(right->horizontalScrollBar()->maximum(), 0);

    // Asking for less than the minimum ends at the defined size, and the right list returns to
    // exactly its first geometry.
    m_window->resize(300, 200);
    QTRY_COMPARE(m_window->size(), defined);
    QCOMPARE(right->geometry(), before);
}

void WindowGrowthTest::zoomKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<qreal>("once");
    QTest::addColumn<qreal>("many");
    QTest::addColumn<bool>("inMessageBox");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    // Each row presses once and checks once, then ten times more and checks many: plus keys go
    // from 12 to 15 points, 125 %, and stop at 36, three times 12; the minus rows stay at 12.
    QTest::newRow("plus") << Qt::Key_Plus << ctrl << 15.0 << 36.0 << false;
    QTest::newRow("shift_plus") << Qt::Key_Plus << shift << 15.0 << 36.0 << false;
    // These rows put the focus in the plain-text editor, so the zoom keys must reach the window
    // from there as well.
    QTest::newRow("shift_plus_in_the_message_box") << Qt::Key_Plus << shift << 15.0 << 36.0 << true;
    QTest::newRow("equals") << Qt::Key_Equal << ctrl << 15.0 << 36.0 << false;
    QTest::newRow("equals_in_the_message_box") << Qt::Key_Equal << ctrl << 15.0 << 36.0 << true;
    QTest::newRow("keypad_plus") << Qt::Key_Plus << keypad << 15.0 << 36.0 << false;
    QTest::newRow("minus_stays_at_the_defined_size")
        << Qt::Key_Minus << ctrl << 12.0 << 12.0 << false;
    QTest::newRow("keypad_minus") << Qt::Key_Minus << keypad << 12.0 << 12.0 << false;
}

// From 100 % up to 300 %, never below 100 %; Ctrl+0 goes back to the defined font and size.
void WindowGrowthTest::zoomKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(qreal, once);
    QFETCH(qreal, many);
    QFETCH(bool, inMessageBox);
    // The cast gives both branches of the conditional one type, as the two controls' types differ.
    QWidget* focus = inMessageBox ? static_cast<QWidget*>(m_window->Text1(0)) : m_window->List1(0);
    focus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus, key, modifiers);
    // The size is read from controls other than the focused one, so a press zooms the whole
    // window.
    QCOMPARE(m_window->List1(1)->font().pointSizeF(), once);
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(focus, key, modifiers);
    }
    QCOMPARE(m_window->Command1(0)->font().pointSizeF(), many);
    // As large as the screen allows, in order.
    const QSize room = m_window->screen()->availableGeometry().size();
    // With many at 36 the target is 641 × 36 / 12 = 1923 pixels, capped at the screen's available
    // width, with 16 pixels of slack.
    QVERIFY(m_window->width() >= std::min(qRound(641 * many / 12), room.width()) - 16);
    ExpectOrderly(*m_window);

    // Ctrl+0 returns the font to 12 points and the minimum size to the defined client size, so
    // zooming had raised the minimum too.
    QTest::keyClick(focus, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(m_window->Text1(0)->font().pointSizeF(), 12.0);
    QCOMPARE(m_window->minimumSize(), window::ToPixels(window::kClient).size());
}

void WindowGrowthTest::scoreFitsBesideTheButton_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("definedFont");
    // Only the short score keeps the label's own font; the longer ones are drawn in a smaller one.
    QTest::newRow("short") << QStringLiteral("Верни: 5 от 9") << true;
    QTest::newRow("two_digits") << QStringLiteral("Верни: 56 от 59") << false;
    QTest::newRow("thousand") << QStringLiteral("Верни: 1000 от 1000") << false;
    QTest::newRow("round_over") << QStringLiteral("Край: 1000 от 1000") << false;
}

void WindowGrowthTest::scoreFitsBesideTheButton() {
    QFETCH(QString, score);
    QFETCH(bool, definedFont);
    // TextFont is the font the text is drawn in, which may differ from the label's font.
    auto* label = static_cast<window::FittingLabel*>(m_window->Score());
    label->setText(score);
    const QFont font = label->TextFont();
    QCOMPARE(font.pointSizeF() == label->font().pointSizeF(), definedFont);
    // The text's own width, centred, leaves a margin at both sides of the label, which stands
    // apart from the button and inside the window.
    const qreal text = QFontMetricsF(font).horizontalAdvance(score);
    // The text width plus kMargin at each side must fit within the label's width.
    QVERIFY2(text <= label->width() - 2 * window::FittingLabel::kMargin, qPrintable(score));
    QVERIFY(!label->geometry().intersects(m_window->Command1(0)->geometry()));
    QVERIFY(m_window->rect().contains(label->geometry()));
}

// A row of 300 characters wraps: the review stays on the screen, with all its buttons.
void WindowGrowthTest::reviewStaysOnTheScreen() {
    const QString line = Repeated(QStringLiteral("Дълъг ред на учителска таблица "), 300);
    // The dialog lives on this stack frame with the window as parent, so it is gone before
    // cleanup() destroys the window.
    window::ReviewDialog review(QStringLiteral("Край: 0 от 3"), {line, line, line}, m_window.get());
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review));
    const QRect screen = m_window->screen()->availableGeometry();
    // frameGeometry() includes the window frame; a failure reports the dialog's size.
    QVERIFY2(screen.contains(review.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(review.width()).arg(review.height())));
    for (const QPushButton* button : review.findChildren<QPushButton*>()) {
        // Each button's place is mapped into the dialog, as it may sit inside nested widgets, and
        // a width at least its size hint keeps its text whole.
        const QRect shown(button->mapTo(&review, QPoint(0, 0)), button->size());
        QVERIFY(review.rect().contains(shown));
        QVERIFY(button->width() >= button->sizeHint().width());
    }
    // No sideways scrolling, and a first item taller than two text lines, shows that the long row
    // wraps.
    QCOMPARE(review.Missed()->horizontalScrollBar()->maximum(), 0);
    QVERIFY(review.Missed()->visualItemRect(review.Missed()->item(0)).height() >
            2 * review.Missed()->fontMetrics().height());
}

// QTEST_MAIN builds the application and runs each private slot as a test, each _data slot feeding
// its namesake one row at a time; the moc include is needed as the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(WindowGrowthTest)
#include "WindowGrowthTest.moc"
