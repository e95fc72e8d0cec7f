// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

class QThreadPool;

// A failure said once: the first of a run of failures is a warning on
// chalkpad.records, the first success after them a note. The record's
// writer and the school's sender keep the pupil's answers through hours of
// a record or a server out of reach, and a line per try would bury the log.
class FailureNotice {
public:
    FailureNotice(const char *failing, const char *back) : m_failingText(failing), m_backText(back) { }

    // "failing: why", unless the last try failed too.
    void failed(const QString &why);
    // "back detail", when the last try failed.
    void worked(const QString &detail = QString());
    bool failing() const { return m_failing; }

private:
    const char *m_failingText;
    const char *m_backText;
    bool m_failing = false;
};

// Does one kind of work again and again on a thread of its own, for the
// life of a run: the thread that owns the work's connection (a QSqlDatabase
// belongs to the thread that made it), a timer on the caller's side that
// says when the next step runs, and the retry after a failure. The caller's
// thread never waits for a step, except at finish().
class RetryingWorker : public QObject {
    Q_OBJECT
public:
    // How long work that failed waits for the next try, unless told otherwise:
    // a record that is locked or a server that is away is not asked four
    // times a second.
    static constexpr int defaultRetryDelayMs = 1000;

    // What one step came to: whether it worked, and whether there is more to
    // do (the next step then comes after intervalMs; without, only wake()
    // brings one).
    struct Outcome {
        bool ok = true;
        bool more = false;
    };
    using Step = std::function<Outcome()>;

    // step runs on the worker's thread only, one at a time.
    RetryingWorker(const QString &name, Step step, int intervalMs, int retryDelayMs = defaultRetryDelayMs,
                   QObject *parent = nullptr);
    // finish() without a last step, if it has not been called.
    ~RetryingWorker() override;

    // Makes the thread and runs the first step at once. Once.
    void start();
    bool started() const { return m_pool != nullptr; }
    // There is work: a step within intervalMs (the retry delay while failing)
    // unless one is due already. Does nothing before start().
    void wake();
    // Stops the steps and runs last on the worker's thread, waiting for it
    // and for any step under way. The thread is kept until the worker goes.
    void finish(const std::function<void()> &last = {});

signals:
    // After each step (tests wait for it).
    void attempted(bool ok);

private:
    void runStep();
    void stepDone(Outcome outcome);

    QString m_name;
    Step m_step;
    int m_intervalMs;
    int m_retryDelayMs;
    std::unique_ptr<QThreadPool> m_pool;
    QTimer m_timer;
    bool m_failing = false; // the last step failed: the next comes after the retry delay
    bool m_running = false; // a step is on the worker's thread
    bool m_woken = false; // wake() came while it was
    bool m_finished = false;
};
