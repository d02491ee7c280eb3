// SPDX-License-Identifier: MIT
// The pairs due for review: the menu's entry and its count, the review's line of what is
// learned and its button, and the rows of a learner's review round or review sheet.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;

namespace quiz {
class Quiz;
}

namespace window {

class ActionGuard;
class LearnerChoice;
class ProgressStore;
class ReviewDialog;

// Every figure is asked of the store and shown when it comes: the menu opens at once and its
// count follows; the review opens and its line of learned pairs follows.
class DueReview final : public QObject {
    Q_OBJECT
public:
    // The hardest pairs that a learner's review adds to those due, as the progress window
    // shows them.
    static constexpr std::size_t kHardestPairs = 10;

    DueReview(const quiz::Quiz& quiz, ProgressStore& store, const LearnerChoice& learners,
              ActionGuard& guard, QObject* parent);

    // "Повторение за днес (N)", for the window's menu.
    [[nodiscard]] QAction* Action() const { return m_action; }
    // Asks for the count of the menu's entry.
    void Update();
    void ShowInReview(ReviewDialog* review);
    // Asks for the pairs due; a review round of them is asked for with dueReviewAsked.
    void Start();
    // The learner's pairs of the table in play that are due now, then the hardest of the rest,
    // as rows of the table.
    void AskReviewRows(const QString& learner,
                       std::function<void(const std::vector<std::size_t>&)> answer);

signals:
    void dueReviewAsked(const std::vector<std::size_t>& rows);

private:
    // The current learner's due rows of the table in play.
    void AskDue(std::function<void(const std::vector<std::size_t>&)> answer);

    const quiz::Quiz& m_quiz;
    ProgressStore& m_store;
    const LearnerChoice& m_learners;
    QAction* m_action;
};

} // namespace window
