// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QStringList>

class QSqlDatabase;
class QSqlError;

// What a statement's error means for the caller: a damaged file
// (Damaged), a right the server's roles withhold (NotPermitted), anything
// else the database said (Database). The one place an SQL error becomes a
// failure.
Failure databaseFailure(const QString &what, const QSqlError &error);

// The two databases the record lives in: a file of the family's own, or a
// school's server. Their tables are the same; only how a few things are
// spelled differs (keys that number themselves, where the version is kept,
// how a write lock is taken).
enum class RecordDialect {
    SQLite,
    PostgreSQL,
};

RecordDialect recordDialect(const QSqlDatabase &db);

// The record's tables, version by version. A file keeps its version in
// PRAGMA user_version, a server in the table chalkpad_schema; a record is
// brought up to recordSchemaVersion by running the steps it lacks, in one
// transaction, so it is always at one version or the next, never between.
inline constexpr int recordSchemaVersion = 8;

// The most characters of a typed answer a school's server takes.
inline constexpr int serverGivenLimit = 64;

// The statements that take a record from version - 1 to version (1 ..
// recordSchemaVersion).
QStringList recordSchemaStep(int version, RecordDialect dialect = RecordDialect::SQLite);

// The record's version: 0 for a new, empty one.
Result<int> recordFileVersion(QSqlDatabase &db);
// What a server's connection asks as it opens, in one statement (a far
// server's round trip): the tables' version (0 when it was never set up)
// and the account's place in the class. Outside a transaction: a missing
// table fails the statement and would end one.
struct ServerAtOpen {
    int version = 0;
    // A member of chalkpad_teacher (a superuser is a member of every role).
    bool teaches = false;
    QString account;
};
Result<ServerAtOpen> serverAtOpen(QSqlDatabase &db);

// Brings the record to recordSchemaVersion. One written by a newer program
// (a higher version) is left as it is: Unsupported.
Result<void> migrateRecord(QSqlDatabase &db);

// Who may do what on a school's server, run after the migration and safe to
// run again: every account that may log in is a pupil, who adds and reads
// their own child, sessions and answers and nobody else's; the role
// chalkpad_teacher reads the whole class.
QStringList recordServerRights();
