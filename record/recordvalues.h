// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the record's reads hand back: plain values, so the reads can run on
// the record's own thread and the pages compute from what they are given.
#include "common/answer.h"
#include "common/fact.h"
#include "common/factprogress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The most facts a summary or the class's table names to work on.
inline constexpr int mostFactsToWorkOn = 5;

struct RecordChild {
    qint64 id = 0;
    QString name;
};

struct FactSummary {
    Fact fact;
    int asked = 0;
    int right = 0;
    QList<RecentAnswer> recent; // the last three at most, newest first
};

// What the details of one fact show.
struct FactDetails {
    int asked = 0;
    int right = 0;
    // The wrong answers as typed, the most frequent first, with their count.
    QList<std::pair<QString, int>> wrongAnswers;
    std::optional<qint64> medianMillis; // of the right answers
};

struct DaySummary {
    QDate day;
    int answers = 0;
    int right = 0;
    int knownChange = 0;
};

struct DayDetails {
    int answers = 0;
    int right = 0;
    std::optional<qint64> medianMillis;
};

struct FirstTry {
    QDate day; // local
    Fact fact;
    bool right = false;
};

// A pupil of the class, with the groups the teacher put them in. A pupil
// the teacher named in a group before their first answer has no child in
// the record yet: child.id is 0 and only the name is set.
struct ClassPupil {
    RecordChild child;
    QStringList groups;
};

// One fact over a set of pupils: how many were asked it, how many know it
// (right in two of the last three answers, as the Progress page decides).
struct ClassFact {
    Fact fact;
    int asked = 0; // pupils who were asked it at least once
    int known = 0; // pupils who know it
    QStringList missing; // of those asked, the ones who do not know it, by name
};

// One line of the teacher's table of pupils.
struct PupilFigures {
    qint64 child = 0;
    QDate lastDay; // null: never practised
    int answersThisWeek = 0;
    // This week's first tries (isFirstTry: no retry, no empty or refused
    // press) and how many of them were right.
    int firstTries = 0;
    int firstTriesRight = 0;
    int factsKnown = 0;
    QList<Fact> toWorkOn; // the most missed facts not known, at most mostFactsToWorkOn
};

// One read of the teacher's page (RecordQueries::classRead): the class,
// its groups, and the figures and facts of the pupils chosen.
struct ClassRead {
    QList<ClassPupil> pupils; // as RecordQueries::pupils
    QStringList groups; // by name
    QString group; // the group read; empty: the whole class (also for a group no longer there)
    QList<ClassFact> facts; // of the pupils chosen, as RecordQueries::classFacts
    QList<PupilFigures> figures; // of the pupils chosen who have answered, as RecordQueries::pupilFigures
};

// What a child's report reads in one go (RecordQueries::childReport).
struct ChildReportRead {
    QList<FactSummary> facts; // as RecordQueries::facts
    QList<DaySummary> days; // as RecordQueries::days
    qint64 practisedMillis = 0; // as RecordQueries::practisedMillisBetween
    // The details of the last day practised, when it falls between the
    // two days asked for (RecordQueries::dayDetails gives the others).
    std::optional<DayDetails> lastDay;
    // Whether the child is the record's first (whose options are the
    // program's own), or the record has none.
    bool first = true;
};

// The text a time is stored and exported as: 2026-03-01T08:15:02.250Z.
QString recordTimeText(const QDateTime &at);
QString operationText(std::optional<Operation> operation);
// The operation a stored text names; none for anything else.
std::optional<Operation> operationFromText(const QString &text);
QString verdictText(Verdict verdict);

// The middle of the values; none for none.
std::optional<qint64> medianOf(QList<qint64> values);
