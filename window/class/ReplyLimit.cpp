// SPDX-License-Identifier: MIT
#include "class/ReplyLimit.h"

#include <QNetworkReply>

namespace window {
namespace {

// The property under which a reply cut off for its size is flagged; TooLong reads the same name
// back.
constexpr const char* kTooLong = "trevikaTooLong";

// The flag is set before the abort, so whatever the abort ends can already ask TooLong why.
void Refuse(QNetworkReply* reply) {
    reply->setProperty(kTooLong, true);
    reply->abort();
}

} // namespace

void LimitReply(QNetworkReply* reply, qint64 limit) {
    // Checked as soon as the headers arrive: with a limit of 1 MB, an announced 2 MB is aborted
    // before any body is read. A missing or unreadable length leaves the byte count below to stop
    // it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        bool announced = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && length > limit) {
            Refuse(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 received, qint64 /*total*/) {
                         // isRunning keeps progress that still comes after the abort from refusing
                         // the reply a second time.
                         if (received > limit && reply->isRunning()) {
                             Refuse(reply);
                         }
                     });
}

bool TooLong(const QNetworkReply* reply) {
    return reply->property(kTooLong).toBool();
}

} // namespace window
