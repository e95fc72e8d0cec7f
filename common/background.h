// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <type_traits>
#include <utility>

// The one way this program works off the window's thread: a job runs on a
// pool's thread through QtConcurrent::run, and its value comes back on the
// thread of a context object through QFuture::then. When the context is gone
// before the job ends, the value is dropped and nothing touches the context,
// so a window may close while its data is still being read.
//
// Whatever belongs to one thread (an SQL connection, a speech engine) gets a
// pool of its own from singleThreadPool(): one thread that never expires, so
// every job of that pool runs on the same thread, in the order given.

// A pool of exactly one thread, kept for the pool's whole life. The pool's
// destructor waits for the jobs already given to it.
std::unique_ptr<QThreadPool> singleThreadPool(const QString &name,
                                              QThread::Priority priority = QThread::InheritPriority);

// Runs job() on pool and calls done(value) on context's thread afterwards,
// always from the context's event loop, never inside this call: a job that
// ends before QFuture::then is attached would otherwise have done() run at
// once, in the middle of the caller's own code.
template <typename Job, typename Done> void runInBackground(QThreadPool *pool, QObject *context, Job &&job, Done &&done)
{
    using Value = std::invoke_result_t<std::decay_t<Job>>;
    auto future = QtConcurrent::run(pool, std::forward<Job>(job));
    if constexpr (std::is_void_v<Value>) {
        future.then(context, [context, done = std::forward<Done>(done)]() mutable {
            QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
        });
    } else {
        future.then(context, [context, done = std::forward<Done>(done)](Value value) mutable {
            QMetaObject::invokeMethod(
                context, [done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); },
                Qt::QueuedConnection);
        });
    }
}

// Runs job() on pool, for its effect only.
template <typename Job> void runInBackground(QThreadPool *pool, Job &&job)
{
    // The future is not kept: nobody waits for the job but the pool's end.
    (void)QtConcurrent::run(pool, std::forward<Job>(job));
}

// Runs job() on pool and hands back its future, for the rare caller that must
// wait for a value at a point it chooses (the board's start, before its first
// frame, waits for nothing else). Never for a singleThreadPool's job: waiting
// on a future whose job has not started runs the job on the waiting thread,
// away from the connection its pool's thread holds.
template <typename Job> auto startInBackground(QThreadPool *pool, Job &&job)
{
    return QtConcurrent::run(pool, std::forward<Job>(job));
}
