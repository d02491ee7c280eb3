// SPDX-License-Identifier: MIT
// The keyring's questions as QtKeychain's jobs.
#include "class/Keyring.h"

#include <qt6keychain/keychain.h>

namespace window {
namespace {

constexpr const char* kService = "Trevika";

} // namespace

void AskQtKeychain(const KeyringRequest& request) {
    const QString service = QString::fromLatin1(kService);
    QKeychain::Job* job = nullptr;
    if (request.kind == KeyringRequest::Kind::kRead) {
        job = new QKeychain::ReadPasswordJob(service);
    } else if (request.kind == KeyringRequest::Kind::kWrite) {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setTextData(request.value);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(service);
    }
    // Never a file of QtKeychain's own in the secret's place. The job is nobody's child: the
    // keyring may answer after whoever asked is gone (libsecret calls the job back when its
    // D-Bus call returns), and the job deletes itself once it has; the answer reaches only a
    // context still alive.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(request.key);
    QObject::connect(job, &QKeychain::Job::finished, request.context,
                     [done = request.done](QKeychain::Job* finished) {
                         const bool missing = finished->error() == QKeychain::EntryNotFound;
                         const bool ok = finished->error() == QKeychain::NoError || missing;
                         const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
                         done(ok, read != nullptr && !missing ? read->textData() : QString());
                     });
    job->start();
}

} // namespace window
