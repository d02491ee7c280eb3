// SPDX-License-Identifier: MIT
// "Опитай връзката" in "Клас…": the store's "about", asked with the settings as entered.
#include "class/Sender.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace window {
namespace {

constexpr const char* kAboutFine = "Хранилището отговаря: xAPI %1.";
constexpr const char* kAboutStatus = "Хранилището отговори с HTTP %1.";
constexpr const char* kAboutRefused = "Хранилището не прие ключа и тайната (HTTP %1).";
constexpr const char* kAboutFailed = "Няма връзка с хранилището: %1.";
constexpr const char* kAuthorityUnread = "файлът на удостоверителния орган „%1“ не се чете";

// What came back from "about", in words.
QString Told(const HttpAnswer& answer) {
    const int status = answer.status;
    // Status 0 means no HTTP answer came: a reply cut off for its size is told as such, anything
    // else by its network error.
    if (status == 0) {
        return QString::fromUtf8(kAboutFailed)
            .arg(answer.tooLong ? Sender::TooLongText() : answer.error);
    }
    // 401 and 403 both mean the key and secret were refused.
    if (status == 401 || status == 403) {
        return QString::fromUtf8(kAboutRefused).arg(status);
    }
    if (status == 200) {
        // A body that is not JSON, or has no "version" array, gives an empty list;
        // {"version":["1.0.3","1.0.0"]} gives "1.0.3, 1.0.0".
        const QJsonArray versions = QJsonDocument::fromJson(answer.body)
                                        .object()
                                        .value(QStringLiteral("version"))
                                        .toArray();
        QStringList named;
        for (const auto& version : versions) {
            named << version.toString();
        }
        return QString::fromUtf8(kAboutFine).arg(named.join(QStringLiteral(", ")));
    }
    return QString::fromUtf8(kAboutStatus).arg(status);
}

} // namespace

void Sender::TryConnection(const ClassConfig& config, std::function<void(const QString&)> told) {
    // Faults in the settings are told without touching the network.
    if (const QString fault = config.Fault(); !fault.isEmpty()) {
        told(fault);
        return;
    }
    // A missing authority file is named here, rather than showing up as a vague TLS error from the
    // request.
    if (!config.authority.isEmpty() && !QFile::exists(config.authority)) {
        told(QString::fromUtf8(kAboutFailed)
                 .arg(QString::fromUtf8(kAuthorityUnread).arg(config.authority)));
        return;
    }
    const HttpRequest request =
        Request(config, config.Endpoint().resolved(QUrl(QStringLiteral("about"))), this);
    // The reply is not kept in m_reply, so Configure does not abort a trial still in flight.
    SendHttp(request, [this, told = std::move(told)](const HttpAnswer& answer) {
        m_guard.Run([&answer, &told] { told(Told(answer)); });
    });
}

} // namespace window
