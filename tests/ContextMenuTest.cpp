// SPDX-License-Identifier: MIT
// The window's context menu, opened by the mouse and the keys as a learner opens it.
// Mouse events go through the window system's way in, as a real click does: that is where Qt
// makes a right click into a request for a context menu.
#define QTEST_QPA_MOUSE_HANDLING

#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "quiz/Trevika.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <Quiz.h>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

using window::Trevika;
using namespace windowtest;

namespace {

// The five ways the test opens the menu. In the data table every way expects a menu except
// MiddleClickOnItem.
enum class Opening { RightClickOnItem, RightClickBelowItems, MiddleClickOnItem, MenuKey, ShiftF10 };

// Everything of the quiz that a stray pick would change.
QStringList State(Trevika& window) {
    // For each list this adds two lines. The first is its row texts joined with '|'. The second
    // gives the selected row, the current row and the ListIndex of the pick list behind it. The
    // first text box and the score come last. Two snapshots that compare equal mean nothing the
    // learner could see or score has moved.
    QStringList state;
    for (int member = 0; member < 2; ++member) {
        const QListView* list = window.List1(member);
        QStringList items;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            items << Item(list, row);
        }
        // List 0 is backed by Settlements() and list 1 by Sites(), so a pick through either list
        // shows in its own line.
        const quiz::PickList& engine =
            member == 0 ? window.Quiz().Settlements() : window.Quiz().Sites();
        state << items.join(QLatin1Char('|'))
              << QStringLiteral("selected %1, current %2, engine %3")
                     .arg(SelectedRow(list))
                     .arg(list->currentIndex().row())
                     .arg(engine.ListIndex());
    }
    return state << window.Text1(0)->toPlainText() << window.Score()->text();
}

// Three pairs, so that a list has room below its items.
std::shared_ptr<const quiz::PairTable> SmallTable() {
    // Only three rows, so a list is shorter than its viewport and a point 3 pixels above the
    // viewport's bottom falls on no item.
    return std::make_shared<const quiz::PairTable>(
        quiz::PairTable{"Реки",
                        {"река", "влива се в", "дължина"},
                        {{"Искър", "Дунав", "368 км"},
                         {"Марица", "Бяло море", "472 км"},
                         {"Янтра", "Дунав", "285 км"}}});
}

} // namespace

// Every test runs on the base class's window after init has given it the small table.
class ContextMenuTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    void init();

    void opensWithoutPicking_data();
    void opensWithoutPicking();
    void menuButtonOpensTheSameMenu_data();
    void menuButtonOpensTheSameMenu();
};

void ContextMenuTest::init() {
    windowtest::WindowTest::init();
    // Stops the test before the next line calls through a null window.
    QVERIFY(m_window != nullptr);
    // Swapping the table inside Run gives every test the same three rows in both lists.
    m_window->Run([](quiz::Quiz& quiz) { quiz.UseTable(SmallTable()); });
}

// Two lists, with and without a pending pick, by five openings gives 20 rows. An example name is
// "shift_f10_in_list_1_with_a_pick_pending".
void ContextMenuTest::opensWithoutPicking_data() {
    QTest::addColumn<int>("member");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<bool>("menu");
    const struct {
        const char* name;
        Opening opening;
        bool menu;
    } openings[] = {
        {"right_click_on_item", Opening::RightClickOnItem, true},
        {"right_click_below_items", Opening::RightClickBelowItems, true},
        {"middle_click_on_item", Opening::MiddleClickOnItem, false},
        {"menu_key", Opening::MenuKey, true},
        {"shift_f10", Opening::ShiftF10, true},
    };
    for (const int member : {0, 1}) {
        for (const bool pending : {false, true}) {
            for (const auto& opening : openings) {
                QTest::addRow("%s_in_list_%d%s", opening.name, member,
                              pending ? "_with_a_pick_pending" : "")
                    << member << pending << opening.opening << opening.menu;
            }
        }
    }
}

void ContextMenuTest::opensWithoutPicking() {
    QFETCH(int, member);
    QFETCH(bool, pending);
    QFETCH(Opening, opening);
    QFETCH(bool, menu);
    QListView* list = m_window->List1(member);
    // Clicking row 1 in the other list first leaves a pick waiting. Because State covers both
    // lists and both engines, the later comparison also proves that opening the menu neither
    // completed nor cleared that pick.
    if (pending) {
        ClickRow(m_window->List1(1 - member), 1);
    }
    // The key openings are sent to the list, so the list must hold the focus for them to count.
    list->setFocus(Qt::OtherFocusReason);
    // A current item other than the one clicked, so that moving it would show.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::NoUpdate);
    const QStringList before = State(*m_window);

    QStringList offered;
    // Records the texts of the actions of any menu that appears, whatever opened it.
    QTimer* waiting = WhenShown([&offered](QWidget* shown) {
        if (const auto* shownMenu = qobject_cast<QMenu*>(shown)) {
            for (const QAction* action : shownMenu->actions()) {
                offered << action->text();
            }
        }
    });
    // The clicks aim at row 1 while row 0 is current, so a click that made its row current or
    // picked it would change State.
    const QPoint onItem = list->visualRect(list->model()->index(1, 0)).center();
    // Same column as the item, 3 pixels above the viewport's bottom: with three rows this is empty
    // space in the list.
    const QPoint belowItems(onItem.x(), list->viewport()->height() - 3);
    switch (opening) {
    case Opening::RightClickOnItem:
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onItem);
        break;
    case Opening::RightClickBelowItems:
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, belowItems);
        break;
    case Opening::MiddleClickOnItem:
        QTest::mouseClick(list->viewport(), Qt::MiddleButton, {}, onItem);
        break;
    // The test sends a key press and then the window system's own menu request, as a real desktop
    // does.
    case Opening::MenuKey: {
        // The key reaches the list, and the window system asks for the menu, as X11 and
        // Windows do for that key.
        QTest::keyClick(list, Qt::Key_Menu);
        // The request is handed to the top-level window, so the list's centre is given in window
        // coordinates, and its global position is derived from that.
        const QPoint place = list->mapTo(m_window.get(), list->rect().center());
        QWindowSystemInterface::handleContextMenuEvent(m_window->windowHandle(), false, place,
                                                       m_window->mapToGlobal(place), {});
        // Flushing delivers the queued request now, before the check below starts polling.
        QWindowSystemInterface::flushWindowSystemEvents();
        break;
    }
    // Only the key press is sent here: Shift+F10 has to open the menu with no window-system
    // request.
    case Opening::ShiftF10:
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        break;
    }
    if (menu) {
        // QTRY_COMPARE polls until the menu has shown. value(0) yields an empty string while
        // nothing is recorded, so polling never reads past the end.
        QTRY_COMPARE(offered.value(0), QStringLiteral("Отвори таблица…"));
    } else {
        // With no menu there is nothing to wait for, so a fixed 50 ms gives a wrongly opened menu
        // time to appear before the list is checked.
        QTest::qWait(50);
        delete waiting;
        QVERIFY(offered.isEmpty());
    }
    // Whichever way the menu opened, or failed to open, the quiz must be exactly as before.
    QCOMPARE(State(*m_window), before);
}

// The same menu has to come from a left click on the button and from plain F10.
void ContextMenuTest::menuButtonOpensTheSameMenu_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("f10") << true;
}

// The button is named for a screen reader and tells its key; it opens the window's own menu.
void ContextMenuTest::menuButtonOpensTheSameMenu() {
    QFETCH(bool, byKey);
    // The button's name and tooltip are checked first, so a renamed or silent button fails even if
    // the menu works.
    QToolButton* button = m_window->MenuButton();
    QCOMPARE(button->accessibleName(), QStringLiteral("Меню"));
    QCOMPARE(button->toolTip(), QStringLiteral("Меню (F10)"));
    QStringList offered;
    // The callback closes the menu once its actions are read, so the popup does not stay open for
    // the rest of the test.
    WhenShown([&offered](QWidget* shown) {
        if (const auto* menu = qobject_cast<QMenu*>(shown)) {
            for (const QAction* action : menu->actions()) {
                offered << action->text();
            }
            const_cast<QMenu*>(menu)->close();
        }
    });
    const QStringList before = State(*m_window);
    // F10 goes to list 1, not to the button, so the key must work while the focus is elsewhere.
    if (byKey) {
        QTest::keyClick(m_window->List1(1), Qt::Key_F10);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_COMPARE(offered.value(0), QStringLiteral("Отвори таблица…"));
    // The count is exact, so an added or removed action fails. mid(11) then also proves that the
    // two map entries are the last ones.
    QCOMPARE(offered.size(), 13);
    QCOMPARE(offered.mid(3, 3),
             QStringList({QStringLiteral("Изнеси таблицата като…"), QStringLiteral("Печат…"),
                          QStringLiteral("Запиши като PDF…")}));
    QCOMPARE(offered.mid(11),
             QStringList({QStringLiteral("Карта"), QStringLiteral("Кръг на картата")}));
    // Opening the menu by either way must pick nothing.
    QCOMPARE(State(*m_window), before);
}

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(ContextMenuTest)
#include "ContextMenuTest.moc"
