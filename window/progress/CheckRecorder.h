// SPDX-License-Identifier: MIT
// Each check and each ended round written to the learner's store, with its statement for the
// class in the same write.
#pragma once

#include <QObject>
#include <QString>
#include <string>

namespace quiz {
class Quiz;
}

namespace window {

class LearnerChoice;
class ProgressStore;

// Hands each check (and, when the round is over, the round's ratings) to the store's thread,
// which writes it while the window goes on; a round is one registration, from its first check
// to its end. A statement is made only under a name the learner chose (LearnerChoice::Named).
class CheckRecorder final : public QObject {
    Q_OBJECT
public:
    CheckRecorder(const quiz::Quiz& quiz, ProgressStore& store, const LearnerChoice& learners,
                  QObject* parent);

    void PairChecked();
    // The school's address, for the learner's account in the statements made from now on.
    void SetSchool(const QString& school) { m_school = school; }

signals:
    // A check or a round and its statement have been written (or failed to be).
    void recorded();

private:
    [[nodiscard]] std::string RightOf(const std::string& left) const;

    const quiz::Quiz& m_quiz;
    ProgressStore& m_store;
    const LearnerChoice& m_learners;
    QString m_school;
    // The registration of the round in play, from its first check.
    std::string m_round;
};

} // namespace window
