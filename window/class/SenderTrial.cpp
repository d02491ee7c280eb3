// SPDX-License-Identifier: MIT
// "Опитай връзката" in "Клас…": the store's "about", asked with the settings as entered.
#include "class/ReplyLimit.h"
#include "class/Sender.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace window {
namespace {

constexpr const char* kAboutFine = "Хранилището отговаря: xAPI %1.";
constexpr const char* kAboutStatus = "Хранилището отговори с HTTP %1.";
constexpr const char* kAboutRefused = "Хранилището не прие ключа и тайната (HTTP %1).";
constexpr const char* kAboutFailed = "Няма връзка с хранилището: %1.";
constexpr const char* kAuthorityUnread = "файлът на удостоверителния орган „%1“ не се чете";

} // namespace

void Sender::TryConnection(const ClassConfig& config, std::function<void(const QString&)> told) {
    if (const QString fault = config.Fault(); !fault.isEmpty()) {
        told(fault);
        return;
    }
    if (!config.authority.isEmpty() && !QFile::exists(config.authority)) {
        told(QString::fromUtf8(kAboutFailed)
                 .arg(QString::fromUtf8(kAuthorityUnread).arg(config.authority)));
        return;
    }
    QNetworkReply* reply =
        Network().get(Request(config, config.Endpoint().resolved(QUrl(QStringLiteral("about")))));
    LimitReply(reply, kLongestReply);
    connect(reply, &QNetworkReply::finished, this, m_guard.Guarded([reply, told = std::move(told)] {
        reply->deleteLater();
        const int status =
            TooLong(reply) ? 0 : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0) {
            told(QString::fromUtf8(kAboutFailed)
                     .arg(TooLong(reply) ? TooLongText() : reply->errorString()));
        } else if (status == 401 || status == 403) {
            told(QString::fromUtf8(kAboutRefused).arg(status));
        } else if (status == 200) {
            const QJsonArray versions = QJsonDocument::fromJson(reply->readAll())
                                            .object()
                                            .value(QStringLiteral("version"))
                                            .toArray();
            QStringList named;
            for (const auto& version : versions) {
                named << version.toString();
            }
            told(QString::fromUtf8(kAboutFine).arg(named.join(QStringLiteral(", "))));
        } else {
            told(QString::fromUtf8(kAboutStatus).arg(status));
        }
    }));
}

} // namespace window
