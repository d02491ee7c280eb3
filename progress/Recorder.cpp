// SPDX-License-Identifier: MIT
#include "Recorder.h"

#include <algorithm>
#include <optional>

namespace progress {

Recorder::Recorder(std::filesystem::path path, TimeMs now, Notify notify)
    : m_notify(std::move(notify)) {
    // m_notify is set before the thread starts, since Work may call it at once; the thread gets
    // its own copy of the path.
    m_thread = std::thread([this, path = std::move(path), now] { Work(path, now); });
}

Recorder::~Recorder() {
    {
        const std::scoped_lock queue(m_queueMutex);
        // If every queued job is a read, or none is queued, the opening is cancelled; a queued
        // write keeps it going.
        m_stopping = true;
        // An opening that no write waits for is cut short; one that writes wait for is not.
        if (std::all_of(m_writes.begin(), m_writes.end(),
                        [](const Job& job) { return static_cast<bool>(job.reading); })) {
            m_cancel.Cancel();
        }
    }
    m_changed.notify_all();
    // Work returns only once the queue is empty, so queued writes are still tried until kFinishing
    // passes.
    m_thread.join();
}

void Recorder::Post(Write write, Done done) {
    {
        const std::scoped_lock queue(m_queueMutex);
        m_writes.push_back({std::move(write), std::move(done), {}});
    }
    m_changed.notify_all();
}

void Recorder::Ask(Reading reading) {
    {
        const std::scoped_lock queue(m_queueMutex);
        // Reads share the write queue and are answered in turn, except while a write waits on a
        // held file.
        m_writes.push_back({{}, {}, std::move(reading)});
    }
    m_changed.notify_all();
}

bool Recorder::Opened() const {
    const std::scoped_lock queue(m_queueMutex);
    return m_opened;
}

std::size_t Recorder::Waiting() const {
    const std::scoped_lock queue(m_queueMutex);
    return m_writes.size();
}

void Recorder::Work(const std::filesystem::path& path, TimeMs now) {
    // Opened outside the lock, as it can take long; m_cancel lets the destructor cut it short.
    auto store = std::make_unique<Store>(path, now, &m_cancel, kBusyWait);
    {
        const std::scoped_lock queue(m_queueMutex);
        m_store = std::move(store);
        m_opened = true;
    }
    m_changed.notify_all();
    if (m_notify) {
        m_notify();
    }
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds retry = kFirstRetry;
    std::optional<Clock::time_point> finishBy;
    std::unique_lock queue(m_queueMutex);
    for (;;) {
        m_changed.wait(queue, [this] { return m_stopping || !m_writes.empty(); });
        if (m_writes.empty()) {
            return;
        }
        // Set once, when stopping is first seen; past it, MakeFirst gives up on a busy write
        // instead of keeping it.
        if (m_stopping && !finishBy) {
            finishBy = Clock::now() + kFinishing;
        }
        const bool last = finishBy && Clock::now() >= *finishBy;
        // Unlocked while the job runs, so Post and Ask do not wait on the store.
        queue.unlock();
        const bool taken = MakeFirst(last);
        queue.lock();
        if (taken) {
            retry = kFirstRetry;
            continue;
        }
        // The file is held by another program: the writes wait, reads need not.
        const bool stopping = m_stopping;
        // While stopping, each wait is kFirstRetry, so the deadline is checked often; otherwise
        // the wait doubles after each busy try, up to kLastRetry.
        const auto until = Clock::now() + (stopping ? kFirstRetry : retry);
        const auto woken = [this, stopping] {
            return m_stopping != stopping ||
                   std::any_of(m_writes.begin(), m_writes.end(),
                               [](const Job& job) { return static_cast<bool>(job.reading); });
        };
        // A new read ends the wait early and is answered; a change of m_stopping ends it and the
        // write is tried again.
        do {
            AnswerReads(queue);
        } while (m_changed.wait_until(queue, until, woken) && m_stopping == stopping);
        retry = std::min(retry * 2, kLastRetry);
    }
}

void Recorder::AnswerReads(std::unique_lock<std::mutex>& queue) {
    for (auto job = m_writes.begin(); job != m_writes.end();) {
        if (!job->reading) {
            ++job;
            continue;
        }
        Reading reading = std::move(job->reading);
        job = m_writes.erase(job);
        // Kept as an offset, since appends while unlocked can invalidate iterators; only this
        // thread removes jobs, so the offset stays right.
        const auto at = job - m_writes.begin();
        queue.unlock();
        reading(*m_store);
        queue.lock();
        job = m_writes.begin() + at;
    }
}

bool Recorder::MakeFirst(bool last) {
    // Only this thread takes writes off the queue, so the first stays where it is meanwhile.
    Job* job = nullptr;
    {
        const std::scoped_lock queue(m_queueMutex);
        job = &m_writes.front();
    }
    if (job->reading) {
        job->reading(*m_store);
        const std::scoped_lock queue(m_queueMutex);
        m_writes.pop_front();
        return true;
    }
    bool made = false;
    bool busy = false;
    bool failed = false;
    const bool recording = m_store->Recording();
    made = job->write(*m_store);
    // Taken before the write, so only a store that was recording reports a failure; a busy file is
    // not one.
    busy = !made && m_store->Busy();
    failed = !made && recording && !busy;
    if (busy && !last) {
        return false;
    }
    // done gets false for any write not made, including one given up at the deadline.
    if (job->done) {
        job->done(made);
    }
    if (failed && m_notify) {
        m_notify();
    }
    {
        const std::scoped_lock queue(m_queueMutex);
        m_writes.pop_front();
    }
    m_changed.notify_all();
    return true;
}

} // namespace progress
