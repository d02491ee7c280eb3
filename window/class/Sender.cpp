// SPDX-License-Identifier: MIT
#include "class/Sender.h"

#include "class/Outbox.h"

#include <QDateTime>
#include <Statements.h>
#include <string>
#include <vector>

namespace window {
namespace {

constexpr const char* kSending = "Изпраща към хранилището.";
constexpr const char* kAllSent = "Всичко е изпратено.";
// %1 is why the batch failed, %2 the wait in whole seconds from Seconds.
constexpr const char* kWaitingRetry = "Хранилището не прие изпращането (%1). Нов опит след %2 с.";
constexpr const char* kUnproven =
    "Отговорът не доказва, че хранилището е получило изявленията (%1): адресът или мрежата водят "
    "другаде. Всичко чака; нов опит след %2 с.";
constexpr const char* kRedirected = "HTTP %1, пренасочване към „%2“";
constexpr const char* kNotTheIds = "HTTP %1 без списъка на изпратените";
constexpr const char* kRefusedCredentials =
    "Хранилището не прие ключа и тайната (HTTP %1). Изпращането е спряно; проверете настройките "
    "в „Клас…“.";
constexpr const char* kWrongAddress =
    "На адреса „%1“ няма хранилище, което да приема изявления (HTTP %2). Изпращането е спряно; "
    "проверете адреса в „Клас…“.";
constexpr const char* kProxy =
    "Мрежата на училището иска вход в прокси сървъра си (HTTP 407). Изпращането е спряно; "
    "обърнете се към отговорника за компютрите.";
constexpr const char* kUntrusted =
    "Сертификатът на хранилището не е доверен (%1). Изпращането е спряно; ако училището има свой "
    "удостоверителен орган, посочете файла му в „Клас…“.";
constexpr const char* kNotMarked =
    "Изпратеното не може да се отбележи в напредъка на този компютър. Изпращането е спряно, за "
    "да не се изпраща отново; нищо не е загубено.";
constexpr const char* kNoAnswer = "хранилището не отговаря: %1";
constexpr const char* kReplyTooLong = "отговорът е по-дълъг от %1 KB";
constexpr const char* kHttpStatus = "HTTP %1";
// A refused statement's answer is kept up to this many bytes.
constexpr qsizetype kLongestAnswer = 4000;

// Rounds up, so the wait shown is never shorter than the real one: 1000 ms shows 1, 1001 ms shows
// 2, 0 ms shows 0.
QString Seconds(std::chrono::milliseconds wait) {
    return QString::number((wait.count() + 999) / 1000);
}

} // namespace

Sender::Sender(Outbox& outbox, ActionGuard& guard, QObject* parent)
    : QObject(parent), m_outbox(outbox), m_guard(guard) {
    m_wait.setSingleShot(true);
    // Single-shot, so each wait that ends gives one more Pump, through the guard like every
    // answer.
    connect(&m_wait, &QTimer::timeout, this, m_guard.Guarded([this] { Pump(); }));
}

Sender::~Sender() {
    AbortHttp(m_reply);
}

void Sender::Configure(const ClassConfig& config) {
    // A batch in flight is let go: its statements are not marked, and go again.
    m_active = false;
    m_wait.stop();
    AbortHttp(m_reply);
    m_reply = nullptr;
    m_config = config;
    // Configuring again is the only thing that clears a Stop.
    m_stopped = false;
    m_active = config.Configured() && config.Fault().isEmpty();
    // A fresh Sending holds no batch, so the next Pump reads the outbox again and the dropped
    // batch is sent anew.
    m_sending = statements::Sending();
    // The state names the settings' fault only when something is configured; with nothing
    // configured it is empty.
    SetState(config.Configured() && !m_active ? config.Fault() : QString());
    Pump();
}

void Sender::Wake() {
    // During a retry wait new statements change nothing: the wait runs out first, then Pump reads
    // them too.
    if (!m_wait.isActive()) {
        Pump();
    }
}

HttpRequest Sender::Request(const ClassConfig& config, const QUrl& url, QObject* owner) {
    HttpRequest request;
    request.owner = owner;
    request.url = url;
    // Key and secret joined by a colon, UTF-8, then base64: key "a" and secret "b" give "Basic
    // YTpi".
    request.authorization = "Basic " + (config.key + u':' + config.secret).toUtf8().toBase64();
    request.authority = config.authority;
    // The same size cap and timeout hold for the statements POST and for the "about" GET.
    request.longest = kLongestReply;
    request.timeoutMs = kTimeoutMs;
    return request;
}

void Sender::Pump() {
    // Not before the store is open: its opening waits for no one's network.
    if (!m_active || m_stopped || m_reply != nullptr || m_marking > 0 || m_wait.isActive() ||
        !m_outbox.Opened()) {
        return;
    }
    if (m_sending.Idle()) {
        // Read on the store's thread; sending goes on when they come.
        if (!m_fetching) {
            m_fetching = true;
            // Up to two batches are read at once; m_fetching keeps repeated Pumps from asking
            // again before Fetched clears it.
            m_outbox.Fetch(statements::Sending::kBatch * 2,
                           [this](std::vector<progress::OutboxStatement> waiting) {
                               Fetched(std::move(waiting));
                           });
        }
        return;
    }
    std::vector<std::string> batch;
    for (const statements::Waiting& waiting : m_sending.Batch()) {
        batch.push_back(waiting.statement);
    }
    HttpRequest request =
        Request(m_config, m_config.Endpoint().resolved(QUrl(QStringLiteral("statements"))), this);
    request.method = "POST";
    request.body = QByteArray::fromStdString(statements::JsonArray(batch));
    SetState(QString::fromUtf8(kSending));
    // A non-null m_reply holds back every other Pump until Answered clears it.
    m_reply = SendHttp(request, [this](const HttpAnswer& answer) {
        m_guard.Run([this, &answer] { Answered(answer); });
    });
}

void Sender::Fetched(std::vector<progress::OutboxStatement> waiting) {
    // Cleared before the checks, so a read answered after a Stop or new settings does not block
    // the next read.
    m_fetching = false;
    if (!m_active || m_stopped) {
        return;
    }
    std::vector<statements::Waiting> loaded;
    loaded.reserve(waiting.size());
    for (progress::OutboxStatement& statement : waiting) {
        loaded.push_back({statement.row, std::move(statement.id), std::move(statement.statement)});
    }
    m_sending.Load(loaded);
    // Nothing waiting: sending rests until Wake or Configure calls Pump again.
    if (m_sending.Idle()) {
        SetState(QString::fromUtf8(kAllSent));
        return;
    }
    Pump();
}

QString Sender::TooLongText() {
    // 1 << 20 bytes shifted by 10 gives 1024, so the text says 1024 KB.
    return QString::fromUtf8(kReplyTooLong).arg(kLongestReply >> 10);
}

QString Sender::Failure(const HttpAnswer& answer) {
    if (answer.tooLong) {
        return TooLongText();
    }
    return QString::fromUtf8(kNoAnswer).arg(answer.error);
}

void Sender::Answered(const HttpAnswer& answer) {
    // Cleared even for an answer that is dropped, so a later Pump is not held back.
    m_reply = nullptr;
    if (!m_active) {
        return;
    }
    // A body past its limit is no answer at all.
    const int status = answer.status;
    // Status 0 with an untrusted certificate stops at once, rather than retrying what would fail
    // the same way.
    if (status == 0 && answer.untrusted) {
        Stop(QString::fromUtf8(kUntrusted).arg(answer.error));
        return;
    }
    // Retry-After is read against the current time in milliseconds since the epoch, so both a
    // delay and a date can be turned into a wait.
    const auto retryAfter = statements::RetryAfter(answer.retryAfter.toStdString(),
                                                   QDateTime::currentMSecsSinceEpoch());
    using Fault = statements::Sending::Fault;
    const statements::Sending::Step step =
        m_sending.Answered(status, answer.body.toStdString(), retryAfter);
    if (!step.sent.empty()) {
        // Each mark is counted before it is asked, so Pump waits for every one of them; Marked
        // counts it down.
        ++m_marking;
        m_outbox.MarkSent(step.sent, [this](bool made) { Marked(made); });
    }
    if (step.rejected != 0) {
        ++m_marking;
        // Kept as the status, then the answer cut to its first kLongestAnswer characters: 400 with
        // body "bad" gives "HTTP 400: bad".
        const QString kept = QString::fromUtf8(kHttpStatus)
                                 .arg(status)
                                 .append(QStringLiteral(": "))
                                 .append(QString::fromStdString(step.answer).left(kLongestAnswer));
        m_outbox.MarkRefused(step.rejected, kept.toStdString(),
                             [this](bool made) { Marked(made); });
    }
    // Marks are asked before any Stop, so statements this answer proved sent are still marked.
    if (step.fault == Fault::kCredentials) {
        Stop(QString::fromUtf8(kRefusedCredentials).arg(status));
        return;
    }
    if (step.fault == Fault::kAddress) {
        // 407 is the network's proxy, told apart from an endpoint that is not a store.
        Stop(status == 407 ? QString::fromUtf8(kProxy)
                           : QString::fromUtf8(kWrongAddress)
                                 .arg(m_config.Endpoint().toDisplayString())
                                 .arg(status));
        return;
    }
    if (step.wait) {
        if (step.fault == Fault::kUnproven) {
            const QUrl& target = answer.redirect;
            // A 3xx shows where it leads, its target resolved against the endpoint, so a relative
            // Location reads as a full address.
            const QString why =
                status >= 300 && status < 400
                    ? QString::fromUtf8(kRedirected)
                          .arg(status)
                          .arg(m_config.Endpoint().resolved(target).toDisplayString())
                    : QString::fromUtf8(kNotTheIds).arg(status);
            SetState(QString::fromUtf8(kUnproven).arg(why, Seconds(*step.wait)));
        } else {
            const QString why =
                status == 0 ? Failure(answer) : QString::fromUtf8(kHttpStatus).arg(status);
            SetState(QString::fromUtf8(kWaitingRetry).arg(why, Seconds(*step.wait)));
        }
        m_wait.start(*step.wait);
        return;
    }
    // The next batch once this turn of the event loop is over and the marks are made.
    QMetaObject::invokeMethod(this, &Sender::Pump, Qt::QueuedConnection);
}

void Sender::Marked(bool made) {
    // One answer can ask two marks; Pump returns while any is out, so only the last Marked goes
    // on.
    --m_marking;
    if (!made) {
        // After a failed mark, a later successful Marked still calls Pump, but m_stopped holds it
        // back.
        Stop(QString::fromUtf8(kNotMarked));
        return;
    }
    Pump();
}

void Sender::Stop(const QString& why) {
    // Only the first fault is told; a second one neither changes the state nor emits refused
    // again.
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    m_wait.stop();
    SetState(why);
    emit refused(why);
}

void Sender::SetState(const QString& state) {
    // stateChanged is emitted only when the text really changes.
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
}

} // namespace window
