// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/answer.h"
#include "common/result.h"
#include "record/recordanswers.h"
#include "record/recorddatabase.h"
#include "record/retryingworker.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <functional>
#include <memory>

class ServerSender;
struct Options;

// How the record of one run of the board is kept for one child: where,
// for whom, and how soon answers go in.
struct RecordWriterSettings {
    QString path; // the record file (recordFilePath() in the program)
    qint64 childId = 0; // 0 for the first child
    QString options; // the options in force at the start (optionsText)
    int busyTimeoutMs = 5000;
    // How long answers gather before they are written together. Well under
    // a second: that is all a crash may take with it.
    int flushDelayMs = 250;
    // The record is opened this long after the run starts, or at the first
    // answer if that comes sooner, so that the first window does not share
    // the processor with SQLite; 0 opens it at once.
    int openDelayMs = 1000;
    QDateTime started = QDateTime::currentDateTimeUtc();
    // The school's server (recordServerSetting()): the session's answers
    // are kept here as always and also sent there. Empty: none.
    QString server {};
    int sendIntervalMs = 250;
    // The child's name as the board knew it: a record made afresh (the old
    // one was damaged) has no child by the number, and the run's answers go
    // to the child made again by this name.
    QString childName {};
    // How long a record that could not be opened or written, or a server
    // that could not be reached, waits for the next try.
    int retryDelayMs = RetryingWorker::defaultRetryDelayMs;
    // The retention period ([Records] KeepDays=, recordKeepDaysSetting()):
    // answers older than this many days go once the record is open. 0: all stay.
    int keepDays = 0;
};

// The options as the session keeps them: the stored options' own keys and
// values, "mnuNegNums=False;mnuAdd=True;...;Zoom=100".
QString optionsText(const Options &options);

// The name the first child gets when the board starts on a record without
// one; the parents can rename it.
QString defaultChildName();
// The names such a child may have: in this language, and in the program's
// own (the board may have run in another).
QStringList defaultChildNames();

// Writes the answers into the record. enqueue() may be called from any
// thread and only hands the answer over; everything else runs on the one
// thread that opened the database and alone uses it (the record's worker
// in the program). Nothing here ever stops the drill: a record that cannot
// be opened or written is reported on chalkpad.records and the answers are
// kept in memory for the next try, to the end of the run and a last try then.
class RecordWriter : public QObject {
    Q_OBJECT
public:
    explicit RecordWriter(RecordWriterSettings settings, QObject *parent = nullptr);
    ~RecordWriter() override;

    // Any thread: cheap, never waits for the database.
    void enqueue(const JudgedAnswer &answer);
    void enqueue(const Fact &fact, const FactProgress &progress);
    void enqueue(const TypingCheck &check);
    qsizetype pendingCount();
    // The child the answers go to; id 0 until the record is open.
    RecordChild child();

    // The writer's thread.
    // Opens the record, finds (or makes) the child and starts the session;
    // after a failure, the next call goes on from the step that failed.
    Result<void> open();
    // Writes every answer waiting, in one transaction; on failure they stay
    // waiting.
    Result<void> flush();
    // The worker's step: open() with its failure reported until it works,
    // then flush().
    RetryingWorker::Outcome attempt();
    // Writes what is left, ends the session and closes the record.
    void finish();

signals:
    // After each attempt to write (tests wait for it).
    void flushed(bool ok);

private:
    // Hands over whatever add put into the batch waiting.
    void enqueue(const std::function<void(RecordBatch &)> &add);
    Result<RecordChild> findChild();
    // open() once more; false (with the first failure reported) while the
    // record stays out of reach.
    bool tryOpen();

    RecordWriterSettings m_settings;
    std::unique_ptr<RecordDatabase> m_db;
    qint64 m_session = 0;
    FailureNotice m_openNotice {"no learning record yet, the answers are kept and tried again:",
                                "the learning record takes answers again:"};
    FailureNotice m_writeNotice {"answers not written yet, kept for the next try:",
                                 "the learning record takes answers again:"};

    QMutex m_mutex; // guards what follows
    RecordChild m_child;
    RecordBatch m_pending;
    bool m_off = false; // the run has ended: answers are dropped
};

// The record of one run of the board: a writer on a worker of its own,
// started a moment after the board or at the first answer, so the first
// window does not wait; and with a school's server, a sender on another.
// Connect addAnswer and the others to the session.
class LearningRecord : public QObject {
    Q_OBJECT
public:
    explicit LearningRecord(RecordWriterSettings settings, QObject *parent = nullptr);
    // Writes what is waiting, ends the session, sends the last of it and
    // stops the threads.
    ~LearningRecord() override;

    RecordWriter *writer() const { return m_writer.get(); }
    // Null without a school's server.
    ServerSender *sender() const { return m_sender.get(); }

public slots:
    void addAnswer(const JudgedAnswer &answer);
    void addFactProgress(const Fact &fact, const FactProgress &progress);
    void addTypingCheck(qint64 millisPerNumber, const QDateTime &at);

private:
    void startWorkers();

    // Made before the workers and gone after them: their steps use these.
    std::unique_ptr<RecordWriter> m_writer;
    // A worker of its own: a slow server holds up neither the board nor the
    // answers going into the local record.
    std::unique_ptr<ServerSender> m_sender;
    RetryingWorker m_writing;
    std::unique_ptr<RetryingWorker> m_sending;
};
