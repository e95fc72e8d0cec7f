// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recorddatabase.h"

#include <QString>
#include <QStringList>

// A school's roster from its information system, as OneRoster 1.1 or 1.2
// CSV (a folder, or a zip of one): manifest.csv names users.csv,
// classes.csv and enrollments.csv (orgs.csv and academicSessions.csv may
// come along and are not needed). Users with the role student are the
// pupils (their username is their login on the school's server and their
// name in the record), users with the role teacher get chalkpad_teacher,
// and each class is a group of its enrolled pupils, named by its title.

// A row the roster refuses: the file, its line and why.
struct RosterProblem {
    QString file;
    int line = 0;
    QString why;
    QString text() const;
};

struct RosterReport {
    bool delta = false; // some file came in delta mode
    bool dryRun = false;
    int pupilsAdded = 0;
    int teachersAdded = 0;
    int groupsChanged = 0; // made, or their pupils changed
    int pupilsErased = 0; // delta: status tobedeleted
    QList<RosterProblem> problems; // any: nothing was changed
    // Bulk: on the server or in the file but not in the roster; left as
    // they are.
    QStringList pupilsNotInRoster;
    QStringList groupsNotInRoster;
    QStringList lines() const; // the report as printed, the summary last
};

// A login name the roster may make: a letter, digit or underscore, then
// those or . @ -, at most 63 bytes (PostgreSQL's limit), and none of the
// server's own names (pg_..., public, chalkpad_teacher, postgres ...).
bool isValidLoginName(const QString &name);

// Reads the roster at path and makes the record match it, all in one
// transaction: a roster with a refused row changes nothing and the report
// lists every such row. On a school's server (run as its administrator,
// who may create roles) it also makes the logins, without passwords, and
// the teachers; on a family's file it makes children and groups only.
// dryRun reports the same and changes nothing. Fails for what stops the
// reading altogether (no manifest, a zip that does not open) and for the
// database's refusals.
Result<RosterReport> importRoster(RecordDatabase &record, const QString &path, bool dryRun);
