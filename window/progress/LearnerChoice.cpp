// SPDX-License-Identifier: MIT
#include "progress/LearnerChoice.h"

#include "app/MessageSlot.h"
#include "progress/ProgressStore.h"

#include <Store.h>

namespace window {
namespace {

// %1 takes kLongestName, so the message states the limit that Choose actually checks.
constexpr const char* kBadName = "Името на ученика трябва да е от 1 до %1 знака.";
constexpr const char* kNotRemembered = "Ученикът „%1“ няма да бъде запомнен за следващото "
                                       "пускане.";

} // namespace

LearnerChoice::LearnerChoice(ProgressStore& store, MessageSlot& message, QObject* parent)
    : QObject(parent), m_store(store), m_message(message) {}

// USER is read first, and USERNAME only when USER is unset. If the result is still empty, the
// fixed fallback name is used, so Current() never returns an empty name.
QString LearnerChoice::AccountName() {
    QString name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return name.isEmpty() ? QStringLiteral("ученик") : name;
}

QString LearnerChoice::Current() const {
    if (!m_chosenNow.isEmpty()) {
        return m_chosenNow;
    }
    return m_remembered.isEmpty() ? AccountName() : m_remembered;
}

// With no choice made this start, the remembered name is used only when each start need not
// choose. Otherwise m_chosenNow is returned, which is empty here, so no statement is named.
QString LearnerChoice::Named() const {
    return m_chosenNow.isEmpty() && !m_eachStart ? m_remembered : m_chosenNow;
}

bool LearnerChoice::Choose(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kLongestName) {
        m_message.Tell(QString::fromUtf8(kBadName).arg(kLongestName));
        return false;
    }
    // Set before the store answers, and followed by changed(), so Current() gives the new name at
    // once. The store's answer matters only when it could not keep the choice.
    m_chosenNow = trimmed;
    m_store.Post([learner = trimmed.toStdString()](
                     progress::Store& store) { return store.ChooseLearner(learner); },
                 [this, trimmed](bool made) {
                     if (made) {
                         return;
                     }
                     emit unremembered(QString::fromUtf8(kNotRemembered).arg(trimmed));
                 });
    emit changed();
    return true;
}

void LearnerChoice::AskAll(std::function<void(const QStringList&)> answer, bool withCurrent) {
    m_store.Ask(
        [](const progress::Store& store) { return store.Learners(); },
        [this, withCurrent, answer = std::move(answer)](const std::vector<std::string>& all) {
            QStringList names;
            for (const std::string& name : all) {
                names << QString::fromStdString(name);
            }
            // Prepending the current learner lists a name the store has not recorded yet, such as
            // the account fallback. contains() keeps it from appearing twice.
            if (withCurrent && !names.contains(Current())) {
                names.prepend(Current());
            }
            answer(names);
        });
}

void LearnerChoice::Load() {
    m_store.Ask([](const progress::Store& store) { return store.ChosenLearner(); },
                [this](const std::string& chosen) {
                    // An empty answer leaves m_remembered empty, so Current() stays on the account
                    // name.
                    m_remembered = QString::fromStdString(chosen);
                    emit changed();
                });
}

} // namespace window
