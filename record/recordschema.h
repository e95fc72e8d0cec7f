// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QStringList>

class QSqlDatabase;

// The record's tables, version by version. The file's own PRAGMA
// user_version says which steps it has had; a file is brought up to
// recordSchemaVersion by running the steps it lacks, in one transaction, so
// a file is always at one version or the next, never between.
inline constexpr int recordSchemaVersion = 2;

// The statements that take a file from version - 1 to version (1 ..
// recordSchemaVersion).
QStringList recordSchemaStep(int version);

// The file's version: 0 for a new, empty file.
Result<int> recordFileVersion(QSqlDatabase &db);

// Brings the file to recordSchemaVersion. A file written by a newer program
// (a higher version) is left as it is: Unsupported.
Result<void> migrateRecord(QSqlDatabase &db);
