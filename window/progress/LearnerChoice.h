// SPDX-License-Identifier: MIT
// Who is learning: the learner chosen, remembered for the next start, and every learner the
// store knows.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace window {

class MessageSlot;
class ProgressStore;

// The learner is a name the learner chose: here, or on an earlier start (the store remembers
// it once open). Until one is known, progress is kept under the computer account's name, and
// no statement for the class is made: no statement leaves under a name nobody chose. Where the
// class wants the name chosen at each start (a computer room's shared account), one chosen
// on an earlier start names the progress but no statements.
class LearnerChoice final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongestName = 60;

    LearnerChoice(ProgressStore& store, MessageSlot& message, QObject* parent);

    // The learner as known now: chosen at this start, or the one chosen last time, once the
    // store has told it; else the computer account's name.
    [[nodiscard]] QString Current() const;
    // The name statements go under, or empty: chosen at this start, or, unless each start must
    // choose, the one chosen last time.
    [[nodiscard]] QString Named() const;
    // Whether this start has a chosen learner.
    [[nodiscard]] bool ChosenNow() const { return !m_chosenNow.isEmpty(); }
    void RequireChoiceEachStart(bool required) { m_eachStart = required; }
    [[nodiscard]] bool ChoiceEachStart() const { return m_eachStart; }

    // Remembered for the next start. False, telling why, for a name that is empty or longer
    // than kLongestName once trimmed.
    bool Choose(const QString& name);
    // Every learner the store knows, the current one among them unless not asked for, answered
    // on the event loop.
    void AskAll(std::function<void(const QStringList&)> answer, bool withCurrent = true);
    // The store has opened: the learner it chose last time.
    void Load();

    // The computer account's name.
    [[nodiscard]] static QString AccountName();

signals:
    void changed();
    // The store could not keep the choice: what to tell, before the store's own fault.
    void unremembered(const QString& told);

private:
    ProgressStore& m_store;
    MessageSlot& m_message;
    QString m_chosenNow;
    QString m_remembered;
    bool m_eachStart = false;
};

} // namespace window
