// SPDX-License-Identifier: MIT
// QtKeychain as a module (app/ModuleLoader.h) loaded when a secret is first asked for. Where it
// cannot be loaded, the keyring does not answer, and secrets last the program's run.
#include "app/ModuleLoader.h"
#include "class/Keyring.h"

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
        ask = reinterpret_cast<KeyringFunction>(
            ModuleFunction(TREVIKA_KEYRING_MODULE, "TrevikaKeyring"));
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
