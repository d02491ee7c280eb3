// SPDX-License-Identifier: MIT
#include "progress/CheckRecorder.h"

#include "progress/LearnerChoice.h"
#include "progress/ProgressStore.h"
#include "tables/Headings.h"

#include <Learning.h>
#include <Quiz.h>
#include <Statements.h>
#include <Store.h>
#include <algorithm>

namespace window {

CheckRecorder::CheckRecorder(const quiz::Quiz& quiz, ProgressStore& store,
                             const LearnerChoice& learners, QObject* parent)
    : QObject(parent), m_quiz(quiz), m_store(store), m_learners(learners) {}

void CheckRecorder::PairChecked() {
    const quiz::CheckedPair check = m_quiz.LastCheck();
    // Whom the store chose last, where no one is known here yet: the store may be opening.
    const std::string named = m_learners.Named().toStdString();
    const bool eachStart = m_learners.ChoiceEachStart();
    const std::string account = LearnerChoice::AccountName().toStdString();
    // Resolved later on the store's thread, with copies of the values taken here. A name chosen
    // here counts as named. Otherwise the store's last chosen learner is used, named only when the
    // choice is not asked at each start. With neither, the account name is used and is never
    // named.
    const auto who = [named, eachStart, account](const progress::Store& store) {
        if (!named.empty()) {
            return std::pair(named, true);
        }
        const std::string chosen = store.ChosenLearner();
        return chosen.empty() ? std::pair(account, false) : std::pair(chosen, !eachStart);
    };
    const progress::TimeMs now = m_store.Now();
    // A new round registration starts on the quiz's first check, or on the first check after an
    // ended round cleared it.
    if (m_quiz.Checks() == 1 || m_round.empty()) {
        m_round = statements::NewUuid();
    }
    statements::Answer answer;
    answer.id = statements::NewUuid();
    answer.round = m_round;
    answer.learner.school = m_school.toStdString();
    answer.table = {progress::TableKey(m_quiz), Headings(m_quiz).first().toStdString()};
    answer.left = check.left;
    // For a wrong check the expected right text comes from RightOf, while chosen keeps the text
    // that was picked.
    answer.right = check.belong ? check.right : RightOf(check.left);
    answer.chosen = check.right;
    answer.success = check.belong;
    answer.time = now;
    const auto done = [this](bool) {
        emit recorded();
    };
    // The write is posted and the window goes on; done emits recorded for every post. A statement
    // goes in the same write only under a named learner, and otherwise an empty Outgoing is
    // passed.
    m_store.Post(
        [who, answer, check](progress::Store& store) mutable {
            const auto [name, named] = who(store);
            answer.learner.name = name;
            const progress::Outgoing statement =
                named ? progress::Outgoing{answer.id, statements::AnsweredStatement(answer)}
                      : progress::Outgoing{};
            return store.RecordCheck(name, answer.table.key, {check.left, check.right},
                                     check.belong, answer.time, statement);
        },
        done);
    // The completion is posted after the last check's own record.
    if (!m_quiz.RoundOver()) {
        return;
    }
    statements::Completion completion;
    completion.id = statements::NewUuid();
    completion.round = m_round;
    completion.learner.school = answer.learner.school;
    completion.table = answer.table;
    completion.right = m_quiz.RightPairs();
    completion.offered = static_cast<int>(m_quiz.OfferedRows().size());
    completion.time = now;
    // Cleared so that the next check opens a new registration.
    m_round.clear();
    m_store.Post(
        [who, completion, round = progress::RoundOf(m_quiz)](progress::Store& store) mutable {
            const auto [name, named] = who(store);
            completion.learner.name = name;
            const progress::Outgoing statement =
                named
                    ? progress::Outgoing{completion.id, statements::CompletedStatement(completion)}
                    : progress::Outgoing{};
            return store.RecordRound(name, completion.table.key, round.offered, round.matched,
                                     round.practice, completion.time, statement);
        },
        done);
}

std::string CheckRecorder::RightOf(const std::string& left) const {
    // The pair of the left text still open in the round, as the verdict judged it: the last
    // such one; a left text in no pair, the first pair's.
    const quiz::PairTable& table = m_quiz.Table();
    // The search runs from the end. For example, with the pairs (A,x), (B,y), (A,z), left A gives
    // z, an unknown C gives x, and an empty table gives an empty string.
    const auto last = std::find_if(table.pairs.rbegin(), table.pairs.rend(),
                                   [&left](const quiz::Pair& pair) { return pair.left == left; });
    if (last != table.pairs.rend()) {
        return last->right;
    }
    return table.pairs.empty() ? std::string() : table.pairs.front().right;
}

} // namespace window
