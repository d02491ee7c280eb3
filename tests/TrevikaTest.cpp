// SPDX-License-Identifier: MIT
#include "quiz/Trevika.h"

#include "NotificationRecorder.h"
#include "WindowTest.h"
#include "WindowTestHelpers.h"
#include "app/Startup.h"
#include "map/MapFlow.h"
#include "map/MapView.h"
#include "map/MapWindow.h"
#include "review/ReviewDialog.h"
#include "speech/VerdictNotification.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <SiteTable.h>
#include <cmath>
#include <memory>
#include <stdexcept>

using window::Trevika;
using namespace windowtest;

namespace {

// The task statement the message box shows at start-up; its seven line breaks are plain "\n",
// while the engine keeps the same text with "\r\n", as startsWithFullListsAndTheTask checks.
const QString kTask = QStringLiteral(
    "БТС е независимо сдружение за отдих, културна, природолюбива и екологична дейност.\n"
    "През 1966 година е създадено движението за обхождане и изучаване на културни, исторически, "
    "географски, археологически, архитектурни паметници в България с регионално, национално и "
    "световно значение.\n"
    "Да се реализира проект, представящ междупредметни връзки между География и Информатика.\n"
    "Тема на проекта: География - национални туристически обекти.\n"
    "В отделни листови полета да се въведат данни за име на селище/местност и название на "
    "популярен туристически обект.\n"
    "Информацията и в двата списъка да е сортирана възходящо. След посочване на ред и от двета "
    "списъка да се изтрива посочената информация и в отделно текстово поле да се извежда "
    "съобщение дали релацията име и време е вярна, както и съпътстваща информация за "
    "съответния туристически обект.\n"
    "Съберете допълнително информация за представяните туристически обекти.\n");

// Renders the widget afresh into an image and reads one pixel, so a test sees the colour actually
// painted rather than what the palette claims.
QColor PixelOf(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

// Qt Test calls init before each slot, and the slots assume it leaves a window with both lists
// full, nothing selected and the task in the message box.
class TrevikaTest : public windowtest::WindowTest {
    Q_OBJECT

private slots:
    // Runs once before every slot: the Qt catalogue is what makes the context menu Bulgarian in
    // qtTextsAreBulgarian, and recording is what lets screenReaderHearsEachVerdict read the
    // notifications.
    void initTestCase();
    void init();

    void startsWithFullListsAndTheTask();
    void matchesTheWindowDefinition_data();
    void matchesTheWindowDefinition();
    void paintsItsColoursAndFont();
    void readableUnderADarkTheme();
    void judgesPairsClickedWithTheMouse_data();
    void judgesPairsClickedWithTheMouse();
    void oneSelectionAloneWritesNothing();
    void nextVerdictReplacesTheLast();
    void keyboardAloneCanPlay();
    void screenReaderCanPlay();
    void clearButtonRefillsAndEmpties();
    void wholeGameEmptiesBothLists();
    void longestSiteCanBeRead();
    void builtInListsHaveNoScrollBarBelow();
    void errorIsReportedAndEndsTheProgram_data();
    void errorIsReportedAndEndsTheProgram();
    void keepsTheScoreOfTheRound();
    void widestScoreFits();
    void screenReaderHearsEachVerdict();
    void qtTextsAreBulgarian();
    void refilledListsStartAtTheTop();

private:
    // Member 0 is the settlements list and member 1 the sites list, as the geometry rows name
    // them.
    [[nodiscard]] QListView* List1(int member) const { return m_window->List1(member); }
    // The box shows line breaks as "\n", so verdict texts from the engine are compared only after
    // their "\r\n" is replaced.
    [[nodiscard]] QString Text() const { return m_window->Text1(0)->toPlainText(); }
};

void TrevikaTest::initTestCase() {
    window::InstallQtCatalogue();
    RecordNotifications();
}

void TrevikaTest::init() {
    // Cleared before the base builds the window, so any notification posted at start-up would
    // still be counted and fail screenReaderHearsEachVerdict.
    Notifications().clear();
    windowtest::WindowTest::init();
    QVERIFY(m_window != nullptr);
}

void TrevikaTest::startsWithFullListsAndTheTask() {
    // Both lists start with sixty rows, sorted ascending, so the first and last settlements are
    // fixed.
    QCOMPARE(List1(0)->model()->rowCount(), 60);
    QCOMPARE(List1(1)->model()->rowCount(), 60);
    QCOMPARE(Item(List1(0), 0), QStringLiteral("Асеновград"));
    QCOMPARE(Item(List1(0), 59), QStringLiteral("Ямбол"));
    QCOMPARE(Item(List1(1), 0), QStringLiteral("Античен град \"Кабиле\""));
    QCOMPARE(SelectedRow(List1(0)), -1);
    QCOMPARE(SelectedRow(List1(1)), -1);
    QCOMPARE(Text(), kTask);
    // The engine's text has the same seven breaks as "\r\n".
    QCOMPARE(QString::fromStdString(m_window->Quiz().Text()).size(), 909);
    QCOMPARE(QString::fromStdString(m_window->Quiz().Text()).count(QStringLiteral("\r\n")), 7);
    // Focus starts in the message box, which is why a single Tab in keyboardAloneCanPlay lands on
    // the settlements list.
    QCOMPARE(QApplication::focusWidget(), m_window->Text1(0));
    const QList<QSize> iconSizes = m_window->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("https://trevika.example.org География - "
                                                     "селища, местности, туристически обекти"));
}

// Each row gives a child's object name, its exact geometry in window coordinates, and the caption
// or accessible name it must carry.
void TrevikaTest::matchesTheWindowDefinition_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("title") << "Label1_0" << QRect(64, 0, 361, 25)
                           << "География - национални туристически обекти";
    QTest::newRow("clear_button") << "Command1_0" << QRect(448, 0, 81, 25) << "Чисти";
    QTest::newRow("settlement_heading") << "Label1_1" << QRect(8, 32, 129, 25) << "Селище/местност";
    QTest::newRow("site_heading") << "Label1_2" << QRect(144, 32, 489, 25)
                                  << "Име на забележителност/туристически обект";
    QTest::newRow("settlements") << "List1_0" << QRect(8, 56, 129, 137) << "Селище/местност";
    QTest::newRow("sites") << "List1_1" << QRect(144, 56, 489, 137)
                           << "Име на забележителност/туристически обект";
    QTest::newRow("message_box") << "Text1_0" << QRect(8, 216, 625, 121) << "Съобщение";
}

// Captions for labels and the button; accessible names for the lists and the message box.
void TrevikaTest::matchesTheWindowDefinition() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    // The window size is checked in every row, so a resized window fails each of them.
    QCOMPARE(m_window->size(), QSize(641, 345));
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), geometry);
    // Labels must also refuse focus, so Tab skips them on its way between the lists and the
    // button.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
    } else {
        QCOMPARE(widget->accessibleName(), caption);
    }
}

void TrevikaTest::paintsItsColoursAndFont() {
    // Each point sits away from the text: the label's point is near its right end (x 355 of 361),
    // so the pixel is background.
    QCOMPARE(PixelOf(m_window.get(), {2, 2}), QColor(192, 192, 255));
    QCOMPARE(PixelOf(m_window->Label1(0), {355, 3}), QColor(255, 192, 128));
    QCOMPARE(PixelOf(m_window->Command1(0), {4, 4}), QColor(255, 128, 128));
    const QFontInfo font(m_window->List1(1)->font());
    // QFontInfo reports the font actually resolved, so a system without the first family passes on
    // its metric-compatible substitute.
    QVERIFY2(font.family() == QLatin1String("Times New Roman") ||
                 font.family() == QLatin1String("Liberation Serif"),
             qPrintable(font.family()));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(!font.bold() && !font.italic());
}

// WCAG's contrast ratio of two colours, from 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    // Linearises each sRGB channel and weights it; white gives luminance 1 and black 0, so black
    // on white is (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The strongest contrast between a widget's text and the background it was given, as drawn:
// the text's own colour is the pixel that stands out most; its smoothed edges stand out less.
double TextContrast(QWidget* widget, const QColor& background) {
    // Every pixel is compared with the given background; starting at 1 means a widget drawn
    // without text yields 1 and fails the 4.5 bar.
    const QImage image = widget->grab().toImage();
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, Contrast(image.pixelColor(x, y), background));
        }
    }
    return best;
}

// A dark desktop theme turns the platform's text light; on the window's light backgrounds the
// text must stay dark.
void TrevikaTest::readableUnderADarkTheme() {
    // Kept so the application's palette can be put back once the dark one has been tried.
    const QPalette light = QApplication::palette();
    QPalette dark(QColor(53, 53, 53));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    QApplication::setPalette(dark);
    // A window built here, after setPalette, rather than m_window, so it takes the dark palette
    // from its construction.
    Trevika window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Playing one right pair gives the score label text to measure; an empty label would have no
    // text pixels.
    QVERIFY(ClickItem(window.List1(0), QStringLiteral("Рабиша")));
    QVERIFY(ClickItem(window.List1(1), QStringLiteral("Пещера Магура")));
    // The same backgrounds paintsItsColoursAndFont reads from the painted window.
    const QColor label(255, 192, 128);
    const std::vector<std::pair<QWidget*, QColor>> texts{
        {window.Label1(0), label},
        {window.Label1(1), label},
        {window.Label1(2), label},
        {window.Command1(0), QColor(255, 128, 128)},
        {window.Score(), QColor(192, 192, 255)},
    };
    QStringList low;
    for (const auto& [widget, background] : texts) {
        const double contrast = TextContrast(widget, background);
        // 4.5:1 is the WCAG minimum for normal text; each failure is listed with its name and
        // ratio.
        if (contrast < 4.5) {
            low << QStringLiteral("%1 %2:1").arg(widget->objectName()).arg(contrast, 0, 'f', 1);
        }
    }
    // Restored before the check, because a failing QVERIFY2 returns at once and would leave the
    // dark palette for later slots.
    QApplication::setPalette(light);
    QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
}

// siteFirst sets which list is clicked first; verdict is the engine's text, with "\r\n" before the
// region line.
void TrevikaTest::judgesPairsClickedWithTheMouse_data() {
    QTest::addColumn<QString>("settlement");
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("siteFirst");
    QTest::addColumn<std::string>("verdict");
    // A right pair puts two spaces after the first word and adds the region; a wrong pair has
    // neither and ends in "\r\n".
    QTest::newRow("right_pair") << "Мелник"
                                << "Кордопулова къща" << false
                                << std::string("Вярно  селище Мелник забележителност Кордопулова "
                                               "къща\r\n област Благоевград");
    QTest::newRow("wrong_pair") << "Мелник"
                                << "Самуилова крепост" << false
                                << std::string("Грешно Мелник забележителност Самуилова "
                                               "крепост\r\n");
    QTest::newRow("site_first") << "Рабиша"
                                << "Пещера Магура" << true
                                << std::string("Вярно  селище Рабиша забележителност Пещера "
                                               "Магура\r\n област Видин");
    // The settlement's trailing space is kept, so the verdict shows two spaces before the next
    // word.
    QTest::newRow("trailing_space")
        << "Родопи "
        << "Природна забележителност „Чудните мостове“" << false
        << std::string("Вярно  селище Родопи  забележителност Природна забележителност "
                       "„Чудните мостове“\r\n област Смолян");
}

void TrevikaTest::judgesPairsClickedWithTheMouse() {
    QFETCH(QString, settlement);
    QFETCH(QString, site);
    QFETCH(bool, siteFirst);
    QFETCH(std::string, verdict);
    // The first click alone must leave the task text in place.
    QVERIFY(ClickItem(List1(siteFirst ? 1 : 0), siteFirst ? site : settlement));
    QCOMPARE(Text(), kTask);
    QVERIFY(ClickItem(List1(siteFirst ? 0 : 1), siteFirst ? settlement : site));
    QCOMPARE(m_window->Quiz().Text(), verdict);
    QCOMPARE(Text(),
             QString::fromStdString(verdict).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // After the second click both items are gone, 60 rows become 59, and neither list keeps a
    // selection.
    QCOMPARE(RowOf(List1(0), settlement), -1);
    QCOMPARE(RowOf(List1(1), site), -1);
    QCOMPARE(List1(0)->model()->rowCount(), 59);
    QCOMPARE(SelectedRow(List1(0)), -1);
    QCOMPARE(SelectedRow(List1(1)), -1);
}

// Two clicks in the same list only move the selection; the engine's index follows the view's
// selected row and nothing is removed.
void TrevikaTest::oneSelectionAloneWritesNothing() {
    QVERIFY(ClickItem(List1(0), QStringLiteral("Видин")));
    QVERIFY(ClickItem(List1(0), QStringLiteral("Враца")));
    QCOMPARE(Text(), kTask);
    QCOMPARE(Item(List1(0), SelectedRow(List1(0))), QStringLiteral("Враца"));
    QCOMPARE(m_window->Quiz().Settlements().ListIndex(), SelectedRow(List1(0)));
    QCOMPARE(List1(0)->model()->rowCount(), 60);
}

// The second verdict replaces the first rather than being appended to it.
void TrevikaTest::nextVerdictReplacesTheLast() {
    QVERIFY(ClickItem(List1(0), QStringLiteral("Мелник")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Самуилова крепост")));
    QVERIFY(ClickItem(List1(0), QStringLiteral("Ямбол")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Античен град \"Кабиле\"")));
    QCOMPARE(Text(), QStringLiteral("Вярно  селище Ямбол забележителност Античен град "
                                    "\"Кабиле\"\n област Ямбол"));
}

// Tab moves the current item into a list without selecting it; the arrow keys select.
void TrevikaTest::keyboardAloneCanPlay() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), List1(0));
    QTest::keyClick(List1(0), Qt::Key_Down);
    QCOMPARE(SelectedRow(List1(0)), 1);
    QTest::keyClick(List1(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), List1(1));
    QCOMPARE(Text(), kTask);
    QTest::keyClick(List1(1), Qt::Key_Down);
    QCOMPARE(Text(), QStringLiteral("Грешно Балчик забележителност Античен театър\n"));
    QCOMPARE(SelectedRow(List1(1)), -1);
    QTest::keyClick(List1(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->Command1(0));
    // Space presses the clear button: the text empties and the lists refill.
    QTest::keyClick(m_window->Command1(0), Qt::Key_Space);
    QCOMPARE(Text(), QString());
    QCOMPARE(List1(1)->model()->rowCount(), 60);
    // The menu button comes after the defined controls.
    QTest::keyClick(m_window->Command1(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->MenuButton());
    QTest::keyClick(m_window->MenuButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->Text1(0));
}

// Plays through the accessibility interface, toggling a cell as a screen reader would, and checks
// each list's accessible name and each cell's name on the way.
void TrevikaTest::screenReaderCanPlay() {
    const auto select = [](QListView* list, const QString& text) {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view != nullptr);
        QCOMPARE(view->text(QAccessible::Name), list->accessibleName());
        QAccessibleInterface* cell = view->child(RowOf(list, text));
        QVERIFY(cell != nullptr && cell->actionInterface() != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), text);
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    select(List1(1), QStringLiteral("Перперикон"));
    select(List1(0), QStringLiteral("Кърджали"));
    QCOMPARE(Text(), QStringLiteral("Вярно  селище Кърджали забележителност Перперикон\n"
                                    " област Кърджали"));
}

// Clearing a fresh window empties the text but keeps the full lists.
void TrevikaTest::clearButtonRefillsAndEmpties() {
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(Text(), QString());
    QCOMPARE(List1(0)->model()->rowCount(), 60);
    // A wrong pair removes both items; the next site click is a lone selection that clear must
    // reset in the view and the engine, and Melnik must come back.
    QVERIFY(ClickItem(List1(0), QStringLiteral("Мелник")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Самуилова крепост")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Перперикон")));
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(Text(), QString());
    QCOMPARE(List1(0)->model()->rowCount(), 60);
    QCOMPARE(List1(1)->model()->rowCount(), 60);
    QCOMPARE(SelectedRow(List1(1)), -1);
    QCOMPARE(m_window->Quiz().Sites().ListIndex(), -1);
    QVERIFY(RowOf(List1(0), QStringLiteral("Мелник")) >= 0);
}

// Plays every row of the site table in its order; each must be judged right, and afterwards both
// lists are empty.
void TrevikaTest::wholeGameEmptiesBothLists() {
    for (const quiz::SiteRow& row : quiz::kSiteTable) {
        const QString settlement =
            QString::fromUtf8(row.settlement.data(), static_cast<int>(row.settlement.size()));
        const QString site = QString::fromUtf8(row.site.data(), static_cast<int>(row.site.size()));
        QVERIFY(ClickItem(List1(0), settlement));
        QVERIFY(ClickItem(List1(1), site));
        QVERIFY2(Text().startsWith(QStringLiteral("Вярно ")), qPrintable(Text()));
    }
    QCOMPARE(List1(0)->model()->rowCount(), 0);
    QCOMPARE(List1(1)->model()->rowCount(), 0);
    // A click on an empty list changes nothing: the last verdict stays.
    QTest::mouseClick(List1(0)->viewport(), Qt::LeftButton, {}, {10, 10});
    QCOMPARE(Text(), QStringLiteral("Вярно  селище Ямбол забележителност Античен град "
                                    "\"Кабиле\"\n област Ямбол"));
    // Clear refills both lists to sixty after a finished game.
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(List1(0)->model()->rowCount(), 60);
    QCOMPARE(List1(1)->model()->rowCount(), 60);
}

// The longest site must either fit the viewport or be reachable by scrolling, and its tooltip
// carries the whole name.
void TrevikaTest::longestSiteCanBeRead() {
    QListView* list = List1(1);
    const QString longest =
        QStringLiteral("Музей на народните художествени занаяти и приложните изкуства");
    const int row = RowOf(list, longest);
    QVERIFY(row >= 0);
    const int needed = list->fontMetrics().horizontalAdvance(longest);
    QVERIFY2(needed < list->viewport()->width() || list->horizontalScrollBar()->maximum() > 0,
             qPrintable(QStringLiteral("%1 px in %2").arg(needed).arg(list->viewport()->width())));
    QCOMPARE(list->model()->index(row, 0).data(Qt::ToolTipRole).toString(), longest);
}

// As defined: "Велико Търново" with an item's margins is a little wider than its list, and is
// clipped rather than given a scroll bar that takes a row's room; its tooltip reads it whole.
void TrevikaTest::builtInListsHaveNoScrollBarBelow() {
    // Lets pending layout run before the scroll bars' visibility is read.
    QTest::qWait(50);
    for (int member = 0; member < 2; ++member) {
        QVERIFY(!List1(member)->horizontalScrollBar()->isVisible());
    }
    const QString wide = QStringLiteral("Велико Търново");
    QCOMPARE(List1(0)->model()->index(RowOf(List1(0), wide), 0).data(Qt::ToolTipRole).toString(),
             wide);
}

// Where an error escapes: an action on the engine, or a signal that reaches a flow from the
// event loop (here the map's round is asked about a province that is not there).
void TrevikaTest::errorIsReportedAndEndsTheProgram_data() {
    // fromTheMap chooses which way the error enters the event loop.
    QTest::addColumn<bool>("fromTheMap");
    QTest::addColumn<QString>("error");
    QTest::newRow("engine") << false << QStringLiteral("RemoveItem: index 7 is outside");
    QTest::newRow("map_round") << true << QStringLiteral("no such province: 99");
}

// Both failures are scheduled with a zero timer so they fire inside QApplication::exec below, not
// before it starts.
void TrevikaTest::errorIsReportedAndEndsTheProgram() {
    QFETCH(bool, fromTheMap);
    QFETCH(QString, error);
    QString title;
    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (fromTheMap) {
        m_window->Map()->StartRound();
        window::MapView* view = m_window->Map()->Window()->View();
        // Emitted as the view's signal, so the round meets province 99, which is not on the map.
        QTimer::singleShot(0, view, [view] { emit view->provinceChosen(99); });
    } else {
        QTimer::singleShot(0, m_window.get(), [this] {
            m_window->Run([] { throw std::out_of_range("RemoveItem: index 7 is outside"); });
        });
    }
    // The report is modal: read it and close it once it is up.
    QTimer reader;
    // The report is modal, so a 10 ms timer polls for it, records icon, title and both texts, then
    // stops and accepts it.
    connect(&reader, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            title = box->windowTitle();
            message = box->text() + QLatin1Char('|') + box->informativeText();
            reader.stop();
            box->accept();
        }
    });
    reader.start(10);
    // A guard: if the error never ends the loop, exec returns 99 after twenty seconds and the
    // comparison fails instead of hanging.
    QTimer::singleShot(20000, this, [] { QCoreApplication::exit(99); });
    // The error must end the event loop with EXIT_FAILURE.
    QCOMPARE(QApplication::exec(), EXIT_FAILURE);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(title, QApplication::applicationName());
    QCOMPARE(message, QStringLiteral("Тревика спря поради грешка.|") + error);
    // After the error the engine takes no more input: a click leaves its settlement index at -1.
    QVERIFY(ClickItem(List1(0), QStringLiteral("Мелник")));
    QCOMPARE(m_window->Quiz().Settlements().ListIndex(), -1);
}

// The counting itself is the engine's, played at random against the model.
void TrevikaTest::keepsTheScoreOfTheRound() {
    // At start the label is empty and its accessible name is the bare heading; it refuses focus
    // like the other labels.
    QLabel* score = m_window->Score();
    QCOMPARE(score->text(), QString());
    QCOMPARE(score->accessibleName(), QStringLiteral("Резултат"));
    QCOMPARE(score->focusPolicy(), Qt::NoFocus);
    QVERIFY(ClickItem(List1(0), QStringLiteral("Рабиша")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Пещера Магура")));
    // One right pair out of one played; the accessible name prefixes the same text.
    QCOMPARE(score->text(), QStringLiteral("Верни: 1 от 1"));
    QCOMPARE(score->accessibleName(), QStringLiteral("Резултат: Верни: 1 от 1"));
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    // Clear drops the score from the accessible name.
    QCOMPARE(score->accessibleName(), QStringLiteral("Резултат"));
}

void TrevikaTest::widestScoreFits() {
    const QLabel* score = m_window->Score();
    // x 529 is the button's 448 plus its width 81, and 529 + 112 reaches the window's width of
    // 641.
    QCOMPARE(score->geometry(), QRect(529, 0, 112, 25));
    QCOMPARE(QFontInfo(score->font()).pointSize(), 12);
    // Every right count from 0 to 60, each with and without the over flag, 122 texts, must fit the
    // label's contents.
    for (int right = 0; right <= 60; ++right) {
        for (const bool over : {false, true}) {
            const QString text = QString::fromStdString(quiz::ScoreText(right, 60, over));
            const int needed = score->fontMetrics().horizontalAdvance(text);
            QVERIFY2(needed <= score->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(needed)));
        }
    }
}

// Told once per check, with the verdict on one line; never at start-up or on clear.
void TrevikaTest::screenReaderHearsEachVerdict() {
    // Nothing at start-up, and nothing for a lone selection.
    QCOMPARE(Notifications(), QStringList());
    QVERIFY(ClickItem(List1(0), QStringLiteral("Мелник")));
    QCOMPARE(Notifications(), QStringList());
    // A right pair gives one notification, with the verdict's "\r\n" dropped so it reads as one
    // line; after a lone site click, Yambol makes a wrong pair.
    QVERIFY(ClickItem(List1(1), QStringLiteral("Кордопулова къща")));
    QVERIFY(ClickItem(List1(1), QStringLiteral("Самуилова крепост")));
    QVERIFY(ClickItem(List1(0), QStringLiteral("Ямбол")));
    // Focus stays on the list that was clicked, and the clear below adds no notification.
    QCOMPARE(QApplication::focusWidget(), List1(0));
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(Notifications(),
             QStringList({QStringLiteral("Вярно  селище Мелник забележителност Кордопулова къща "
                                         "област Благоевград"),
                          QStringLiteral("Грешно Ямбол забележителност Самуилова крепост")}));
    QCOMPARE(QAccessible::queryAccessibleInterface(m_window->Notification())->role(),
             QAccessible::Notification);
}

void TrevikaTest::qtTextsAreBulgarian() {
    QWidget* viewport = m_window->Text1(0)->viewport();
    // A context-menu event on the message box's viewport opens its menu; QTRY_VERIFY waits until
    // it is the active popup.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {20, 20},
                            viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QStringList actions;
    for (const QAction* action : menu->actions()) {
        // The shortcut text after the tab is dropped, and the '&' mnemonic before the first entry
        // is compared.
        actions << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    menu->close();
    // The box's own entries, in Bulgarian, then the window's.
    QCOMPARE(actions.value(0).remove(u'&'), QStringLiteral("Копиране"));
    // The box's standard entries come before the window's own entry.
    QVERIFY2(actions.contains(QStringLiteral("Избиране на всичко")) &&
                 actions.indexOf(QStringLiteral("Избиране на всичко")) <
                     actions.indexOf(QStringLiteral("Отвори таблица…")),
             qPrintable(actions.join(u'|')));
}

void TrevikaTest::refilledListsStartAtTheTop() {
    for (int member = 0; member < 2; ++member) {
        // Both lists start scrolled to the bottom; the sites list must still be scrolled after a
        // pair is played.
        List1(member)->scrollToBottom();
    }
    QVERIFY(ClickItem(List1(0), QStringLiteral("Ямбол")));
    QVERIFY(
        ClickItem(List1(1), QStringLiteral("Храм-паметник „Свети Александър Невски“ с криптата")));
    QVERIFY(List1(1)->verticalScrollBar()->value() > 0);
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    // Lets any deferred scrolling run before the positions are read.
    QCoreApplication::processEvents();
    for (int member = 0; member < 2; ++member) {
        QCOMPARE(List1(member)->verticalScrollBar()->value(), 0);
        // After clear each list shows row 0 at its top.
        QCOMPARE(List1(member)->indexAt({2, 2}).row(), 0);
    }
}

// Creates the application and runs each private slot in turn; the moc include supplies the
// Q_OBJECT code for a class declared in this file.
QTEST_MAIN(TrevikaTest)
#include "TrevikaTest.moc"
