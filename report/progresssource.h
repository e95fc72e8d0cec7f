// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"
#include "record/recordqueries.h"
#include "record/recordvalues.h"
#include "report/factstate.h"

#include <QDate>
#include <QList>
#include <memory>

// Where the report reads a child's progress from, synchronously: the
// printed report and the tools read through it on a thread of their own.
// The parents' window reads the family's SQLite record; a school's server
// can feed the same page.
class ProgressSource {
public:
    virtual ~ProgressSource() = default;
    virtual Result<QList<RecordChild>> children() = 0;
    // Every fact the child was asked, with its last three answers.
    virtual Result<QList<FactSummary>> facts(qint64 child) = 0;
    virtual Result<FactDetails> factDetails(qint64 child, const Fact &fact) = 0;
    // Every day the child practised, in local days.
    virtual Result<QList<DaySummary>> days(qint64 child) = 0;
    virtual Result<DayDetails> dayDetails(qint64 child, QDate day) = 0;
    // The time practised between the starts of two local days
    // (practisedMillis: a gap over a minute is a pause).
    virtual Result<qint64> practisedMillisBetween(qint64 child, QDate from, QDate to);
    // The child's first tries (retries, empty and refused presses left
    // out), oldest first, for the curve of each operation's known facts.
    virtual Result<QList<FirstTry>> firstTries(qint64 child);
    // What the practice keeps of each fact and the last typing check; a
    // source without it (a school's server) has none.
    virtual Result<PracticeHistory> practice(qint64 /*child*/) { return PracticeHistory {}; }
};

// A record read through its queries on the caller's thread.
class RecordProgressSource : public ProgressSource {
public:
    explicit RecordProgressSource(std::unique_ptr<RecordQueries> queries) : m_queries(std::move(queries)) { }
    explicit RecordProgressSource(std::unique_ptr<RecordDatabase> record)
        : m_queries(std::make_unique<RecordQueries>(std::move(record)))
    { }
    static Result<std::unique_ptr<RecordProgressSource>> open(const QString &path);

    Result<QList<RecordChild>> children() override { return m_queries->children(); }
    Result<QList<FactSummary>> facts(qint64 child) override { return m_queries->facts(child); }
    Result<FactDetails> factDetails(qint64 child, const Fact &fact) override
    {
        return m_queries->factDetails(child, fact);
    }
    Result<QList<DaySummary>> days(qint64 child) override { return m_queries->days(child); }
    Result<DayDetails> dayDetails(qint64 child, QDate day) override { return m_queries->dayDetails(child, day); }
    Result<qint64> practisedMillisBetween(qint64 child, QDate from, QDate to) override
    {
        return m_queries->practisedMillisBetween(child, from, to);
    }
    Result<QList<FirstTry>> firstTries(qint64 child) override { return m_queries->firstTries(child); }
    Result<PracticeHistory> practice(qint64 child) override { return m_queries->practice(child); }

    RecordQueries &queries() { return *m_queries; }
    // The connection it reads through, e.g. to change the children.
    RecordDatabase &record() { return m_queries->record(); }

private:
    std::unique_ptr<RecordQueries> m_queries;
};
