// SPDX-License-Identifier: MIT
#include "class/Outbox.h"

#include "progress/ProgressStore.h"

namespace window {

// Outbox does not touch the database itself. Reads go through the store's Ask and writes through
// its Post, and each result comes back through the callback it is given.
Outbox::Outbox(ProgressStore& store, QObject* parent) : QObject(parent), m_store(store) {}

bool Outbox::Opened() const {
    return m_store.Opened();
}

void Outbox::Fetch(std::size_t count,
                   std::function<void(std::vector<progress::OutboxStatement>)> answer) {
    // At most count waiting statements come back.
    m_store.Ask([count](const progress::Store& store) { return store.WaitingStatements(count); },
                [answer = std::move(answer)](std::vector<progress::OutboxStatement> waiting) {
                    answer(std::move(waiting));
                });
}

void Outbox::MarkSent(std::vector<long long> rows, std::function<void(bool made)> done) {
    // The time is taken when MarkSent is called, not when the store gets to the write. The rows
    // are marked with when sending ended, however long the queue.
    m_store.Post([rows = std::move(rows), now = m_store.Now()](
                     progress::Store& store) { return store.MarkSent(rows, now); },
                 std::move(done));
}

void Outbox::MarkRefused(long long row, std::string answer, std::function<void(bool made)> done) {
    // The store's answer text is kept with the refused row, together with the time of the call.
    m_store.Post([row, answer = std::move(answer), now = m_store.Now()](
                     progress::Store& store) { return store.MarkRefused(row, answer, now); },
                 std::move(done));
}

void Outbox::Requeue(std::function<void(bool made)> done) {
    m_store.Post([](progress::Store& store) { return store.RequeueRefused(); }, std::move(done));
}

void Outbox::AskState(std::function<void(const progress::OutboxState&)> answer) {
    m_store.Ask([](const progress::Store& store) { return store.Outbox(); }, std::move(answer));
}

void Outbox::AskStatements(const QString& learner,
                           std::function<void(std::optional<std::vector<std::string>>)> answer) {
    m_store.Ask(
        [name = learner.toStdString()](const progress::Store& store) {
            // When the store is not reading, the answer is nullopt rather than an empty list. This
            // lets the caller tell an unreadable store apart from a learner with no statements.
            return store.Reading() ? std::optional(store.Statements(name)) : std::nullopt;
        },
        [answer = std::move(answer)](std::optional<std::vector<std::string>> all) {
            answer(std::move(all));
        });
}

} // namespace window
