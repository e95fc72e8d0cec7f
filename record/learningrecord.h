// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/answer.h"
#include "common/result.h"
#include "record/recorddatabase.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class QTimer;
class ServerSender;
struct Options;

// One run of the board for one child, as the record keeps it.
struct RecordSession {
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
    // How long a record that could not be opened or written waits for the
    // next try.
    int retryDelayMs = 1000;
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

// Writes the answers into the record from a thread of its own, which opened
// the database and alone uses it. enqueue() may be called from any thread
// and only hands the answer over; everything else runs in the writer's
// thread. Nothing here ever stops the drill: a record that cannot be opened
// or written is reported on chalkpad.records and the answers are kept in
// memory for the next try, to the end of the run and a last try then.
class RecordWriter : public QObject {
    Q_OBJECT
public:
    explicit RecordWriter(RecordSession session, QObject *parent = nullptr);
    ~RecordWriter() override;

    // Any thread: cheap, never waits for the database.
    void enqueue(const JudgedAnswer &answer);
    void enqueue(const Fact &fact, const FactProgress &progress);
    void enqueue(const TypingCheck &check);

    // The writer's thread.
    // Opens the record, finds (or makes) the child and starts the session;
    // after a failure, the next call goes on from the step that failed.
    Result<void> open();
    // Writes every answer waiting, in one transaction; on failure they stay
    // waiting.
    Result<void> flush();
    bool isOpen() const { return m_session != 0; }
    qint64 sessionId() const { return m_session; }
    RecordChild child() const { return m_child; }
    qsizetype pendingCount();

public slots:
    // open() with its failure reported, and tried again until it works;
    // then the answers that came meanwhile.
    void start();
    // Writes what is left, ends the session and closes the record.
    void finish();

signals:
    // After each attempt to write (tests wait for it).
    void flushed(bool ok);

private:
    // Hands over whatever add put into the batch waiting.
    void enqueue(const std::function<void(RecordBatch &)> &add);
    void scheduleFlush();
    void onFlushTimer();
    Result<RecordChild> findChild();
    // open() once more; false (with the first failure reported) while the
    // record stays out of reach.
    bool tryOpen();

    RecordSession m_settings;
    std::unique_ptr<RecordDatabase> m_db;
    RecordChild m_child;
    qint64 m_session = 0;
    QTimer *m_timer = nullptr;
    bool m_failing = false; // the last write failed: warn once until one works
    bool m_openFailing = false; // the record could not be opened yet

    QMutex m_mutex; // guards what follows
    RecordBatch m_pending;
    bool m_flushPosted = false;
    bool m_off = false; // the run has ended: answers are dropped
};

// The record of one run of the board: a writer on its own thread, started
// at once and opening the record there, so the first window does not wait.
// Connect addAnswer to whatever judges the answers.
class LearningRecord : public QObject {
    Q_OBJECT
public:
    explicit LearningRecord(RecordSession session, QObject *parent = nullptr);
    // Writes what is waiting, ends the session and stops the thread.
    ~LearningRecord() override;

    RecordWriter *writer() const { return m_writer; }
    // Null without a school's server.
    ServerSender *sender() const { return m_sender; }

public slots:
    void addAnswer(const JudgedAnswer &answer);
    void addFactProgress(const Fact &fact, const FactProgress &progress);
    void addTypingCheck(qint64 millisPerNumber, const QDateTime &at);

private:
    void startWriter();

    QThread m_thread;
    RecordWriter *m_writer;
    // Its own thread: a slow server holds up neither the board nor the
    // answers going into the local record.
    QThread m_senderThread;
    ServerSender *m_sender = nullptr;
};
