// SPDX-License-Identifier: MIT
// The exchange through Qt Network: the request with its headers, the answer bounded as it
// arrives, and what came back, handed over once.
#include "class/Http.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QVariant>

namespace window {
namespace {

// Marks a reply that Refuse cut off for length. AnswerOf reads it to set tooLong and leave the
// status at 0. It is separate from kHttpAborted, which stops the answer altogether.
constexpr const char* kTooLong = "trevikaTooLong";

// The owner's network, made at its first exchange; it ends with the owner.
QNetworkAccessManager& Network(QObject* owner) {
    // With no owner, the application object holds the network, so it lasts for the run. Searching
    // only direct children means each owner gets one manager, made on its first exchange and
    // reused after.
    QObject* parent = owner != nullptr ? owner : QCoreApplication::instance();
    auto* network =
        parent->findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    if (network == nullptr) {
        network = new QNetworkAccessManager(parent);
    }
    return *network;
}

void Refuse(QNetworkReply* reply) {
    reply->setProperty(kTooLong, true);
    reply->abort();
}

// Cuts the reply off once its body is announced, or grows, past the limit: nothing past it is
// kept.
void Limit(QNetworkReply* reply, qint64 limit) {
    // metaDataChanged fires when the headers arrive, so an announced length is refused before any
    // body is read. For example, with a limit of 1000, a Content-Length of 5000 aborts the reply.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        bool announced = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && length > limit) {
            Refuse(reply);
        }
    });
    // This catches answers that announce no length, or a wrong one, by counting what has actually
    // arrived. The isRunning check keeps a reply that is already aborted from being refused twice.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 received, qint64 /*total*/) {
                         if (received > limit && reply->isRunning()) {
                             Refuse(reply);
                         }
                     });
}

// The status stays 0 for a reply refused for length, even if its headers came. A status of 0 skips
// the body, Retry-After and redirect, so nothing read past the limit is handed on.
HttpAnswer AnswerOf(QNetworkReply* reply) {
    HttpAnswer answer;
    answer.tooLong = reply->property(kTooLong).toBool();
    answer.untrusted = reply->error() == QNetworkReply::SslHandshakeFailedError;
    if (reply->error() != QNetworkReply::NoError) {
        answer.error = reply->errorString();
    }
    if (!answer.tooLong) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    if (answer.status != 0) {
        answer.body = reply->readAll();
        answer.retryAfter = reply->rawHeader("Retry-After");
        answer.redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    }
    return answer;
}

} // namespace

QObject* SendWithNetwork(const HttpRequest& request, HttpAnswered answered) {
    QNetworkRequest sent(request.url);
    sent.setRawHeader("X-Experience-API-Version", "1.0.3");
    sent.setRawHeader("Authorization", request.authorization);
    sent.setTransferTimeout(request.timeoutMs);
    // With the manual policy, a 3xx answer finishes as it is, with its target in
    // RedirectionTargetAttribute, which AnswerOf passes back as redirect.
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    // The school's certificates are added to the default configuration, so the system's
    // authorities are still trusted. Without a TLS backend, the request goes out unchanged.
    if (!request.authority.isEmpty() && QSslSocket::supportsSsl()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(request.authority, QSsl::Pem);
        sent.setSslConfiguration(tls);
    }
    QNetworkAccessManager& network = Network(request.owner);
    QNetworkReply* reply = nullptr;
    if (request.method == "POST") {
        sent.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = network.post(sent, request.body);
    } else {
        reply = network.get(sent);
    }
    // Limit is connected right after the request is sent. The reply's signals come later from the
    // event loop, so the first header check is not missed.
    Limit(reply, request.longest);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, answered = std::move(answered)] {
                         // Deletion is deferred, so the reply stays valid while AnswerOf reads it.
                         // An exchange marked by AbortHttp still finishes and is deleted, but
                         // calls no one.
                         reply->deleteLater();
                         if (!reply->property(kHttpAborted).toBool()) {
                             answered(AnswerOf(reply));
                         }
                     });
    return reply;
}

} // namespace window
