// SPDX-License-Identifier: MIT
// Sends the outbox's statements to the school's learning record store, on the event loop.
#pragma once

#include "app/ActionGuard.h"
#include "class/ClassSettings.h"
#include "class/Http.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <Sending.h>
#include <Store.h>
#include <functional>

namespace window {

class Outbox;

// Takes the oldest waiting statements from the outbox, a batch at a time, and POSTs each batch
// to the LRS's statements resource, following no redirect. What the LRS proves it took is
// marked sent, and the next batch waits for that mark: a mark the store cannot make stops the
// sending rather than send the same again. Never blocks: each answer comes back on the event
// loop. A fault waits and tries again (statements::Sending says how long); refused credentials,
// a wrong address, an untrusted certificate or a store that cannot be written stop it until it
// is configured again, and say so once. With nothing configured it loads no network at all.
class Sender final : public QObject {
    Q_OBJECT
public:
    // No answer within this is a fault, to be tried again.
    static constexpr int kTimeoutMs = 30'000;
    // What an answer to a batch may be at most: the ids.
    static constexpr qint64 kLongestReply = 1 << 20;

    // Each answer and each wait that ends reaches the sending through the guard.
    Sender(Outbox& outbox, ActionGuard& guard, QObject* parent);
    ~Sender() override;

    // Starts with these settings, or stops where they name no store or a wrong one.
    void Configure(const ClassConfig& config);
    // New statements wait in the store.
    void Wake();
    // What sending does now, in Bulgarian; empty when nothing is configured.
    [[nodiscard]] QString State() const { return m_state; }
    [[nodiscard]] bool Stopped() const { return m_stopped; }

    // A GET of the LRS with the config's credentials and certificate authority, on the
    // network of owner.
    [[nodiscard]] static HttpRequest Request(const ClassConfig& config, const QUrl& url,
                                             QObject* owner);
    // Tries GET about, telling in Bulgarian what came back.
    void TryConnection(const ClassConfig& config, std::function<void(const QString&)> told);
    // What a failed answer means, in Bulgarian.
    [[nodiscard]] static QString Failure(const HttpAnswer& answer);
    // A reply cut off at kLongestReply, in words.
    [[nodiscard]] static QString TooLongText();

signals:
    void stateChanged();
    // Sending has stopped: the credentials, the address, the certificate, or the store.
    void refused(const QString& why);

private:
    void Pump();
    void Fetched(std::vector<progress::OutboxStatement> waiting);
    void Answered(const HttpAnswer& answer);
    void Marked(bool made);
    void Stop(const QString& why);
    void SetState(const QString& state);

    Outbox& m_outbox;
    ActionGuard& m_guard;
    ClassConfig m_config;
    bool m_active = false;
    bool m_stopped = false;
    bool m_fetching = false;
    // Marks handed to the store and not yet made.
    int m_marking = 0;
    QPointer<QObject> m_reply;
    QTimer m_wait;
    statements::Sending m_sending;
    QString m_state;
};

} // namespace window
