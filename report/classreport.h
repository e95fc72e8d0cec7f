// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/fact.h"
#include "common/result.h"
#include "record/recorddatabase.h"
#include "report/progresssource.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

// A pupil of the class, with the groups the teacher put them in. A pupil
// the teacher named in a group before their first answer has no child in
// the record yet: child.id is 0 and only the name is set.
struct ClassPupil {
    RecordChild child;
    QStringList groups;
};

// One fact over a set of pupils: how many were asked it, how many know it
// (isKnown over its last three answers, as the Progress page decides).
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
    // This week's answers at the first try (an answer right after a wrong
    // one to the same problem in the session is a retry) and how many of
    // them were right.
    int firstTries = 0;
    int firstTriesRight = 0;
    int factsKnown = 0;
    QList<Fact> toWorkOn; // the most missed facts not known, at most five
};

// A class read by its teacher: the pupils of a school's server (or, for a
// family and for tests, the children of a record file). It is a
// ProgressSource too, so the Progress page shows one pupil of it as it shows
// a family's child.
class ClassSource : public RecordProgressSource {
public:
    explicit ClassSource(std::unique_ptr<RecordDatabase> record) : RecordProgressSource(std::move(record)) { }

    // A school's server as the account the program runs under. An account
    // that is not a member of chalkpad_teacher gets NotPermitted.
    static Result<std::unique_ptr<ClassSource>> openServer(const QString &uri);
    // A record file read as a class (its children are the pupils).
    static Result<std::unique_ptr<ClassSource>> open(const QString &path);

    // By name; the pupils with answers and those only named in a group.
    Result<QList<ClassPupil>> pupils();
    // By name.
    Result<QStringList> groups();
    // The names in a group, by name; NotFound for a group that is not there.
    Result<QStringList> groupMembers(const QString &group);
    // The children's ids of a group's pupils who have answered (an empty
    // list when none has); NotFound for a group that is not there.
    Result<QList<qint64>> groupPupils(const QString &group);
    // Makes the group, or replaces its members, by pupil name; no pupils
    // removes it (NotFound when there is none). An empty group name is
    // OutOfRange. On a server only the teacher may: NotPermitted otherwise.
    Result<void> setGroup(const QString &group, const QStringList &pupils);

    // Over the given pupils (children's ids); empty = the whole class.
    // Facts no pupil of them was asked are not listed.
    Result<QList<ClassFact>> classFacts(const QList<qint64> &pupils = {});
    // The table's figures of the given pupils (ids), the week from monday.
    Result<QList<PupilFigures>> pupilFigures(const QList<qint64> &pupils, QDate monday);
    // The answers of the given pupils as CSV, the family CSV's columns with
    // the pupil's name in the first, oldest first.
    Result<QByteArray> classCsv(const QList<qint64> &pupils = {});

private:
    Failure classFailure(const QString &what, const QSqlError &error);
};
