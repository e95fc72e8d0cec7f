// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recorddatabase.h"
#include "common/logging.h"
#include "record/recordserver.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <QVariant>

QString newRecordConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("chalkpad-record-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The key of the row an INSERT just made: PostgreSQL hands it back with
// RETURNING, SQLite as the last row id.
qint64 insertedId(QSqlQuery &query)
{
    // An INSERT without RETURNING has no row to step to, so next() is false and the last row id
    // answers. The query must be the one that ran the INSERT, before it is used for anything else.
    if (query.next())
        return query.value(0).toLongLong();
    return query.lastInsertId().toLongLong();
}

// A second row where a name or an origin must be unique.
bool isTaken(const QSqlError &error, RecordDialect dialect)
{
    return error.nativeErrorCode()
           == (dialect == RecordDialect::SQLite ? QLatin1String("19") /* SQLITE_CONSTRAINT */
                                                : QLatin1String("23505") /* unique_violation */);
}

// Registers the connection under its name without opening it; the factories set the options and
// open it afterwards. For a server, path is the address as messages show it and is not used to
// connect. Qt ties a connection to the thread that made it, so the object has to be made on the
// thread that will use it.
RecordDatabase::RecordDatabase(QString path, QString connectionName, RecordDialect dialect)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName)), m_dialect(dialect)
{
    m_db = QSqlDatabase::addDatabase(
        dialect == RecordDialect::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_connectionName);
    if (dialect == RecordDialect::SQLite)
        m_db.setDatabaseName(m_path);
}

RecordDatabase::~RecordDatabase()
{
    // The order matters: Qt removes a connection cleanly only when no QSqlDatabase or QSqlQuery
    // uses it any more, so the member lets go of its copy before the name is removed. Queries made
    // on this record must be gone before the record is.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

Result<std::unique_ptr<RecordDatabase>> RecordDatabase::open(const QString &path, OpenOptions options)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot make the folder %1").arg(folder)};

    const auto tryOpen = [&]() -> Result<std::unique_ptr<RecordDatabase>> {
        // Asked afresh each time: the file may just have been moved aside.
        if (const Result<void> check = checkRecordFile(path); !check)
            return check.failure();
        std::unique_ptr<RecordDatabase> record(new RecordDatabase(path, newRecordConnectionName()));
        record->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs));
        if (!record->m_db.open())
            return databaseFailure(QStringLiteral("cannot open %1").arg(path), record->m_db.lastError());
        if (Result<void> done
            = configureRecordFile(record->m_db, path, options.journal.value_or(journalModeForFolder(folder)),
                                  options.busyTimeoutMs, options.checkFirst);
            !done)
            return done.failure();
        return record;
    };

    Result<std::unique_ptr<RecordDatabase>> record = tryOpen();
    if (record.ok() || record.code() != ErrorCode::Damaged)
        return record;
    Result<QString> aside = moveRecordAside(path);
    if (!aside)
        return aside.failure();
    qCWarning(lcRecords).noquote() << QStringLiteral("%1 was damaged (%2); it is kept as %3 and a new record starts")
                                          .arg(path, record.message(), *aside);
    Result<std::unique_ptr<RecordDatabase>> fresh = tryOpen();
    if (!fresh)
        return fresh;
    // What can still be read goes into the fresh record, so a damaged page
    // costs the answers on it and no more.
    if (const Result<RecoveredRecord> back = recoverRecord(**fresh, *aside); !back)
        qCWarning(lcRecords).noquote() << QStringLiteral("nothing came back from %1: %2").arg(*aside, back.message());
    else
        qCWarning(lcRecords).noquote() << QStringLiteral("%1 answers, %2 sessions and %3 children came back from %4")
                                              .arg(back->answers)
                                              .arg(back->sessions)
                                              .arg(back->children)
                                              .arg(*aside);
    return fresh;
}

Result<std::unique_ptr<RecordDatabase>> RecordDatabase::connectServer(const QString &uri, int connectLimitS)
{
    // The server's summaries count an answer on the day it was given where
    // it was given, as the family's file does: the session takes this
    // computer's time zone, asked for with the log-in (a statement after it
    // would be a round trip to a far server). A zone the server does not
    // know refuses the log-in: the connection is made again without it, and
    // the session keeps the server's own.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    Result<std::unique_ptr<RecordDatabase>> record = connectServerIn(uri, connectLimitS, zone);
    if (!record && !zone.isEmpty() && record.message().contains(QLatin1String("\"TimeZone\""))) {
        qCInfo(lcRecords).noquote() << "the server keeps its own time zone:" << record.message();
        record = connectServerIn(uri, connectLimitS, QString());
    }
    return record;
}

Result<std::unique_ptr<RecordDatabase>> RecordDatabase::connectServerIn(const QString &uri, int connectLimitS,
                                                                        const QString &timeZone)
{
    const Result<ServerAddress> address = serverAddress(uri, connectLimitS, timeZone);
    if (!address)
        return address.failure();
    std::unique_ptr<RecordDatabase> record(
        new RecordDatabase(address->shown, newRecordConnectionName(), RecordDialect::PostgreSQL));
    QSqlDatabase &db = record->m_db;
    if (!address->host.isEmpty())
        db.setHostName(address->host);
    if (address->port > 0)
        db.setPort(address->port);
    if (!address->database.isEmpty())
        db.setDatabaseName(address->database);
    if (!address->user.isEmpty())
        db.setUserName(address->user);
    db.setConnectOptions(address->connectOptions);
    if (!db.open())
        return databaseFailure(QStringLiteral("cannot reach %1").arg(record->m_path), db.lastError());
    return record;
}

Result<std::unique_ptr<RecordDatabase>> RecordDatabase::openServer(const QString &uri, int connectLimitS)
{
    Result<std::unique_ptr<RecordDatabase>> record = connectServer(uri, connectLimitS);
    if (!record)
        return record;
    // One round trip: a server that was set up has the table, and one
    // without it was not (version 0). Whether the account teaches comes
    // with it, which the program asks first.
    Result<ServerAtOpen> opened = ::serverAtOpen((*record)->m_db);
    if (!opened)
        return opened.failure();
    (*record)->m_serverAtOpen = *opened;
    if (opened->version != recordSchemaVersion)
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("%1 has the record's tables at version %2, this Chalkpad needs %3: "
                                       "the administrator runs chalkpad-records --setup-server")
                            .arg((*record)->m_path)
                            .arg(opened->version)
                            .arg(recordSchemaVersion)};
    return record;
}

// Runs work between BEGIN and COMMIT and takes everything back when it returns false. work has to
// do its failing statement on the query it is given, because the error is read from there. It must
// not call inTransaction() again: SQLite refuses a BEGIN inside a transaction.
Result<void> RecordDatabase::inTransaction(const QString &what, const std::function<bool(QSqlQuery &)> &work)
{
    QSqlQuery query(m_db);
    // IMMEDIATE takes SQLite's write lock at once, so a second board waits
    // in busy_timeout here instead of failing halfway through. A server
    // locks row by row.
    if (!query.exec(m_dialect == RecordDialect::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return databaseFailure(what, query.lastError());
    if (!work(query)) {
        // Copied before the ROLLBACK, which runs on the same query and replaces its last error.
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(what, error);
    }
    // A COMMIT can fail too, on a full disk for instance, and leave the transaction open. The
    // ROLLBACK ends it, so that the next BEGIN on this connection is not refused.
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(what, error);
    }
    return {};
}
