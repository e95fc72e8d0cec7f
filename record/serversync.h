// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"
#include "record/retryingworker.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <memory>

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

// Sends the local record's outbox to the server, on the one thread that
// owns both connections (the sending worker's in the program), reconnecting
// after the server went away. The board never waits for it: the answers are
// safe in the local record meanwhile.
class ServerSender {
public:
    ServerSender(QString localPath, QString serverUri, int retryDelayMs = RetryingWorker::defaultRetryDelayMs);
    ~ServerSender();

    Result<int> sendOnce();
    // The worker's step: sendOnce() with its failure reported once; there is
    // always more, the outbox is looked at again and again.
    RetryingWorker::Outcome attempt();
    // One last try; what it cannot send waits for the next run.
    void finish();

private:
    QString m_localPath;
    QString m_serverUri;
    int m_retryDelayMs;
    std::unique_ptr<RecordDatabase> m_local;
    std::unique_ptr<RecordDatabase> m_server;
    qint64 m_serverChild = 0;
    QHash<qint64, qint64> m_sentUpTo; // local session -> its last answer on the server
    FailureNotice m_notice {"answers kept on this computer until the school's server is back:",
                            "the school's server takes answers again"};
    QElapsedTimer m_sinceFailure; // since the last attempt failed
    bool m_unanswered = false; // the last attempt failed waiting for the server
};
