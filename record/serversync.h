// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QTimer;

// The school's server the administrator chose for every pupil: [Records]
// Server= in the system-wide settings (/etc/xdg/chalkpad.conf, or the first
// folder of XDG_CONFIG_DIRS). Never the pupil's own file, which they could
// point anywhere. Empty: the record stays on this computer.
QString recordServerSetting();

// Copies the sessions in the local record's outbox, and their answers, to
// the server as the child serverChild. An answer goes over exactly once and
// in order even when a connection breaks halfway or an acknowledgement is
// lost: what the server already holds of a session is asked in the same
// transaction that adds the rest. A session leaves the outbox once it has
// ended and all of it is on the server. Gives the number of answers sent.
// sentUpTo, kept between calls, lets a session with nothing new be passed
// over without a word to the server.
Result<int> sendOutbox(RecordDatabase &local, RecordDatabase &server, qint64 serverChild,
                       QHash<qint64, qint64> *sentUpTo = nullptr);

// Sends the local record's outbox to the server from a thread of its own,
// every intervalMs, reconnecting after the server went away. The board
// never waits for it: the answers are safe in the local record meanwhile.
class ServerSender : public QObject {
    Q_OBJECT
public:
    ServerSender(QString localPath, QString serverUri, int intervalMs = 250, QObject *parent = nullptr);
    ~ServerSender() override;

    // The sender's thread.
    Result<int> sendOnce();

public slots:
    void start();
    // One last try; what it cannot send waits for the next run.
    void finish();

signals:
    // After each attempt (tests wait for it).
    void attempted(bool ok, int answers);

private:
    void onTimer();

    QString m_localPath;
    QString m_serverUri;
    int m_intervalMs;
    std::unique_ptr<RecordDatabase> m_local;
    std::unique_ptr<RecordDatabase> m_server;
    qint64 m_serverChild = 0;
    QHash<qint64, qint64> m_sentUpTo; // local session -> its last answer on the server
    QTimer *m_timer = nullptr;
    bool m_failing = false; // the last attempt failed: warn once until one works
    QElapsedTimer m_sinceFailure; // since the last attempt failed
    bool m_unanswered = false; // the last attempt failed waiting for the server
};
