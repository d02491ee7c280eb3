// SPDX-License-Identifier: MIT
// QtKeychain as a module loaded when a secret is first asked for: beside the program in the
// build tree, or in the program's library folder where it is installed. Where it cannot be
// loaded, the keyring does not answer, and secrets last the program's run.
#include "class/Keyring.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMetaObject>

namespace window {
namespace {

using KeyringFunction = void (*)(const KeyringRequest*);

} // namespace

void AskKeyring(const KeyringRequest& request) {
    static KeyringFunction ask = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString& path :
             {folder + QStringLiteral("/" TREVIKA_KEYRING_MODULE),
              folder + QStringLiteral("/" TREVIKA_MODULE_DIR "/" TREVIKA_KEYRING_MODULE)}) {
            QLibrary library(path);
            ask = reinterpret_cast<KeyringFunction>(library.resolve("TrevikaKeyring"));
            if (ask != nullptr) {
                break;
            }
        }
    }
    if (ask == nullptr) {
        // Answered on the event loop all the same, as the keyring would.
        QMetaObject::invokeMethod(
            request.context, [done = request.done] { done(false, {}); }, Qt::QueuedConnection);
        return;
    }
    ask(&request);
}

} // namespace window
