// SPDX-License-Identifier: MIT
// The teacher's report: every learner's pairs of the table in play, as CSV.
#pragma once

#include <QObject>
#include <QString>

namespace quiz {
class Quiz;
}

namespace window {

class ActionGuard;
class MessageSlot;
class ProgressStore;

// Reads the lines from the store and writes them off the window's thread, telling a fault in
// the flow's message box; nothing is written from a store that cannot be read, which would
// say there was no progress.
class ProgressReport final : public QObject {
    Q_OBJECT
public:
    ProgressReport(const quiz::Quiz& quiz, ProgressStore& store, ActionGuard& guard,
                   MessageSlot& message, QObject* parent);

    void Save(const QString& path);

signals:
    // The report is written, or not (and why was told).
    void saved(bool written);

private:
    void Failed(const QString& path, const QString& why);

    const quiz::Quiz& m_quiz;
    ProgressStore& m_store;
    ActionGuard& m_guard;
    MessageSlot& m_message;
};

} // namespace window
