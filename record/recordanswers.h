// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's sessions and answers, and the practice's memory kept beside them.
#include "common/answer.h"
#include "common/factprogress.h"
#include "common/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <map>

class RecordDatabase;

// The child typed shown numbers with Go!: milliseconds per number.
struct TypingCheck {
    QDateTime at; // UTC
    qint64 millis = 0;
};

// What a writer gathers between two writes and writes in one transaction.
struct RecordBatch {
    QList<JudgedAnswer> answers;
    // The facts' latest progress; an older one is overwritten.
    std::map<Fact, FactProgress> progress;
    QList<TypingCheck> typingChecks;

    bool isEmpty() const { return answers.isEmpty() && progress.empty() && typingChecks.isEmpty(); }
    // Takes what later holds over this batch: later answers after these,
    // later progress over this one.
    void append(RecordBatch later);
};

// Sessions and answers written over one connection, and what the practice
// starts from read back.
class RecordAnswers {
public:
    explicit RecordAnswers(RecordDatabase &record) : m_record(record) { }

    // outbox: the session's answers are to be sent to a school's server.
    Result<qint64> startSession(qint64 child, const QDateTime &at, const QString &options, bool outbox = false);
    Result<void> endSession(qint64 session, const QDateTime &at);
    // Gives every session but except that has no end (its board was killed
    // or lost its power) the time of its last answer as its end, or its
    // start when it has none. The number of sessions closed.
    Result<int> closeUnendedSessions(qint64 except);

    // All of them, or none, in one transaction; an answer dated more than a
    // day ahead of this computer's clock is left out with a warning. A
    // session that another board closed as left open is open again (and,
    // with outbox, waits to be sent again): answers are coming, so its board
    // is alive.
    Result<void> add(qint64 session, qint64 child, const QList<JudgedAnswer> &answers, bool outbox = false);
    // The answers, the facts' progress and the typing checks, all or none,
    // as add. Progress and typing checks are kept in a family's file only.
    Result<void> write(qint64 session, qint64 child, const RecordBatch &batch, bool outbox = false);

    // What the practice starts from (readPracticeHistory below).
    Result<PracticeHistory> practiceHistory(qint64 child, const QDateTime &now);

private:
    RecordDatabase &m_record;
};

// The child's answers, oldest first, read without writing anything and
// without waiting for a writer (readRecordFile).
Result<QList<JudgedAnswer>> readRecordAnswers(const QString &path, qint64 child);

// What the practice starts from, read the same way: each fact's progress,
// the last typing check, and the practice of the local day of now before it.
// A record from before the practice kept its memory gives an empty history.
Result<PracticeHistory> readPracticeHistory(const QString &path, qint64 child, const QDateTime &now);

// Today's practice from the times of today's first tries and retries: the
// time between two answers, a gap over a minute left out (a pause).
qint64 practisedMillis(const QList<QDateTime> &answerTimes);
