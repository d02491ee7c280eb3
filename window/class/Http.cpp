// SPDX-License-Identifier: MIT
#include "class/Http.h"

#include <QMetaObject>
#include <QVariant>

namespace window {

void AbortHttp(QObject* exchange) {
    if (exchange == nullptr) {
        return;
    }
    exchange->setProperty(kHttpAborted, true);
    // Qt Network's reply, by its slot: the window's side does not link Qt Network.
    if (exchange->metaObject()->indexOfSlot("abort()") >= 0) {
        QMetaObject::invokeMethod(exchange, "abort", Qt::DirectConnection);
    }
}

} // namespace window
