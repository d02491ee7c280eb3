// SPDX-License-Identifier: MIT
// Browsing a pick list by keyboard without picking, then picking, in the real window.
#include "quiz/PickListView.h"

#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "quiz/Trevika.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTest>
#include <memory>

using window::Trevika;
using namespace windowtest;

namespace {

// Gives the text of the list's current index, which Ctrl browsing moves without selecting
// anything. An invalid index gives an empty string, so a list with no current row compares unequal
// to any site name.
QString Current(const QListView* list) {
    return list->currentIndex().data().toString();
}

} // namespace

// Each slot drives the quiz window held in m_window from WindowTest, reading both lists through
// List1 and the verdict through Text1(0).
class PickListViewTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    void browsesWithoutPicking_data();
    void browsesWithoutPicking();
    void plainKeysStillPick();
    void tellsScreenReadersHowToBrowse();
    void measuresTheModelAndFontItShows();
};

// With Мелник picked, the sites are browsed from the top and the one reached is picked.
void PickListViewTest::browsesWithoutPicking_data() {
    // Each row gives the keys sent with Ctrl held, the site the current index must end on, the
    // plain key that then picks it, and the text Text1(0) must show afterwards.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("verdict");
    // The verdict for a wrong pair: %1 takes the site reached, and every row expects this wrong
    // form for Мелник.
    const QString wrong = QStringLiteral("Грешно Мелник забележителност %1\n");
    QTest::newRow("three_downs_then_space")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
        << QStringLiteral("Археологически резерват „Абритус“") << static_cast<int>(Qt::Key_Space)
        << wrong.arg(QStringLiteral("Археологически резерват „Абритус“"));
    // End jumps to the last site and Up steps back one, so the pick is the site just above the
    // last.
    QTest::newRow("end_up_then_enter")
        << QList<int>{Qt::Key_End, Qt::Key_Up}
        << QStringLiteral("Храм-паметник „Свети Александър Невски“ с криптата")
        << static_cast<int>(Qt::Key_Return)
        << wrong.arg(QStringLiteral("Храм-паметник „Свети Александър Невски“ с криптата"));
    // Home undoes PageDown, so only the two Downs count. Qt::Key_Enter is the keypad key, checked
    // apart from Return.
    QTest::newRow("page_down_home_down_down")
        << QList<int>{Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}
        << QStringLiteral("Антична римска „Вила Армира“") << static_cast<int>(Qt::Key_Enter)
        << wrong.arg(QStringLiteral("Антична римска „Вила Армира“"));
}

void PickListViewTest::browsesWithoutPicking() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, reached);
    QFETCH(int, pick);
    QFETCH(QString, verdict);
    QListView* settlements = m_window->List1(0);
    QListView* sites = m_window->List1(1);
    // Ctrl browsing belongs to PickListView, so the sites list must be one for the rest of the
    // test to mean anything.
    QVERIFY(qobject_cast<window::PickListView*>(sites) != nullptr);
    // Мелник by typing its first letters, as a learner may.
    settlements->setFocus(Qt::TabFocusReason);
    // Text with Qt::Key_unknown goes to the view's keyboard search, so "М" then "е" move to the
    // first settlement starting with "Ме".
    for (const QString& letter : {QStringLiteral("М"), QStringLiteral("е")}) {
        QTest::sendKeyEvent(QTest::Click, settlements, Qt::Key_unknown, letter, Qt::NoModifier);
    }
    QCOMPARE(Current(settlements), QStringLiteral("Мелник"));
    // Plain typing selects as it moves, so the selected row matches the current row.
    QCOMPARE(SelectedRow(settlements), settlements->currentIndex().row());

    // The message as it stands before browsing, to show that Ctrl keys leave it unchanged.
    const QString task = m_window->Text1(0)->toPlainText();
    sites->setFocus(Qt::TabFocusReason);
    for (const int key : keys) {
        QTest::keyClick(sites, static_cast<Qt::Key>(key), Qt::ControlModifier);
        // Every Ctrl key must leave the selection empty, with -1 meaning no row is selected.
        QCOMPARE(SelectedRow(sites), -1);
    }
    QCOMPARE(Current(sites), reached);
    QCOMPARE(m_window->Text1(0)->toPlainText(), task);
    // All 60 sites remain, because browsing has removed no pair.
    QCOMPARE(sites->model()->rowCount(), 60);

    QTest::keyClick(sites, static_cast<Qt::Key>(pick));
    QCOMPARE(m_window->Text1(0)->toPlainText(), verdict);
    // One pick removes one site, so 60 becomes 59 even though the pair is wrong.
    QCOMPARE(sites->model()->rowCount(), 59);
}

// Without Ctrl an arrow key picks, as a click does, from wherever browsing left the list.
void PickListViewTest::plainKeysStillPick() {
    QListView* sites = m_window->List1(1);
    sites->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sites, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down and then plain Down each move one row, and only the plain key selects, so row 2 is
    // selected.
    QTest::keyClick(sites, Qt::Key_Down);
    QCOMPARE(SelectedRow(sites), 2);
    // The quiz's own site index follows the plain-key pick.
    QCOMPARE(m_window->Quiz().Sites().ListIndex(), 2);
    m_window->List1(0)->setFocus(Qt::TabFocusReason);
    // End picks the last settlement, Ямбол, and pairs it with the site held from row 2, which
    // gives a wrong verdict.
    QTest::keyClick(m_window->List1(0), Qt::Key_End);
    QCOMPARE(m_window->Text1(0)->toPlainText(),
             QStringLiteral("Грешно Ямбол забележителност Антична римска „Вила Армира“\n"));
}

void PickListViewTest::tellsScreenReadersHowToBrowse() {
    // Both lists give screen readers the same key hint.
    for (const int member : {0, 1}) {
        QCOMPARE(m_window->List1(member)->accessibleDescription(),
                 QStringLiteral("Ctrl и стрелките: разглеждане; интервал: избор"));
    }
}

// Every item is laid out as wide as the widest text of the model shown, in the font shown.
void PickListViewTest::measuresTheModelAndFontItShows() {
    // The long text is far wider than the one-letter items, so the hint for row 0 can only reach
    // this width by measuring the widest text in the model.
    const QString longText = QStringLiteral("Жълтата дюля, що бе паднала в шубрака");
    QStringListModel former({QStringLiteral("а")});
    QStringListModel shown({QStringLiteral("б"), longText});
    window::PickListView view;
    view.setModel(&former);
    // Setting a second model must move the measuring to it.
    view.setModel(&shown);
    const QModelIndex first = shown.index(0, 0);
    const int width = view.sizeHintForIndex(first).width();
    QVERIFY(width >= view.fontMetrics().horizontalAdvance(longText));
    // What happens to a model no longer shown changes nothing.
    former.setStringList({QStringLiteral("в")});
    QCOMPARE(view.sizeHintForIndex(first).width(), width);
    QFont larger = view.font();
    // Tripling the font size forces the hint to be measured again with the new font's metrics.
    larger.setPointSizeF(larger.pointSizeF() * 3);
    view.setFont(larger);
    QVERIFY(view.sizeHintForIndex(first).width() >=
            QFontMetrics(larger).horizontalAdvance(longText));
}

QTEST_MAIN(PickListViewTest)
#include "PickListViewTest.moc"
