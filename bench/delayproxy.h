// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>

class QThread;
class DelayServer;

// A far server for the bench: a TCP port on this computer that forwards
// each connection to a PostgreSQL server's Unix socket and holds every chunk
// of bytes a while in each direction, so that a round trip costs twice the
// delay. It works on a thread of its own, so the thread being measured never
// carries the proxy's work. The delay may be changed between connections
// (0 forwards at once, the same path without the distance).
class DelayProxy {
public:
    // socketPath: the server's socket file (".../.s.PGSQL.5432").
    DelayProxy(const QString &socketPath, int delayMs);
    ~DelayProxy();
    DelayProxy(const DelayProxy &) = delete;
    DelayProxy &operator=(const DelayProxy &) = delete;

    // The port it listens on at 127.0.0.1; 0 when it could not listen.
    quint16 port() const { return m_port; }
    // Applies to the chunks read from here on.
    void setDelay(int ms) { m_delayMs->store(ms); }
    int delay() const { return m_delayMs->load(); }
    // The times a client, over all its connections, sent something after
    // the server's last reply reached it: each is a wait of a round trip
    // (the connection's own start included), whatever the statements were.
    int roundTrips() const { return m_turns->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_delayMs;
    std::shared_ptr<std::atomic<int>> m_turns;
    QThread *m_thread = nullptr;
    DelayServer *m_server = nullptr; // lives on m_thread
    quint16 m_port = 0;
};
