// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/retryingworker.h"
#include "common/background.h"
#include "common/logging.h"

#include <QThreadPool>
#include <utility>

// Logs only the turns between failing and working, and runs one step after another on a
// single-thread pool. start() runs the first step; stepDone() takes each outcome and arms the
// single-shot timer, whose timeout calls runStep() again. With no more work the timer rests until
// wake(), and finish() ends the cycle for good.
void FailureNotice::failed(const QString &why)
{
    if (!m_failing)
        qCWarning(lcRecords).noquote() << m_failingText << why;
    m_failing = true;
}

void FailureNotice::worked(const QString &detail)
{
    if (m_failing) {
        if (detail.isEmpty())
            qCInfo(lcRecords).noquote() << m_backText;
        else
            qCInfo(lcRecords).noquote() << m_backText << detail;
    }
    m_failing = false;
}

RetryingWorker::RetryingWorker(const QString &name, Step step, int intervalMs, int retryDelayMs, QObject *parent)
    : QObject(parent), m_name(name), m_step(std::move(step)), m_intervalMs(intervalMs), m_retryDelayMs(retryDelayMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RetryingWorker::runStep);
}

RetryingWorker::~RetryingWorker()
{
    finish();
}

void RetryingWorker::start()
{
    if (m_pool || m_finished)
        return;
    // Below the window's thread: the board's next frame comes first.
    m_pool = singleThreadPool(m_name, QThread::LowPriority);
    runStep();
}

void RetryingWorker::wake()
{
    if (!m_pool || m_finished)
        return;
    if (m_running) {
        // The timer is not armed under a running step; stepDone() sees this flag and arms it even
        // when the step reports nothing more to do.
        m_woken = true;
        return;
    }
    if (!m_timer.isActive())
        m_timer.start(m_failing ? m_retryDelayMs : m_intervalMs);
}

void RetryingWorker::runStep()
{
    if (m_finished || m_running)
        return;
    m_running = true;
    // Cleared before the step begins, so a wake() during it counts as new work and is kept.
    m_woken = false;
    runInBackground(
        m_pool.get(), this, [step = m_step] { return step(); }, [this](Outcome outcome) { stepDone(outcome); });
}

void RetryingWorker::stepDone(Outcome outcome)
{
    m_running = false;
    // An outcome that comes after finish() must not arm the timer again.
    if (m_finished)
        return;
    m_failing = !outcome.ok;
    emit attempted(outcome.ok);
    if (m_failing)
        m_timer.start(m_retryDelayMs);
    else if (outcome.more || std::exchange(m_woken, false))
        m_timer.start(m_intervalMs);
}

void RetryingWorker::finish(const std::function<void()> &last)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    if (!m_pool)
        return;
    if (last)
        runInBackground(m_pool.get(), last);
    // Not a wait on the job's future: that would run a job not yet begun on
    // this thread, away from the connection it needs.
    m_pool->waitForDone();
}
