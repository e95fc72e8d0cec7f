// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"
#include "report/factstate.h"

#include <QDate>
#include <QList>
#include <memory>

// Where the report reads a child's progress from. The parents' window reads
// the family's SQLite record; a school's server can feed the same page.
struct FirstTry {
    QDate day; // local
    Fact fact;
    bool right = false;
};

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

// The household's record, read through an open connection.
class RecordProgressSource : public ProgressSource {
public:
    explicit RecordProgressSource(std::unique_ptr<RecordDatabase> record) : m_record(std::move(record)) { }
    static Result<std::unique_ptr<RecordProgressSource>> open(const QString &path);

    Result<QList<RecordChild>> children() override;
    Result<QList<FactSummary>> facts(qint64 child) override;
    Result<FactDetails> factDetails(qint64 child, const Fact &fact) override;
    Result<QList<DaySummary>> days(qint64 child) override;
    Result<DayDetails> dayDetails(qint64 child, QDate day) override;
    Result<qint64> practisedMillisBetween(qint64 child, QDate from, QDate to) override;
    Result<QList<FirstTry>> firstTries(qint64 child) override;
    Result<PracticeHistory> practice(qint64 child) override;

    // The connection it reads through, e.g. to change the children.
    RecordDatabase &record() { return *m_record; }

private:
    std::unique_ptr<RecordDatabase> m_record;
};
