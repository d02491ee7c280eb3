// SPDX-License-Identifier: MIT
// Secrets kept in the system's keyring: Secret Service on Linux, Credential Manager on Windows.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace window {

// One question to the keyring, answered on the event loop of the context's thread.
struct KeyringRequest {
    enum class Kind { kRead, kWrite, kForget };
    Kind kind = Kind::kRead;
    QString key;
    QString value; // what to write
    QObject* context = nullptr;
    // ok: the keyring answered (a read of nothing kept answers with an empty value).
    std::function<void(bool ok, const QString& value)> done;
};

// The keyring itself: on Linux QtKeychain (KeyringJobs.cpp) in a module of its own
// (KeyringModule.cpp), loaded when a secret is first asked for, so that starting the program
// never loads it or the desktop's keyring libraries; on Windows the Credential Manager
// (KeyringWindows.cpp).
void AskKeyring(const KeyringRequest& request);
void AskQtKeychain(const KeyringRequest& request);

// The program's secrets: kept in the keyring where one answers, else for the program's run
// alone, never in a settings file.
class Keyring final : public QObject {
    Q_OBJECT
public:
    // The names the secrets are kept under, in the keyring's service "Trevika".
    static constexpr const char* kSending = "class-sending-secret";
    static constexpr const char* kTeacher = "class-teacher-key";

    explicit Keyring(QObject* parent);

    // The secret, or empty where none is kept.
    void Read(const char* name, std::function<void(const QString& value)> answer);
    // kept: in the keyring, rather than for this run alone.
    void Write(const char* name, const QString& value, std::function<void(bool kept)> done = {});
    void Forget(const char* name);

private:
    QHash<QString, QString> m_run;
};

} // namespace window
