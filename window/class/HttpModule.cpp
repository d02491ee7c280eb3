// SPDX-License-Identifier: MIT
// Qt Network as a module (app/ModuleLoader.h) loaded at the first exchange. Where it cannot be
// loaded, each exchange is answered, on the event loop, as one that found no network.
#include "app/ModuleLoader.h"
#include "class/Http.h"

#include <QCoreApplication>
#include <QVariant>
#include <utility>

namespace window {
namespace {

constexpr const char* kNoModule = "мрежата не е налична: %1";
using HttpFunction = QObject* (*)(const HttpRequest*, const HttpAnswered*);

} // namespace

QObject* SendHttp(const HttpRequest& request, HttpAnswered answered) {
    static HttpFunction send = nullptr;
    static QString fault;
    if (send == nullptr) {
        send = reinterpret_cast<HttpFunction>(
            ModuleFunction(TREVIKA_HTTP_MODULE, "TrevikaHttp", &fault));
    }
    if (send != nullptr) {
        return send(&request, &answered);
    }
    auto* failed = new QObject(request.owner);
    QMetaObject::invokeMethod(
        failed,
        [failed, answered = std::move(answered)] {
            failed->deleteLater();
            if (!failed->property(kHttpAborted).toBool()) {
                HttpAnswer answer;
                answer.error = QString::fromUtf8(kNoModule).arg(fault);
                answered(answer);
            }
        },
        Qt::QueuedConnection);
    return failed;
}

} // namespace window
