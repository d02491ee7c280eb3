// SPDX-License-Identifier: MIT
// What the program looks up in the module it loads to reach the keyring.
#include "class/Keyring.h"

extern "C" Q_DECL_EXPORT void TrevikaKeyring(const window::KeyringRequest* request) {
    window::AskQtKeychain(*request);
}
