// SPDX-License-Identifier: MIT
// Work off the window's thread, on Qt's thread pool, its result taken on the event loop.
#pragma once

#include "app/ActionGuard.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>

namespace window {

// Runs work() on Qt's global thread pool and hands its result to done() on the context's
// thread, through a QFutureWatcher and the window's guard, while the context lives. What the
// work throws is thrown there instead, into the guard: never from a thread of its own, where
// it would end the program without a word.
template <typename Work, typename Done>
void InBackground(QObject* context, ActionGuard& guard, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, &guard, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         guard.Run([&] { done(watcher->future().takeResult()); });
                     });
    auto promise = std::make_shared<QPromise<Result>>();
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->start();
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

} // namespace window
