// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/fact.h"
#include "common/result.h"
#include "record/recordqueries.h"
#include "record/recordvalues.h"
#include "report/progresssource.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

// A class read by its teacher on the caller's thread: the pupils of a
// school's server (or, for a family and for tests, the children of a record
// file). It is a ProgressSource too, so the printed report and the Progress
// page show one pupil of it as they show a family's child.
class ClassSource : public ProgressSource {
public:
    explicit ClassSource(std::unique_ptr<RecordQueries> queries) : m_queries(std::move(queries)) { }
    explicit ClassSource(std::unique_ptr<RecordDatabase> record)
        : m_queries(std::make_unique<RecordQueries>(std::move(record)))
    { }

    // A school's server as the account the program runs under. An account
    // that is not a member of chalkpad_teacher gets NotPermitted.
    static Result<std::unique_ptr<ClassSource>> openServer(const QString &uri);
    // A record file read as a class (its children are the pupils).
    static Result<std::unique_ptr<ClassSource>> open(const QString &path);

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

    // See RecordQueries for each.
    Result<QList<ClassPupil>> pupils() { return m_queries->pupils(); }
    Result<QStringList> groups() { return m_queries->groups(); }
    Result<QStringList> groupMembers(const QString &group) { return m_queries->groupMembers(group); }
    Result<QList<qint64>> groupPupils(const QString &group) { return m_queries->groupPupils(group); }
    Result<void> setGroup(const QString &group, const QStringList &pupils)
    {
        return m_queries->setGroup(group, pupils);
    }
    Result<QList<ClassFact>> classFacts(const QList<qint64> &pupils = {}) { return m_queries->classFacts(pupils); }
    Result<QList<PupilFigures>> pupilFigures(const QList<qint64> &pupils, QDate monday)
    {
        return m_queries->pupilFigures(pupils, monday);
    }
    Result<QByteArray> classCsv(const QList<qint64> &pupils = {}) { return m_queries->classCsv(pupils); }

    RecordQueries &queries() { return *m_queries; }
    // The connection it reads through, e.g. to change the children.
    RecordDatabase &record() { return m_queries->record(); }

private:
    std::unique_ptr<RecordQueries> m_queries;
};

// The account's right to the class: NotPermitted, naming the account and the
// server, unless it teaches.
Result<void> checkTeacher(RecordQueries &queries);
