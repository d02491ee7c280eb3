// SPDX-License-Identifier: MIT
#include "class/Keyring.h"

namespace window {

Keyring::Keyring(QObject* parent) : QObject(parent) {}

void Keyring::Read(const char* name, std::function<void(const QString& value)> answer) {
    const QString key = QString::fromLatin1(name);
    // A secret kept for this run stands over the keyring's: none answered when it was written.
    if (m_run.contains(key)) {
        answer(m_run.value(key));
        return;
    }
    AskKeyring({KeyringRequest::Kind::kRead,
                key,
                {},
                this,
                [answer = std::move(answer)](bool ok, const QString& value) {
                    answer(ok ? value : QString());
                }});
}

void Keyring::Write(const char* name, const QString& value, std::function<void(bool kept)> done) {
    const QString key = QString::fromLatin1(name);
    // Read from here until the keyring has taken it, and for the run where it does not.
    m_run.insert(key, value);
    AskKeyring({KeyringRequest::Kind::kWrite, key, value, this,
                [this, key, value, done = std::move(done)](bool ok, const QString&) {
                    if (ok && m_run.value(key) == value) {
                        m_run.remove(key);
                    }
                    if (done) {
                        done(ok);
                    }
                }});
}

void Keyring::Forget(const char* name) {
    const QString key = QString::fromLatin1(name);
    m_run.remove(key);
    AskKeyring({KeyringRequest::Kind::kForget, key, {}, this, [](bool, const QString&) {
                }});
}

} // namespace window
