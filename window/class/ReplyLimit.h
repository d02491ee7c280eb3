// SPDX-License-Identifier: MIT
// A server's answer bounded as it comes: never more than a limit kept in memory.
#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace window {

// Aborts the reply once its announced length or the bytes received pass the limit, so that a
// hostile or broken server cannot fill the memory; TooLong then tells why it ended.
void LimitReply(QNetworkReply* reply, qint64 limit);
[[nodiscard]] bool TooLong(const QNetworkReply* reply);

} // namespace window
