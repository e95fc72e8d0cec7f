// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The window's thread's longest stall: a 1 ms timer on it notes the widest
// gap between two of its ticks (and the time lost to gaps of over a frame).
// Work done right after start() counts, as a click's would.
class StallProbe : public QObject {
public:
    static constexpr double frameMs = 16.0;

    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &StallProbe::tick);
    }
    void start()
    {
        m_longestNs = m_overFrameNs = 0;
        m_gaps.clear();
        m_clock.start();
        m_lastNs = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestMs() const { return m_longestNs / 1e6; }
    double overFrameMs() const { return m_overFrameNs / 1e6; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }
    // Each gap of over a frame: when it ended and how wide it was, in ms
    // since start(), to tell which piece of work it was.
    struct Gap {
        double endMs, widthMs;
    };
    const std::vector<Gap> &gapsOverFrame() const { return m_gaps; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 gap = now - m_lastNs;
        m_longestNs = std::max(m_longestNs, gap);
        if (gap > qint64(frameMs * 1e6)) {
            m_overFrameNs += gap;
            m_gaps.push_back({now / 1e6, gap / 1e6});
        }
        m_lastNs = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_overFrameNs = 0;
    std::vector<Gap> m_gaps;
};

// Turns the event loop until done() or the limit; it sleeps only while
// nothing is due, so the proxy's and the server's threads have the
// processors. QTest::qWaitFor sleeps 10 ms between looks, which a probe on
// the same thread would count as the page's own stall.
inline bool turnUntil(const std::function<bool()> &done, int limitMs)
{
    QTimer wake; // WaitForMoreEvents returns at least this often
    wake.start(5);
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
