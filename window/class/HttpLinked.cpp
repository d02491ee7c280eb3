// SPDX-License-Identifier: MIT
// Where Qt is linked statically, Qt Network is in the program and an exchange calls it.
#include "class/Http.h"

#include <utility>

namespace window {

QObject* SendHttp(const HttpRequest& request, HttpAnswered answered) {
    return SendWithNetwork(request, std::move(answered));
}

} // namespace window
