// SPDX-License-Identifier: MIT
#include "progress/DueReview.h"

#include "app/ActionGuard.h"
#include "progress/LearnerChoice.h"
#include "progress/ProgressStore.h"
#include "progress/ProgressWindow.h"
#include "review/ReviewDialog.h"

#include <Learning.h>
#include <QAction>
#include <QPointer>
#include <Quiz.h>
#include <Store.h>
#include <algorithm>

namespace window {
namespace {

using Pairs = std::map<progress::PairTexts, progress::PairRecord>;

} // namespace

DueReview::DueReview(const quiz::Quiz& quiz, ProgressStore& store, const LearnerChoice& learners,
                     ActionGuard& guard, QObject* parent)
    : QObject(parent), m_quiz(quiz), m_store(store), m_learners(learners),
      m_action(new QAction(QString::fromUtf8(kReviewDueCaption).arg(0), this)) {
    // The caption starts at a count of 0 and the action stays disabled until Update learns of due
    // pairs.
    m_action->setObjectName(QStringLiteral("ReviewDueAction"));
    m_action->setEnabled(false);
    connect(m_action, &QAction::triggered, this, guard.Guarded([this] { Start(); }));
}

// Asks the store for the current learner's pairs in this table. answer is called only if the same
// table is still open when the reply comes; the due rows are reckoned with the store's time at
// that moment.
void DueReview::AskDue(std::function<void(const std::vector<std::size_t>&)> answer) {
    const std::string learner = m_learners.Current().toStdString();
    const std::string key = progress::TableKey(m_quiz);
    m_store.Ask([learner, key](const progress::Store& store) { return store.Pairs(learner, key); },
                [this, key, answer = std::move(answer)](const Pairs& pairs) {
                    // Another table opened meanwhile: its own question follows.
                    if (progress::TableKey(m_quiz) == key) {
                        answer(progress::DueRows(m_quiz.Table(), pairs, m_store.Now()));
                    }
                });
}

void DueReview::Update() {
    AskDue([this](const std::vector<std::size_t>& rows) {
        const auto due = static_cast<int>(rows.size());
        // The caption shows the due count, and the action is enabled only when at least one row is
        // due.
        m_action->setText(QString::fromUtf8(kReviewDueCaption).arg(due));
        m_action->setEnabled(due > 0);
    });
}

void DueReview::ShowInReview(ReviewDialog* review) {
    const std::string learner = m_learners.Current().toStdString();
    const std::string key = progress::TableKey(m_quiz);
    m_store.Ask([learner, key](const progress::Store& store) { return store.Pairs(learner, key); },
                [this, key, review = QPointer<ReviewDialog>(review)](const Pairs& pairs) {
                    // The dialog is held through a QPointer, so one closed before the reply is
                    // skipped, as is a reply for a table no longer open.
                    if (review == nullptr || progress::TableKey(m_quiz) != key) {
                        return;
                    }
                    const quiz::PairTable& table = m_quiz.Table();
                    review->ShowProgress(
                        QString::fromUtf8(kLearnedLine)
                            .arg(progress::LearnedPairs(table, pairs))
                            .arg(table.pairs.size()),
                        static_cast<int>(progress::DueRows(table, pairs, m_store.Now()).size()));
                });
}

// The review is asked for only when rows are due. Update runs either way and refreshes the caption
// and the enabled state.
void DueReview::Start() {
    AskDue([this](const std::vector<std::size_t>& rows) {
        if (!rows.empty()) {
            emit dueReviewAsked(rows);
        }
        Update();
    });
}

// Uses the learner named here rather than the current one. The due rows come first, then each of
// up to kHardestPairs hardest pairs is added at the first row with the same texts that is not yet
// listed. For example, due {2,5} with hard pairs matching rows 5 and 1 gives {2,5,1}. A hard pair
// no longer in the table adds nothing.
void DueReview::AskReviewRows(const QString& learner,
                              std::function<void(const std::vector<std::size_t>&)> answer) {
    const std::string key = progress::TableKey(m_quiz);
    m_store.Ask([name = learner.toStdString(),
                 key](const progress::Store& store) { return store.Pairs(name, key); },
                [this, key, answer = std::move(answer)](const Pairs& pairs) {
                    // A reply for a table no longer open is dropped, and answer is never called
                    // for it.
                    if (progress::TableKey(m_quiz) != key) {
                        return;
                    }
                    const quiz::PairTable& table = m_quiz.Table();
                    std::vector<std::size_t> rows = progress::DueRows(table, pairs, m_store.Now());
                    for (const progress::HardPair& hard : progress::Hardest(pairs, kHardestPairs)) {
                        for (std::size_t row = 0; row < table.pairs.size(); ++row) {
                            const bool same = table.pairs[row].left == hard.texts.first &&
                                              table.pairs[row].right == hard.texts.second;
                            if (same && std::find(rows.begin(), rows.end(), row) == rows.end()) {
                                rows.push_back(row);
                                break;
                            }
                        }
                    }
                    answer(rows);
                });
}

} // namespace window
