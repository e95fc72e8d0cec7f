// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A family's record file: where it is, the journal its file system wants,
// the checks and settings RecordDatabase::open applies, a damaged file moved
// aside and what can be read of it copied back, and reading the file
// without a connection kept open.
#include "common/result.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class RecordDatabase;

// The learning record's file for this user account:
// $XDG_DATA_HOME/chalkpad/record.sqlite on Linux. The three programs have
// different application names, so the folder is named here rather than
// taken from each program's own data location.
QString recordFilePath();

// SQLite's write-ahead log needs shared memory that a network file system
// does not give reliably: there the record keeps the rollback journal.
enum class JournalMode {
    WriteAhead,
    Rollback,
};
// The mode for a file system of this statfs type.
JournalMode journalModeForFileSystem(long fileSystemType);
// The mode for a file in this folder (statfs on the folder; WriteAhead when
// it cannot be asked).
JournalMode journalModeForFolder(const QString &folder);

// What is under path before SQLite opens it: nothing, or a regular file
// that starts as a database does. NotRegularFile for anything else (a FIFO
// would block SQLite's open, a device would be written over), Unreadable,
// Damaged for a file that is no database.
Result<void> checkRecordFile(const QString &path);

// A family's file just opened: checked (the whole file with checkFirst,
// else only that it is a database: Damaged when not), its journal, FULL
// synchronous writes, foreign keys and the busy timeout set, its tables
// brought up to date.
Result<void> configureRecordFile(QSqlDatabase &db, const QString &path, JournalMode journal, int busyTimeoutMs,
                                 bool checkFirst);

// Moves the damaged file at path, with the log SQLite kept beside it, to a
// name that says when (record-damaged-2026-03-01T08-15-02Z.sqlite); the
// name it now has.
Result<QString> moveRecordAside(const QString &path);

// What came back of a damaged record.
struct RecoveredRecord {
    qint64 children = 0;
    qint64 sessions = 0;
    qint64 answers = 0;
};

// Copies into the family's file open in into what can still be read of the
// damaged record at path: its children, sessions and answers under their
// own numbers, skipping the pages that cannot be read. The summaries follow
// from the answers.
Result<RecoveredRecord> recoverRecord(RecordDatabase &into, const QString &path);

// Opens the family's file read-only on a connection of its own, without
// writing anything and without waiting for a writer, hands it to read when
// it has tables, and closes it again. No file yet reads as nothing. Safe on
// any thread once a QCoreApplication exists.
Result<void> readRecordFileWith(const QString &path, const std::function<void(QSqlDatabase &)> &read);

// readRecordFileWith for a read that gives a value: T() when nothing was read.
template <typename T>
Result<T> readRecordFile(const QString &path, const std::function<Result<T>(QSqlDatabase &)> &read)
{
    Result<T> result = T();
    if (const Result<void> opened = readRecordFileWith(path, [&](QSqlDatabase &db) { result = read(db); }); !opened)
        return opened.failure();
    return result;
}
