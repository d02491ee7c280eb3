// SPDX-License-Identifier: MIT
// The keyring on Windows: the user's Credential Manager, a generic credential per secret
// ("Trevika/NAME"), kept for this user on this computer.
#include "class/Keyring.h"

#include <QMetaObject>
#include <string>
// clang-format off
#include <windows.h>
#include <wincred.h>
// clang-format on

namespace window {

void AskKeyring(const KeyringRequest& request) {
    const std::wstring target = L"Trevika/" + request.key.toStdWString();
    bool ok = false;
    QString value;
    if (request.kind == KeyringRequest::Kind::kRead) {
        PCREDENTIALW credential = nullptr;
        if (CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential) != FALSE) {
            value = QString::fromUtf8(reinterpret_cast<const char*>(credential->CredentialBlob),
                                      static_cast<qsizetype>(credential->CredentialBlobSize));
            CredFree(credential);
            ok = true;
        } else {
            ok = GetLastError() == ERROR_NOT_FOUND;
        }
    } else if (request.kind == KeyringRequest::Kind::kWrite) {
        QByteArray blob = request.value.toUtf8();
        std::wstring name = target;
        CREDENTIALW credential{};
        credential.Type = CRED_TYPE_GENERIC;
        credential.TargetName = name.data();
        credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
        credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
        credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
        ok = CredWriteW(&credential, 0) != FALSE;
    } else {
        ok = CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0) != FALSE ||
             GetLastError() == ERROR_NOT_FOUND;
    }
    // Answered on the event loop, as the other platforms' keyrings answer.
    QMetaObject::invokeMethod(
        request.context, [done = request.done, ok, value] { done(ok, value); },
        Qt::QueuedConnection);
}

} // namespace window
