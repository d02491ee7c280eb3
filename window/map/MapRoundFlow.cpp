// SPDX-License-Identifier: MIT
#include "map/MapRoundFlow.h"

#include "app/ActionGuard.h"
#include "map/MapFlow.h"
#include "map/MapView.h"
#include "map/MapWindow.h"
#include "review/ReviewDialog.h"
#include "speech/VerdictNotification.h"

#include <QLabel>
#include <QRandomGenerator>

namespace window {

// Parented to the map flow, so it is destroyed with it; the guard it keeps by reference must
// outlive it.
MapRoundFlow::MapRoundFlow(MapFlow& map, ActionGuard& guard)
    : QObject(&map), m_map(map), m_guard(guard) {}

ReviewDialog* MapRoundFlow::Review() const {
    return m_review;
}

// A full round: the built-in questions for the map's provinces, shuffled with a fresh random seed,
// not marked as practice.
void MapRoundFlow::StartRound() {
    StartRound(map::Shuffled(map::BuiltInQuestions(m_map.Provinces()),
                             QRandomGenerator::global()->generate()),
               false);
}

// The map window is opened before any of its widgets are touched. emplace replaces any earlier
// round, and the view, legend and verdict line are cleared, so nothing of a former round stays on
// screen. The first question is both shown and spoken.
void MapRoundFlow::StartRound(std::vector<map::MapQuestion> questions, bool practice) {
    m_map.Open();
    MapWindow* window = m_map.Window();
    m_round.emplace(m_map.Provinces(), std::move(questions), practice);
    window->View()->Clear();
    window->Legend()->hide();
    window->Line()->clear();
    window->Question()->setText(QString::fromStdString(m_round->QuestionText()));
    window->Question()->show();
    ShowRoundScore();
    window->View()->setFocus(Qt::OtherFocusReason);
    m_map.Say(window->Question()->text());
}

void MapRoundFlow::Answer(int province) {
    MapWindow* window = m_map.Window();
    // With no round, or after its last question, a click on a province answers nothing.
    if (!m_round || m_round->Over()) {
        return;
    }
    map::MapRound& round = *m_round;
    // The current question's province and settlement are read before Answer, because QuestionText
    // afterwards gives the next question.
    const int right = round.Current().province;
    const std::string settlement = round.Current().settlement;
    const QString verdict = QString::fromStdString(round.Answer(province));
    MapView* view = window->View();
    view->Clear();
    // A wrong province is filled as wrong, and the right one is always filled as right. A pin is
    // added only where the settlement has a known position.
    if (province != right) {
        view->Fill(province, MapView::kWrong);
    }
    view->Fill(right, MapView::kRight);
    if (const auto at = m_map.Provinces().Pin(settlement)) {
        view->AddPin(*at, MapView::kRight);
    }
    window->Line()->setText(verdict);
    ShowRoundScore();
    const QString next = QString::fromStdString(round.QuestionText());
    window->Question()->setText(next);
    // At the end the next question's text is empty, so only the verdict is spoken; otherwise the
    // verdict and the next question are spoken together.
    m_map.Say(next.isEmpty() ? verdict : verdict + QLatin1Char(' ') + next);
    if (!round.Over()) {
        return;
    }
    QStringList missed;
    for (const std::string& line : round.MissedLines()) {
        missed << QString::fromStdString(line);
    }
    m_review = new ReviewDialog(QString::fromStdString(round.ScoreText()), missed, window);
    m_review->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog's result picks the next step, run through the guard. Practise takes the finished
    // round's missed questions, reshuffled, before StartRound replaces that round, and starts them
    // as practice. New round starts a full round. Any other result ends the round.
    connect(m_review, &QDialog::finished, this, [this](int result) {
        m_guard.Run([this, result] {
            if (result == ReviewDialog::kPractise && m_round) {
                StartRound(map::Shuffled(m_round->Missed(), QRandomGenerator::global()->generate()),
                           true);
            } else if (result == ReviewDialog::kNewRound) {
                StartRound();
            } else {
                EndRound();
            }
        });
    });
    m_review->open();
    AnnounceOpening(m_review, m_review->Score()->text());
}

// Drops the round and hides the question and score; the last fills and the verdict line stay.
void MapRoundFlow::EndRound() {
    MapWindow* window = m_map.Window();
    m_round.reset();
    window->Question()->hide();
    window->Score()->hide();
}

// The score label is hidden whenever its text is empty, and it is always empty with no round.
void MapRoundFlow::ShowRoundScore() {
    MapWindow* window = m_map.Window();
    window->Score()->setText(m_round ? QString::fromStdString(m_round->ScoreText()) : QString());
    window->Score()->setVisible(!window->Score()->text().isEmpty());
}

} // namespace window
