// SPDX-License-Identifier: MIT
// The learner's progress.sqlite on its own thread: writes handed in, reads asked, and every
// answer taken on the event loop, so that the window never waits for the file.
#pragma once

#include <Fsrs.h>
#include <QObject>
#include <QString>
#include <Recorder.h>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace window {

class ActionGuard;

// Owns the store through a progress::Recorder. Open() (start-up calls it once the window is on
// the screen) opens it on the recorder's thread, since a long history takes a while to read
// for damage; every write is made there in order. A read is asked with what to do with its
// answer: the reading runs there after the writes before it, the answer here, through the
// window's guard, while this object lives. Going, it makes the writes still waiting, or cuts
// an opening short that none waits for.
class ProgressStore final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<progress::TimeMs()>;

    ProgressStore(QString file, Clock clock, ActionGuard& guard, QObject* parent);
    ~ProgressStore() override;

    void Open();
    // Whether the store has opened, without waiting for it.
    [[nodiscard]] bool Opened() const { return m_recorder && m_recorder->Opened(); }
    [[nodiscard]] const QString& File() const { return m_file; }
    [[nodiscard]] progress::TimeMs Now() const { return m_clock(); }

    // A write, after those before it; done, if given, is told here whether it was made.
    void Post(progress::Recorder::Write write, std::function<void(bool made)> done = {});

    // Reading (const progress::Store&) -> T runs on the store's thread; answer(T) here. What
    // the reading throws is thrown here instead, into the guard.
    template <typename Reading, typename Answer> void Ask(Reading reading, Answer answer) {
        using Result = std::invoke_result_t<Reading&, const progress::Store&>;
        Open();
        m_recorder->Ask([this, reading = std::move(reading),
                         answer = std::move(answer)](const progress::Store& store) mutable {
            auto result = std::make_shared<std::optional<Result>>();
            std::exception_ptr fault;
            try {
                result->emplace(reading(store));
            } catch (...) {
                fault = std::current_exception();
            }
            Deliver([result, fault, answer = std::move(answer)]() mutable {
                if (fault) {
                    std::rethrow_exception(fault);
                }
                answer(std::move(**result));
            });
        });
    }

signals:
    // The store has opened, or failed to.
    void opened();
    // A write failed after the store opened.
    void failed();

private:
    // Hands the work from the store's thread to this one's event loop.
    void Deliver(std::function<void()> work);

    QString m_file;
    Clock m_clock;
    ActionGuard& m_guard;
    bool m_hasOpened = false;
    std::unique_ptr<progress::Recorder> m_recorder;
};

} // namespace window
