// SPDX-License-Identifier: MIT
#include "progress/ProgressStore.h"

#include "app/ActionGuard.h"

#include <QDir>
#include <filesystem>

namespace window {

ProgressStore::ProgressStore(QString file, Clock clock, ActionGuard& guard, QObject* parent)
    : QObject(parent), m_file(std::move(file)), m_clock(std::move(clock)), m_guard(guard) {}

ProgressStore::~ProgressStore() {
    // Before the object goes: the recorder's thread may still hand news to it until it ends.
    m_recorder.reset();
}

void ProgressStore::Open() {
    if (m_recorder) {
        return;
    }
    const std::filesystem::path path(QDir::toNativeSeparators(m_file).toStdU16String());
    m_recorder = std::make_unique<progress::Recorder>(path, m_clock(), [this] {
        // The first news is the opening; every later one a write that failed.
        Deliver([this] {
            const bool first = !m_hasOpened;
            m_hasOpened = true;
            first ? emit opened() : emit failed();
        });
    });
}

void ProgressStore::Post(progress::Recorder::Write write, std::function<void(bool made)> done) {
    Open();
    if (!done) {
        m_recorder->Post(std::move(write));
        return;
    }
    m_recorder->Post(std::move(write), [this, done = std::move(done)](bool made) {
        Deliver([done, made] { done(made); });
    });
}

void ProgressStore::Deliver(std::function<void()> work) {
    QMetaObject::invokeMethod(
        this, [this, work = std::move(work)] { m_guard.Run(work); }, Qt::QueuedConnection);
}

} // namespace window
