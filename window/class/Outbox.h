// SPDX-License-Identifier: MIT
// The class's side of the learner's store: the statements waiting, sent, refused.
#pragma once

#include <QObject>
#include <QString>
#include <Store.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace window {

class ProgressStore;

// Every read is asked, and answered on the event loop; every mark is a write, in order with
// the checks, its success told back, so that sending never goes on past a mark not made.
class Outbox final : public QObject {
    Q_OBJECT
public:
    Outbox(ProgressStore& store, QObject* parent);

    [[nodiscard]] bool Opened() const;
    // The oldest statements waiting to be sent, at most count.
    void Fetch(std::size_t count,
               std::function<void(std::vector<progress::OutboxStatement>)> answer);
    void MarkSent(std::vector<long long> rows, std::function<void(bool made)> done);
    void MarkRefused(long long row, std::string answer, std::function<void(bool made)> done);
    // Puts the refused statements back in line.
    void Requeue(std::function<void(bool made)> done);
    void AskState(std::function<void(const progress::OutboxState&)> answer);
    // Every statement of the learner, or of every learner for an empty name, oldest first;
    // none where the store cannot be read.
    void AskStatements(const QString& learner,
                       std::function<void(std::optional<std::vector<std::string>>)> answer);

private:
    ProgressStore& m_store;
};

} // namespace window
