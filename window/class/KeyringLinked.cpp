// SPDX-License-Identifier: MIT
// Where Qt is linked statically, QtKeychain is in the program and the keyring calls it.
#include "class/Keyring.h"

namespace window {

void AskKeyring(const KeyringRequest& request) {
    AskQtKeychain(request);
}

} // namespace window
