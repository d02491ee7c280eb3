// SPDX-License-Identifier: MIT
// One exchange with the school's learning record store over HTTP. Qt Network makes it: on
// Linux in a module of its own (HttpModule.cpp), loaded at the first exchange, so that a
// computer that sends nothing never loads it and no computer loads it before its window is
// up; the Windows build links it in (HttpLinked.cpp). HttpExchange.cpp is the exchange itself.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace window {

struct HttpRequest {
    // Whose network carries the exchange: one is made for it, and ends with it.
    QObject* owner = nullptr;
    // "GET", or "POST" with a JSON body.
    QByteArray method = "GET";
    QUrl url;
    // The Authorization header's value: the key and the secret.
    QByteArray authorization;
    QByteArray body;
    // The school's own certificate authority, a PEM file; empty: the system's alone.
    QString authority;
    // The answer's body at most: one announced or growing past it is cut off, and no answer.
    qint64 longest = 0;
    // No answer within this is a fault.
    int timeoutMs = 30'000;
};

struct HttpAnswer {
    // The HTTP status; 0 where none came: no connection, a timeout, a body past its limit.
    int status = 0;
    QByteArray body;
    QByteArray retryAfter;
    // Where a redirect leads (its Location), as given.
    QUrl redirect;
    bool tooLong = false;
    // The TLS handshake failed: the store's certificate is not trusted.
    bool untrusted = false;
    // What went wrong, in the network's words; empty where nothing did.
    QString error;
};

using HttpAnswered = std::function<void(const HttpAnswer&)>;

// Sends the request, with the xAPI version header and following no redirect: a redirect's
// target would get the credentials, or a POST become a GET. The answer comes once, on the event
// loop, unless the exchange is aborted before. The exchange is a QObject, so that a QPointer
// sees it end.
QObject* SendHttp(const HttpRequest& request, HttpAnswered answered);
// Ends the exchange without an answer.
void AbortHttp(QObject* exchange);

// The exchange through Qt Network, wherever it is linked.
QObject* SendWithNetwork(const HttpRequest& request, HttpAnswered answered);
// The property that marks an exchange aborted, so that its end answers no one.
inline constexpr const char* kHttpAborted = "trevikaAborted";

} // namespace window
