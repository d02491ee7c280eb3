// SPDX-License-Identifier: MIT
// The window's flows, wired to the engine and to each other: the lists' picks, "Чисти", the
// tables, the round's end, the menu and what it offers, and the learner's progress.
#include "class/ClassFlow.h"
#include "exchange/ExportMenu.h"
#include "map/MapFlow.h"
#include "printing/PaperMenu.h"
#include "progress/CheckRecorder.h"
#include "progress/DueReview.h"
#include "quiz/ContextMenu.h"
#include "quiz/PickListModel.h"
#include "quiz/PickListView.h"
#include "quiz/Trevika.h"
#include "quiz/WindowZoom.h"
#include "review/RoundEnd.h"
#include "speech/VerdictText.h"
#include "tables/TableMenu.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace window {

// Wires the two pick lists, the clear button and the text box to the engine, then builds the menus
// and connects their signals. UseProgress relies on m_menu, m_roundEnd and m_paper made here, so
// this must run first.
void Trevika::ConnectFlows() {
    // Member 0 joins the first list and model to the engine's settlements, member 1 to its sites.
    for (int member = 0; member < 2; ++member) {
        auto* list = static_cast<PickListView*>(m_list1.at(member));
        quiz::PickList& pickList = member == 0 ? m_quiz.Settlements() : m_quiz.Sites();
        // A pick first sets that list's index in the engine, then lets the engine act on the
        // click, all inside Run.
        connect(list, &PickListView::picked, this, [this, &pickList](int index) {
            Run([this, &pickList, index] {
                pickList.SetListIndex(index);
                m_quiz.ListClick();
            });
        });
        // The model reports index changes back to its view, so a change the engine makes is shown
        // in the list as well.
        connect(m_models.at(member).get(), &PickListModel::listIndexChanged, list,
                &PickListView::ShowListIndex);
    }
    connect(m_command1[0], &QPushButton::clicked, this,
            [this] { Run([this] { m_quiz.ClearClick(); }); });
    // The engine calls these observers on later changes; the text is also set once just below, so
    // the box is filled from the start.
    m_quiz.SetTextObserver([this] { m_text1[0]->setPlainText(ShownText(m_quiz.Text())); });
    m_quiz.SetScoreObserver([this] { ShowScore(); });
    m_quiz.SetPairCheckedObserver([this] { PairChecked(); });
    m_text1[0]->setPlainText(ShownText(m_quiz.Text()));

    // A table read from a file goes to UseTable; the built-in choice is passed on as nullptr.
    m_tables = new TableMenu(this, m_quiz, m_guard);
    connect(m_tables, &TableMenu::tableChosen, this, &Trevika::UseTable);
    connect(m_tables, &TableMenu::builtInChosen, this, [this] { UseTable(nullptr); });
    m_roundEnd = new RoundEnd(this, m_quiz);
    connect(this, &Trevika::pairChecked, m_roundEnd, &RoundEnd::PairChecked);
    // After the engine sets up practice of the missed pairs, focus goes back to the first list so
    // the keyboard can carry on.
    connect(m_roundEnd, &RoundEnd::practiceAsked, this, [this] {
        Run([this] {
            m_quiz.PracticeMissed();
            m_list1[0]->setFocus(Qt::OtherFocusReason);
        });
    });
    connect(m_roundEnd, &RoundEnd::newRoundAsked, this,
            [this] { Run([this] { m_quiz.ClearClick(); }); });
    m_menu = new ContextMenu(this);
    m_export = new ExportMenu(this, m_quiz, m_guard);
    // The lambda reads m_map only when it is called, and m_map is made further down, so the paper
    // menu must not ask for provinces before then.
    m_paper = new PaperMenu(this, m_quiz, m_guard,
                            [this]() -> const map::ProvinceMap& { return m_map->Provinces(); });
    // The menu lists tables, export, paper, zoom and map in that order; UseProgress appends the
    // class's and the learner's entries after these.
    m_menu->AddActions(m_tables->Actions() << m_export->Action() << m_paper->Actions());
    m_zoom = new WindowZoom(this);
    m_menu->AddActions(m_zoom->Actions());
    m_map = new MapFlow(this, m_quiz, m_guard);
    m_menu->AddActions(m_map->Actions());
    connect(m_roundEnd, &RoundEnd::reviewOpening, m_map, &MapFlow::ReviewOpening);
    m_menu->ExtendMenuOf(m_text1[0]);
    // Tab moves from the clear button to the menu's button.
    setTabOrder(m_command1[0], m_menu->Button());
    connect(m_zoom, &WindowZoom::scaleChanged, this, &Trevika::SetScale);
    // Laid out last, once every widget and menu above exists.
    LayOut();
}

// Needs ConnectFlows to have run: it adds to m_menu and connects to m_roundEnd.
void Trevika::UseProgress(const QString& file, Progress::Clock clock) {
    m_progress = new Progress(this, m_quiz, m_guard, file, std::move(clock));
    m_paper->UseProgress(m_progress);
    // The class's entries before the learner's own: "Напредък…" stays the menu's last.
    m_class = new ClassFlow(this, *m_progress, m_guard);
    m_menu->AddActions(m_class->Actions());
    m_menu->AddActions(m_progress->Actions());
    DueReview* due = &m_progress->Due();
    // The due review is refreshed each time the menu opens, so its entry reflects the current
    // state.
    connect(m_menu, &ContextMenu::opening, due, &DueReview::Update);
    connect(m_roundEnd, &RoundEnd::reviewOpening, due, &DueReview::ShowInReview);
    connect(m_roundEnd, &RoundEnd::dueReviewAsked, due, &DueReview::Start);
    connect(m_progress, &Progress::dueReviewAsked, this,
            [this](const std::vector<std::size_t>& rows) {
                // The rows are practised in the engine, and focus returns to the first list, as
                // for practising missed pairs.
                Run([this, &rows] {
                    m_quiz.PracticeRows(rows);
                    m_list1[0]->setFocus(Qt::OtherFocusReason);
                });
            });
}

void Trevika::contextMenuEvent(QContextMenuEvent* event) {
    m_menu->Exec(event->globalPos());
}

} // namespace window
