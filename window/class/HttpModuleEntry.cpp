// SPDX-License-Identifier: MIT
// What the program looks up in the module it loads to reach the learning record store.
#include "class/Http.h"

extern "C" Q_DECL_EXPORT QObject* TrevikaHttp(const window::HttpRequest* request,
                                              const window::HttpAnswered* answered) {
    return window::SendWithNetwork(*request, *answered);
}
