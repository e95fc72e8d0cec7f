// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordfile.h"
#include "common/logging.h"
#include "common/regularfile.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace {

// record.sqlite -> record-damaged-2026-03-01T08-15-02Z.sqlite: a name
// that says when, and that every file system takes (no colons).
QString asidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + u'Z';
    const QString base = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-damaged-") + stamp;
    QString aside = base + u'.' + info.suffix();
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + u'-' + QString::number(n) + u'.' + info.suffix();
    return aside;
}

bool hasDatabaseHeader(const QByteArray &head)
{
    static const QByteArray magic("SQLite format 3\0", 16);
    return head.isEmpty() || head == magic;
}

// Reads table row by row in the order of its ids, past the pages that cannot
// be read: where reading stops on one, the next id that can be read is
// looked for, first in growing steps, then halving the step, since SQLite
// finds a row by its id without reading the pages before it.
// columns: what to read after the id. take: each row read. skipped: after
// each stretch that could not be read.
void readReadableRows(QSqlDatabase &db, const QString &table, const QString &columns,
                      const std::function<void(const QSqlQuery &)> &take, const std::function<void()> &skipped = {})
{
    const QString select
        = QStringLiteral("SELECT id, %1 FROM %2 NOT INDEXED WHERE id >= ? ORDER BY id").arg(columns, table);
    const auto readableFrom = [&](qint64 from) {
        QSqlQuery probe(db);
        probe.setForwardOnly(true);
        probe.prepare(select + QStringLiteral(" LIMIT 1"));
        probe.addBindValue(from);
        return probe.exec() && (probe.next() || !probe.lastError().isValid());
    };
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 from = std::numeric_limits<qint64>::min();
    for (;;) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(select);
        query.addBindValue(from);
        if (query.exec()) {
            while (query.next()) {
                take(query);
                from = query.value(0).toLongLong();
                if (from == largest)
                    return;
                ++from;
            }
        }
        // A table that is not there, or a file that cannot be read at all,
        // has nothing further to give.
        if (!query.lastError().isValid() || databaseFailure(QString(), query.lastError()).code != ErrorCode::Damaged)
            return;
        query.finish();
        // The first id from which the table reads again.
        qint64 bad = from;
        qint64 step = 1;
        while (!readableFrom(bad + step)) {
            if (step > largest / 4 || bad > largest - 2 * step)
                return; // nothing further can be read
            step *= 2;
        }
        qint64 good = bad + step;
        bad += step / 2;
        while (good - bad > 1) {
            const qint64 middle = bad + (good - bad) / 2;
            (readableFrom(middle) ? good : bad) = middle;
        }
        from = good;
        if (skipped)
            skipped();
    }
}

} // namespace

QString recordFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/chalkpad/record.sqlite");
}

JournalMode journalModeForFileSystem(long fileSystemType)
{
    // The magic numbers of linux/magic.h; CIFS and SMB2 do not fit in 31 bits.
    switch (static_cast<quint32>(fileSystemType)) {
    case 0x6969u: // NFS
    case 0x517Bu: // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
        return JournalMode::Rollback;
    default:
        return JournalMode::WriteAhead;
    }
}

JournalMode journalModeForFolder(const QString &folder)
{
#ifdef Q_OS_LINUX
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) == 0)
        return journalModeForFileSystem(static_cast<long>(info.f_type));
#else
    Q_UNUSED(folder);
#endif
    return JournalMode::WriteAhead;
}

Result<void> checkRecordFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (const Result<void> check = checkRegularFile(path); !check)
        return Failure {ErrorCode::NotRegularFile, path + QStringLiteral(": ") + check.message()};
    const Result<QByteArray> head = readRegularFile(path, 16);
    if (!head)
        return Failure {ErrorCode::Unreadable, path + QStringLiteral(": ") + head.message()};
    if (!hasDatabaseHeader(*head))
        return Failure {ErrorCode::Damaged, path + QStringLiteral(": not an SQLite database")};
    return {};
}

Result<void> configureRecordFile(QSqlDatabase &db, const QString &path, JournalMode journal, int busyTimeoutMs,
                                 bool checkFirst)
{
    QSqlQuery query(db);
    // A damaged page shows here, before anything is written next to it.
    if (checkFirst) {
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
            return databaseFailure(QStringLiteral("cannot check %1").arg(path), query.lastError());
        if (const QString check = query.value(0).toString(); check != QLatin1String("ok"))
            return Failure {ErrorCode::Damaged, QStringLiteral("%1 fails its check: %2").arg(path, check)};
        query.finish();
    } else {
        // Still a database: a file that is none fails here and is moved aside.
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema")))
            return databaseFailure(QStringLiteral("cannot read %1").arg(path), query.lastError());
        query.finish();
    }
    const QString mode = journal == JournalMode::Rollback ? QStringLiteral("DELETE") : QStringLiteral("WAL");
    // Changing the journal takes the file for itself, and SQLite refuses at
    // once rather than wait when another connection is making the tables
    // of a new record (the board's writer and the school sender on a first
    // run, or two boards): try again for as long as any write would wait.
    QElapsedTimer waited;
    waited.start();
    while (!query.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(mode))) {
        const QString code = query.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6"); // SQLITE_BUSY, SQLITE_LOCKED
        if (!busy || waited.hasExpired(busyTimeoutMs))
            return databaseFailure(QStringLiteral("cannot set the journal of %1").arg(path), query.lastError());
        query.finish();
        QThread::msleep(10);
    }
    if (query.next() && query.value(0).toString().compare(mode, Qt::CaseInsensitive) != 0)
        qCInfo(lcRecords).noquote() << path << "keeps journal mode" << query.value(0).toString();
    query.finish();
    // FULL: a committed answer survives the machine going down too, and the
    // writer is off the window's thread, so its fsync costs the child nothing.
    for (const QString &pragma :
         {QStringLiteral("PRAGMA synchronous = FULL"), QStringLiteral("PRAGMA foreign_keys = ON"),
          QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs)}) {
        if (!query.exec(pragma))
            return databaseFailure(QStringLiteral("cannot set up %1").arg(path), query.lastError());
        query.finish();
    }
    return migrateRecord(db);
}

// The damaged file, and the log and index SQLite kept beside it, go out of
// the way; the log is kept with the file, since it may hold the last answers.
Result<QString> moveRecordAside(const QString &path)
{
    const QString aside = asidePath(path);
    if (!QFile::rename(path, aside))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot move %1 aside to %2").arg(path, aside)};
    QFile::rename(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::rename(path + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    return aside;
}

Result<RecoveredRecord> recoverRecord(RecordDatabase &into, const QString &path)
{
    const QString name = newRecordConnectionName();
    RecoveredRecord back;
    Result<void> copied;
    {
        QSqlDatabase damaged = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        damaged.setDatabaseName(path);
        damaged.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery version(damaged);
        if (!damaged.open()) {
            copied = databaseFailure(QStringLiteral("cannot open %1").arg(path), damaged.lastError());
        } else if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
            copied = databaseFailure(QStringLiteral("cannot read %1").arg(path), version.lastError());
        } else {
            // Sessions have their own name and outbox from version 3 on.
            const bool origins = version.value(0).toInt() >= 3;
            version.finish();
            // Read-only: nothing is written into the damaged file.
            QSqlQuery attach(into.connection());
            attach.prepare(QStringLiteral("ATTACH DATABASE ? AS damaged"));
            attach.addBindValue(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
            if (!attach.exec())
                copied = databaseFailure(QStringLiteral("cannot open %1").arg(path), attach.lastError());
            else
                copied = into.inTransaction(QStringLiteral("cannot copy what was read"), [&](QSqlQuery &insert) {
                    // Rows that a damaged page garbled break a constraint and are
                    // left out: INSERT OR IGNORE, and a failing foreign key.
                    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO children (id, name, position, created)"
                                                  " VALUES (?, ?, ?, ?)"));
                    QSet<qint64> children;
                    readReadableRows(damaged, QStringLiteral("children"), QStringLiteral("name, position, created"),
                                     [&](const QSqlQuery &row) {
                                         for (int column = 0; column < 4; ++column)
                                             insert.addBindValue(row.value(column));
                                         if (insert.exec() && insert.numRowsAffected() > 0) {
                                             children.insert(row.value(0).toLongLong());
                                             ++back.children;
                                         }
                                     });
                    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO sessions (id, child, started, ended, options,"
                                                  " origin, outbox) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                    readReadableRows(damaged, QStringLiteral("sessions"),
                                     origins ? QStringLiteral("child, started, ended, options, origin, outbox")
                                             : QStringLiteral("child, started, ended, options, NULL, 0"),
                                     [&](const QSqlQuery &row) {
                                         for (int column = 0; column < 5; ++column)
                                             insert.addBindValue(row.value(column));
                                         insert.addBindValue(row.value(5).isNull() ? QVariant(
                                                                 QUuid::createUuid().toString(QUuid::WithoutBraces))
                                                                                   : row.value(5));
                                         insert.addBindValue(row.value(6));
                                         if (insert.exec() && insert.numRowsAffected() > 0)
                                             ++back.sessions;
                                     });
                    // The answers, many more, go over in stretches of ids that
                    // read, each in one statement from the damaged file attached
                    // to this connection: three times as fast as row by row. A
                    // stretch is its first id and how many rows it has, so that
                    // the statement never reads one row past it, into the damage.
                    QList<std::pair<qint64, qint64>> stretches;
                    bool newStretch = true;
                    readReadableRows(
                        damaged, QStringLiteral("answers"), QStringLiteral("id"),
                        [&](const QSqlQuery &row) {
                            if (newStretch)
                                stretches.append({row.value(0).toLongLong(), 0});
                            ++stretches.last().second;
                            newStretch = false;
                        },
                        [&] { newStretch = true; });
                    const QString readable = QStringLiteral(
                        " FROM (SELECT * FROM damaged.answers NOT INDEXED WHERE id >= ? ORDER BY id LIMIT ?)"
                        " WHERE child IN (SELECT id FROM main.children)");
                    // An answer whose session could not be read gets one in its
                    // place, from its first answer to its last, so it is kept.
                    QSqlQuery missing(into.connection());
                    missing.prepare(
                        QStringLiteral("SELECT session, MIN(child), MIN(at), MAX(at)") + readable
                        + QStringLiteral(" AND session NOT IN (SELECT id FROM main.sessions) GROUP BY session"));
                    QSqlQuery standIn(into.connection());
                    standIn.prepare(QStringLiteral("INSERT INTO sessions (id, child, started, ended, options, origin)"
                                                   " VALUES (?, ?, ?, ?, '', ?)"));
                    QSet<qint64> standIns;
                    insert.prepare(
                        QStringLiteral("INSERT OR IGNORE INTO answers (id, session, child, at, operation, top,"
                                       " bottom, given, verdict, millis)"
                                       " SELECT id, session, child, at, operation, top, bottom, given, verdict,"
                                       " millis")
                        + readable + QStringLiteral(" AND session IN (SELECT id FROM main.sessions)"));
                    for (const auto &[first, rows] : std::as_const(stretches)) {
                        missing.addBindValue(first);
                        missing.addBindValue(rows);
                        if (!missing.exec())
                            continue;
                        QList<QVariantList> places;
                        while (missing.next())
                            places.append({missing.value(0), missing.value(1), missing.value(2), missing.value(3)});
                        missing.finish();
                        for (const QVariantList &place : std::as_const(places)) {
                            standIn.addBindValue(place.at(0));
                            standIn.addBindValue(place.at(1));
                            standIn.addBindValue(place.at(2));
                            standIn.addBindValue(place.at(3));
                            standIn.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                            if (standIn.exec())
                                standIns.insert(place.at(0).toLongLong());
                        }
                        insert.addBindValue(first);
                        insert.addBindValue(rows);
                        if (insert.exec())
                            back.answers += insert.numRowsAffected();
                    }
                    insert.prepare(
                        QStringLiteral("UPDATE sessions SET"
                                       " started = (SELECT MIN(at) FROM answers WHERE session = sessions.id),"
                                       " ended = (SELECT MAX(at) FROM answers WHERE session = sessions.id)"
                                       " WHERE id = ?"));
                    for (const qint64 session : std::as_const(standIns)) {
                        insert.addBindValue(session);
                        if (!insert.exec())
                            return false;
                    }
                    return true;
                });
        }
        damaged.close();
    }
    QSqlQuery(into.connection()).exec(QStringLiteral("DETACH DATABASE damaged"));
    QSqlDatabase::removeDatabase(name);
    if (!copied)
        return copied.failure();
    return back;
}

Result<void> readRecordFileWith(const QString &path, const std::function<void(QSqlDatabase &)> &read)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (const Result<void> check = checkRegularFile(path); !check)
        return Failure {ErrorCode::NotRegularFile, path + QStringLiteral(": ") + check.message()};
    const QString name = newRecordConnectionName();
    Result<void> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            result = databaseFailure(QStringLiteral("cannot open %1").arg(path), db.lastError());
        } else {
            Result<int> version = recordFileVersion(db);
            if (!version)
                result = version.failure();
            else if (*version >= 1)
                read(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
