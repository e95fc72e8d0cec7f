// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/delayproxy.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// One direction of a connection: each chunk read waits for its moment, and
// the chunks keep their order.
class Pipe : public QObject {
public:
    Pipe(QIODevice *from, QIODevice *to, const QElapsedTimer &clock, std::shared_ptr<std::atomic<int>> delayMs,
         QObject *parent)
        : QObject(parent), m_from(from), m_to(to), m_clock(clock), m_delayMs(std::move(delayMs))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Pipe::pass);
        connect(from, &QIODevice::readyRead, this, &Pipe::take);
    }
    bool isEmpty() const { return m_waiting.empty(); }
    // Called when the queue has run dry.
    std::function<void()> drained;
    // Called with each chunk read.
    std::function<void()> taken;

    void take()
    {
        const QByteArray bytes = m_from->readAll();
        // Link also calls this without a readyRead, so finding nothing is normal and must neither
        // queue a chunk nor count as a turn.
        if (bytes.isEmpty())
            return;
        // A chunk's due time is fixed when it is read. With a delay of 20, a chunk read at
        // 5,000,000 ns is due at 25,000,000 ns, and a later change of the delay leaves that alone.
        // If the delay shrinks meanwhile, a newer chunk may fall due sooner but still waits behind
        // the front one.
        m_waiting.push_back({m_clock.nsecsElapsed() + qint64(m_delayMs->load()) * 1000000, bytes});
        if (taken)
            taken();
        // A running timer is already set for the front chunk, which adding at the back doesn't
        // change.
        if (!m_timer.isActive())
            schedule();
    }

private:
    void schedule()
    {
        if (m_waiting.empty()) {
            if (drained)
                drained();
            return;
        }
        const qint64 leftNs = m_waiting.front().first - m_clock.nsecsElapsed();
        // Rounded up to whole milliseconds: 2,300,000 ns left gives 3 ms, where cutting off would
        // wake at 2 ms with nothing due yet. An overdue chunk gives 0, which still goes through
        // the event loop.
        m_timer.start(int(std::max<qint64>(0, (leftNs + 999999) / 1000000)));
    }
    void pass()
    {
        const qint64 now = m_clock.nsecsElapsed();
        while (!m_waiting.empty() && m_waiting.front().first <= now) {
            m_to->write(m_waiting.front().second);
            m_waiting.pop_front();
        }
        schedule();
    }

    QIODevice *m_from;
    QIODevice *m_to;
    // Borrowed from DelayServer; due times only compare correctly against this same clock.
    const QElapsedTimer &m_clock;
    std::shared_ptr<std::atomic<int>> m_delayMs;
    QTimer m_timer;
    // Due time in nanoseconds on m_clock, and the bytes, oldest first.
    std::deque<std::pair<qint64, QByteArray>> m_waiting;
};

// A client's connection and the server's end of it. Whichever side hangs up,
// what is on its way still arrives before the other side is closed.
class Link : public QObject {
public:
    Link(QTcpSocket *client, const QString &socketPath, const QElapsedTimer &clock,
         const std::shared_ptr<std::atomic<int>> &delayMs, const std::shared_ptr<std::atomic<int>> &turns,
         QObject *parent)
        : QObject(parent), m_client(client), m_server(new QLocalSocket(this))
    {
        // Taken over from the listener, so that the socket goes when this link does.
        m_client->setParent(this);
        m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_up = new Pipe(m_client, m_server, clock, delayMs, this);
        m_down = new Pipe(m_server, m_client, clock, delayMs, this);
        m_up->drained = m_down->drained = [this] { endIfDone(); };
        // The client's first chunk, and each one after a reply, is a turn.
        m_up->taken = [this, turns] {
            // Three chunks sent in a row before a reply count once; the next one after a server
            // chunk makes it two.
            if (!m_clientsTurn)
                return;
            m_clientsTurn = false;
            ++*turns;
        };
        m_down->taken = [this] { m_clientsTurn = true; };
        connect(m_client, &QTcpSocket::disconnected, this, [this] { hangUp(); });
        connect(m_server, &QLocalSocket::disconnected, this, [this] { hangUp(); });
        connect(m_server, &QLocalSocket::errorOccurred, this, [this] { hangUp(); });
        // Connected last, so that a failure reported during the call already finds the pipes and
        // handlers in place.
        m_server->connectToServer(socketPath);
        // Bytes the client sent before the server's end was there.
        m_up->take();
    }

private:
    void hangUp()
    {
        m_ending = true;
        // Whatever arrived with the hang-up is still passed on.
        m_up->take();
        m_down->take();
        endIfDone();
    }
    void endIfDone()
    {
        // Runs on each hang-up and each time a pipe runs dry, so the last of these to be satisfied
        // does the closing.
        if (!m_ending || !m_up->isEmpty() || !m_down->isEmpty() || m_closed)
            return;
        // Set before disconnecting, because that can emit disconnected at once and come back here
        // through hangUp.
        m_closed = true;
        m_client->disconnectFromHost();
        m_server->disconnectFromServer();
        // Deferred, since the caller may be a pipe this link owns, still inside its timer handler.
        deleteLater();
    }

    QTcpSocket *m_client;
    QLocalSocket *m_server;
    Pipe *m_up = nullptr;
    Pipe *m_down = nullptr;
    bool m_ending = false;
    bool m_closed = false;
    bool m_clientsTurn = true;
};

} // namespace

class DelayServer : public QObject {
public:
    DelayServer(const QString &socketPath, std::shared_ptr<std::atomic<int>> delayMs,
                std::shared_ptr<std::atomic<int>> turns)
        : m_socketPath(socketPath), m_delayMs(std::move(delayMs)), m_turns(std::move(turns))
    {
        m_clock.start();
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections. Each link deletes itself when
            // done, or goes with this server as its child.
            while (QTcpSocket *client = m_listener.nextPendingConnection())
                new Link(client, m_socketPath, m_clock, m_delayMs, m_turns, this);
        });
    }
    // No port is named, so the system picks a free one.
    quint16 listen() { return m_listener.listen(QHostAddress::LocalHost) ? m_listener.serverPort() : 0; }

private:
    QString m_socketPath;
    std::shared_ptr<std::atomic<int>> m_delayMs;
    std::shared_ptr<std::atomic<int>> m_turns;
    QElapsedTimer m_clock;
    QTcpServer m_listener;
};

DelayProxy::DelayProxy(const QString &socketPath, int delayMs)
    : m_delayMs(std::make_shared<std::atomic<int>>(delayMs)), m_turns(std::make_shared<std::atomic<int>>(0)),
      m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("delay proxy"));
    m_thread->start();
    // Made, listening and ended on its own thread, where its sockets live.
    auto *context = new QObject;
    context->moveToThread(m_thread);
    // Blocks until the server listens, so m_port and m_server are set before the constructor
    // returns and need no lock.
    QMetaObject::invokeMethod(
        context,
        [this, socketPath] {
            m_server = new DelayServer(socketPath, m_delayMs, m_turns);
            m_port = m_server->listen();
        },
        Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        context, [context] { delete context; }, Qt::QueuedConnection);
}

DelayProxy::~DelayProxy()
{
    // The server is deleted on its own thread before the event loop is told to quit.
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            delete m_server;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // The queued call uses this object, so it must have run before the members go, and a QThread
    // must not be destroyed while running.
    m_thread->wait();
    delete m_thread;
}
