// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"
#include "record/recordfile.h"
#include "record/recordschema.h"
#include "record/recordvalues.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// One open connection to the record: a family's file or a school's server.
// What is read and written over it has owners of its own: the children
// (RecordChildren, recordchildren.h), sessions and answers (RecordAnswers,
// recordanswers.h), the CSV (recordcsv.h), the pages' reads
// (RecordQueries). A connection belongs to the thread that opened it: every
// call, and the destruction, must come from there.
class RecordDatabase {
public:
    struct OpenOptions {
        // How long a write waits for another program holding the file.
        int busyTimeoutMs = 5000;
        // The journal; by default the one the folder's file system asks for.
        std::optional<JournalMode> journal;
        // SQLite's quick check reads the whole file (half a second for a
        // million answers): the board's writer wants a damaged file found
        // before it writes next to it; a reader that only shows the record
        // reports a damaged page when it meets one.
        bool checkFirst = true;
    };

    // Opens the record at path, creating it and its folder when missing and
    // bringing its tables up to date. A file that is not a database, or a
    // damaged one, is moved aside with the date in its name (a warning
    // names both paths), a fresh record starts in its place and what can
    // be read of the old one is copied back (recoverRecord). Anything but
    // a regular file under the name is left alone: NotRegularFile.
    static Result<std::unique_ptr<RecordDatabase>> open(const QString &path, OpenOptions options);
    static Result<std::unique_ptr<RecordDatabase>> open(const QString &path) { return open(path, OpenOptions {}); }

    // Connects to a school's server, given as a libpq connection URI (see
    // serverAddress in recordserver.h for what it may hold), as the account
    // the program runs under unless the URI names another. The server's
    // tables are not looked at: setupRecordServer makes them.
    static Result<std::unique_ptr<RecordDatabase>> connectServer(const QString &uri, int connectLimitS = 0);
    // connectServer, on a server that has been set up (setupRecordServer)
    // at this program's version: a pupil never changes its tables.
    static Result<std::unique_ptr<RecordDatabase>> openServer(const QString &uri, int connectLimitS = 0);
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase &) = delete;
    RecordDatabase &operator=(const RecordDatabase &) = delete;

    // The file's path, or the server's address without what must not be shown.
    QString path() const { return m_path; }
    RecordDialect dialect() const { return m_dialect; }
    QSqlDatabase &connection() { return m_db; }
    // What openServer read of the server as it opened (nothing for a file
    // or connectServer).
    const std::optional<ServerAtOpen> &serverAtOpen() const { return m_serverAtOpen; }

    // What an INSERT ends with so that insertedId finds the row's key:
    // PostgreSQL hands it back with RETURNING, SQLite keeps the last row id.
    QString returningId() const
    {
        return m_dialect == RecordDialect::PostgreSQL ? QStringLiteral(" RETURNING id") : QString();
    }

    // work in one transaction: committed when it returns true, rolled back
    // (and what the last statement said returned) when it returns false.
    Result<void> inTransaction(const QString &what, const std::function<bool(QSqlQuery &)> &work);

private:
    RecordDatabase(QString path, QString connectionName, RecordDialect dialect = RecordDialect::SQLite);
    // connectServer with the session's time zone given at the log-in (none: the server's).
    static Result<std::unique_ptr<RecordDatabase>> connectServerIn(const QString &uri, int connectLimitS,
                                                                   const QString &timeZone);

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    RecordDialect m_dialect = RecordDialect::SQLite;
    std::optional<ServerAtOpen> m_serverAtOpen;
};

// A name for a connection of its own: Qt keeps connections by name.
QString newRecordConnectionName();

// The key of the row an INSERT ending in returningId() just made.
qint64 insertedId(QSqlQuery &query);

// A second row where a name or an origin must be unique.
bool isTaken(const QSqlError &error, RecordDialect dialect);
