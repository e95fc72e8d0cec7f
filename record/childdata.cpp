// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/childdata.h"
#include "common/logging.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "settings/storedoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Copies one child's rows out of the record into CSV files, erases a child from every place that
// keeps them, and deletes answers older than a keeping period. An export walks a fixed list of
// tables, streams each into its own file and ends with a JSON index of what was written. Erasing
// takes the rows first and the child's options file second, in the record file and then on the
// server. Purging deletes old answers and has the database triggers rebuild the summaries from
// what is left. SQLite and PostgreSQL take different steps throughout. Failures come back as
// Result values, and the first one ends the work.
struct ExportedTable {
    QString file;
    QString statement; // one value bound: the child's id, or their name
    bool byName = false;
    bool fileOnly = false; // kept in a family's file only
};

// Each statement binds exactly one value, which streamTable picks through byName. Only the group
// members are looked up by name; the others go by id. The ORDER BY clauses keep the rows in a
// steady order from one export to the next.
QList<ExportedTable> exportedTables()
{
    return {
        {QStringLiteral("child.csv"), QStringLiteral("SELECT * FROM children WHERE id = ?")},
        {QStringLiteral("sessions.csv"), QStringLiteral("SELECT * FROM sessions WHERE child = ? ORDER BY id")},
        {QStringLiteral("answers.csv"), QStringLiteral("SELECT * FROM answers WHERE child = ? ORDER BY id")},
        {QStringLiteral("fact_summary.csv"),
         QStringLiteral("SELECT * FROM fact_summary WHERE child = ? ORDER BY operation, first, second")},
        {QStringLiteral("day_summary.csv"), QStringLiteral("SELECT * FROM day_summary WHERE child = ? ORDER BY day")},
        {QStringLiteral("practice_facts.csv"),
         QStringLiteral("SELECT * FROM practice_facts WHERE child = ? ORDER BY operation, first, second"), false, true},
        {QStringLiteral("typing_checks.csv"), QStringLiteral("SELECT * FROM typing_checks WHERE child = ? ORDER BY at"),
         false, true},
        {QStringLiteral("groups.csv"),
         QStringLiteral("SELECT group_name FROM group_members WHERE pupil = ? ORDER BY group_name"), true},
    };
}

// One table's rows into a file, a row at a time through a buffer, so the
// memory stays small whatever the number of answers.
Result<qint64> streamTable(RecordDatabase &record, const ExportedTable &table, const RecordChild &child,
                           const QString &path)
{
    QSqlQuery query(record.connection());
    // Forward-only has to be set before the query runs; it spares Qt from caching rows already
    // passed.
    query.setForwardOnly(true);
    query.prepare(table.statement);
    query.addBindValue(table.byName ? QVariant(child.name) : QVariant(child.id));
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read %1").arg(table.file), query.lastError());
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so any return
    // before that leaves an earlier export at this path untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot write %1: %2").arg(path, out.errorString())};
    const QSqlRecord columns = query.record();
    QStringList fields;
    for (int column = 0; column < columns.count(); ++column)
        fields << columns.fieldName(column);
    // The header comes from the result's own columns, so a table without rows still gives a file
    // with its header, and a new column appears without a change here.
    QByteArray buffer = csvRecord(fields);
    qint64 rows = 0;
    while (query.next()) {
        for (int column = 0; column < columns.count(); ++column) {
            const QVariant value = query.value(column);
            // A null QVariant can still carry a number type, whose text would be 0; a null string
            // keeps a missing value from reading as a real one.
            fields[column] = value.isNull() ? QString() : value.toString();
        }
        buffer += csvRecord(fields);
        ++rows;
        // The limit is 1048576 bytes. Less than that stays in the buffer for the write after the
        // loop. A short write leaves the loop early, and QSaveFile remembers the error, so
        // commit() below refuses the file.
        if (buffer.size() > 1 << 20) {
            if (out.write(buffer) != buffer.size())
                break;
            buffer.clear();
        }
    }
    // next() returns false at the end of the rows and also on an error, so only this check tells a
    // complete table from one cut off midway.
    if (query.lastError().isValid())
        return databaseFailure(QStringLiteral("cannot read %1").arg(table.file), query.lastError());
    if (out.write(buffer) != buffer.size() || !out.commit())
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot write %1: %2").arg(path, out.errorString())};
    // Counts data rows only, without the header.
    return rows;
}

// The values are bound in the order of the question marks. A statement that cannot be prepared
// makes exec() fail too, so the one result covers both steps.
bool exec(QSqlQuery &query, const QString &statement, const QVariantList &values = {})
{
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

// Writes the tables one after another and child.json last, since that lists each file with its row
// count. A failure on the way leaves the files already committed in the folder.
Result<ChildExport> exportChild(RecordDatabase &record, const RecordChild &child, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot make the folder %1").arg(folder)};
    const bool server = record.dialect() == RecordDialect::PostgreSQL;
    ChildExport done;
    QJsonArray files;
    // One snapshot, so the files agree with each other while a board writes.
    QSqlQuery snapshot(record.connection());
    // PostgreSQL by default takes a new snapshot for each statement, so the stricter level has to
    // be asked for. In SQLite a plain BEGIN is enough: the first read fixes what the later ones
    // see. streamTable reads over the same connection and so falls inside this transaction.
    snapshot.exec(server ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ") : QStringLiteral("BEGIN"));
    for (const ExportedTable &table : exportedTables()) {
        if (table.fileOnly && server)
            continue;
        Result<qint64> rows = streamTable(record, table, child, QDir(folder).filePath(table.file));
        if (!rows) {
            snapshot.exec(QStringLiteral("ROLLBACK"));
            return rows.failure();
        }
        if (table.file == QLatin1String("answers.csv"))
            done.answers = *rows;
        done.files << table.file;
        files.append(QJsonObject {{QStringLiteral("file"), table.file}, {QStringLiteral("rows"), *rows}});
    }
    // The transaction only read, so there is nothing to commit; rolling back just ends the
    // snapshot.
    snapshot.exec(QStringLiteral("ROLLBACK"));
    const QJsonObject about {
        {QStringLiteral("format"), QStringLiteral("chalkpad-child")},
        {QStringLiteral("version"), childExportVersion},
        {QStringLiteral("child"), QJsonObject {{QStringLiteral("id"), child.id}, {QStringLiteral("name"), child.name}}},
        {QStringLiteral("exported"), recordTimeText(QDateTime::currentDateTimeUtc())},
        {QStringLiteral("record"), record.path()},
        {QStringLiteral("files"), files},
    };
    QSaveFile json(QDir(folder).filePath(QStringLiteral("child.json")));
    const QByteArray bytes = QJsonDocument(about).toJson();
    if (!json.open(QIODevice::WriteOnly) || json.write(bytes) != bytes.size() || !json.commit())
        return Failure {ErrorCode::WriteFailed,
                        QStringLiteral("cannot write %1: %2").arg(json.fileName(), json.errorString())};
    // Written last but listed first.
    done.files.prepend(QStringLiteral("child.json"));
    return done;
}

// Deletes the rows in one transaction, then, for SQLite only, clears the old bytes out of the log
// and the file. A failure in that second part comes after the deletion is done, which is why its
// messages say that the child was erased.
Result<void> eraseChild(RecordDatabase &record, const RecordChild &child)
{
    const bool file = record.dialect() == RecordDialect::SQLite;
    QSqlQuery query(record.connection());
    // Deleted rows' bytes are overwritten with zeros, not left on free pages.
    if (file && !query.exec(QStringLiteral("PRAGMA secure_delete = ON")))
        return databaseFailure(QStringLiteral("cannot erase %1").arg(child.name), query.lastError());
    // The child's row takes every other row of theirs with it (ON DELETE
    // CASCADE); the groups know them by name.
    const Result<void> deleted
        = record.inTransaction(QStringLiteral("cannot erase %1").arg(child.name), [&](QSqlQuery &q) {
              return exec(q, QStringLiteral("DELETE FROM group_members WHERE pupil = ?"), {child.name})
                     && exec(q, QStringLiteral("DELETE FROM children WHERE id = ?"), {child.id});
          });
    // The clean-up must stay outside the transaction, because SQLite refuses VACUUM within one. A
    // server's storage is not touched from here.
    if (!deleted || !file)
        return deleted;
    // The log holds the pages as they were until a checkpoint copies them
    // back; then the file is written afresh without its free pages.
    for (const QString &statement : {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), QStringLiteral("VACUUM"),
                                     QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}) {
        // The second checkpoint is needed because VACUUM itself writes the new pages through the
        // log when the record uses one.
        if (!query.exec(statement))
            return databaseFailure(QStringLiteral("%1 was erased, but the file could not be cleaned").arg(child.name),
                                   query.lastError());
        // A checkpoint that is blocked still counts as an executed statement; it reports this in
        // the first column of its row, where anything but 0 means it could not finish. VACUUM is
        // left out, as it gives no row.
        if (statement.contains(QLatin1String("checkpoint")) && query.next() && query.value(0).toInt() != 0)
            return Failure {ErrorCode::Database,
                            QStringLiteral("%1 was erased, but another program holds the record, so the log still "
                                           "has the old pages: erase again once every board is closed")
                                .arg(child.name)};
        // Ends the statement before the next one, since VACUUM fails while another statement on
        // the connection is still active.
        query.finish();
    }
    return {};
}

// The first child in the list (index 0) keeps their options in the program's store, the later ones
// in files of their own. With children 3 and 7, erasing 7 removes 7's file, while erasing 3 moves
// 7's file into the program's place, as 7 is now first. A next of 0 means nobody follows. Returns
// the paths that were changed.
Result<QStringList> eraseChildOptions(qint64 childId, int index, qint64 next)
{
    QStringList touched;
    const QString own = childStorePath(childId);
    if (index > 0) {
        if (!own.isEmpty() && QFileInfo::exists(own)) {
            if (!QFile::remove(own))
                return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot remove %1").arg(own)};
            touched << own;
        }
        return touched;
    }
    const QString program = programStorePath();
    if (program.isEmpty())
        return touched;
    const QString nextOwn = next > 0 ? childStorePath(next) : QString();
    if (!nextOwn.isEmpty() && QFileInfo::exists(nextOwn)) {
        // QFile::rename() does not overwrite, so the old store has to go first. If it could not be
        // removed, the rename fails and reports it.
        QFile::remove(program);
        if (!QFile::rename(nextOwn, program))
            return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot move %1 to %2").arg(nextOwn, program)};
        touched << program;
    } else if (QFileInfo::exists(program)) {
        if (!QFile::remove(program))
            return Failure {ErrorCode::WriteFailed, QStringLiteral("cannot remove %1").arg(program)};
        touched << program;
    }
    return touched;
}

// Today counts as one of the kept days: 1 gives today, and 30 on 31 March gives 2 March. keepDays
// must be at least 1, as 0 would give tomorrow and put all of today's answers past the period.
QDate firstKeptDay(const QDate &today, int keepDays)
{
    return today.addDays(-(keepDays - 1));
}

Result<PurgeResult> purgeAnswers(RecordDatabase &record, const QDate &firstKept)
{
    const bool server = record.dialect() == RecordDialect::PostgreSQL;
    // The comparisons below are strict, so an answer given exactly at the start of the first kept
    // day stays.
    const QString cutoff = recordTimeText(firstKept.startOfDay());
    PurgeResult purged;
    // The freed pages are overwritten, so what is past the period is not
    // left in the file's free space.
    if (!server)
        QSqlQuery(record.connection()).exec(QStringLiteral("PRAGMA secure_delete = ON"));
    const Result<void> done = record.inTransaction(QStringLiteral("cannot delete the old answers"), [&](QSqlQuery &q) {
        // Child by child, along the index of each child's answers by time:
        // a start with nothing past the period reads a few index pages.
        if (!q.exec(QStringLiteral("SELECT id FROM children")))
            return false;
        // The ids are gathered first because the deletes reuse the same query, which would end the
        // SELECT.
        QVariantList all;
        while (q.next())
            all << q.value(0);
        QVariantList children;
        for (const QVariant &child : std::as_const(all)) {
            if (!exec(q, QStringLiteral("DELETE FROM answers WHERE child = ? AND at < ?"), {child, cutoff}))
                return false;
            // Only children who lost answers are noted; the summaries of the others still hold and
            // are not rebuilt.
            if (const int deleted = q.numRowsAffected(); deleted > 0) {
                purged.answers += deleted;
                children << child;
            }
        }
        purged.children = children.size();
        // A session that began before the cutoff but still has a kept answer stays, so no answer
        // loses its session. This must run after the answers are deleted.
        if (!exec(q,
                  QStringLiteral("DELETE FROM sessions WHERE started < ?"
                                 " AND NOT EXISTS (SELECT 1 FROM answers WHERE answers.session = sessions.id)"),
                  {cutoff}))
            return false;
        purged.sessions = q.numRowsAffected();
        if (!server && !exec(q, QStringLiteral("DELETE FROM typing_checks WHERE at < ?"), {cutoff}))
            return false;
        if (children.isEmpty())
            return true;
        // The summaries are what the triggers made of the answers in order:
        // those that stay go through the triggers once more.
        // Written out: the server prepares no CREATE TABLE AS, and they are
        // the record's own numbers.
        QStringList numbers;
        for (const QVariant &child : std::as_const(children))
            numbers << QString::number(child.toLongLong());
        const QString affected = QStringLiteral(" WHERE child IN (%1)").arg(numbers.join(u','));
        // The kept answers are set aside, answers and both summaries are emptied for these
        // children, and the answers go back in by id, so the triggers count them in their first
        // order. OVERRIDING SYSTEM VALUE lets PostgreSQL take the old ids instead of giving new
        // ones. Its temporary table goes at commit; SQLite's would last as long as the connection,
        // so it is dropped by hand.
        return q.exec((server ? QStringLiteral("CREATE TEMP TABLE kept_answers ON COMMIT DROP AS SELECT * FROM answers")
                              : QStringLiteral("CREATE TEMP TABLE kept_answers AS SELECT * FROM answers"))
                      + affected)
               && q.exec(QStringLiteral("DELETE FROM answers") + affected)
               && q.exec(QStringLiteral("DELETE FROM fact_summary") + affected)
               && q.exec(QStringLiteral("DELETE FROM day_summary") + affected)
               && q.exec(server ? QStringLiteral("INSERT INTO answers OVERRIDING SYSTEM VALUE"
                                                 " SELECT * FROM kept_answers ORDER BY id")
                                : QStringLiteral("INSERT INTO answers SELECT * FROM kept_answers ORDER BY id"))
               && (server || q.exec(QStringLiteral("DROP TABLE kept_answers")));
    });
    if (!done)
        return done.failure();
    return purged;
}

// Gives 0 for no keeping period: when there is no system store, no such key, or a value that is
// not a whole number above 0. "30" with spaces around it gives 30; "-5" and "30 days" give 0.
int recordKeepDaysSetting()
{
    const std::unique_ptr<QSettings> system = openSystemStore();
    if (!system)
        return 0;
    bool number = false;
    const int days = system->value(QStringLiteral("Records/KeepDays")).toString().trimmed().toInt(&number);
    return number && days > 0 ? days : 0;
}

// A name missing from one place is no error as long as the other knows it; NotFound comes back
// only when neither does. Other failures return at once, with whatever was erased before them
// staying erased. An empty server text skips the server.
Result<QStringList> eraseChildEverywhere(const QString &name, const QString &recordPath, const QString &server)
{
    QStringList places;
    bool found = false;
    if (QFileInfo::exists(recordPath)) {
        Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(recordPath);
        if (!record)
            return record.failure();
        // The list is read before erasing, because the child's position in it decides what happens
        // to the options files and is lost once the row is gone.
        Result<QList<RecordChild>> children = RecordChildren(**record).list();
        if (!children)
            return children.failure();
        if (Result<RecordChild> child = RecordChildren(**record).find(name); child) {
            found = true;
            int index = 0;
            while (index < children->size() && children->at(index).id != child->id)
                ++index;
            // For children 4, 9 and 12 in list order, erasing 4 gives index 0 and next 9; erasing
            // 12 gives index 2 and next 0, as nobody has to move up.
            const qint64 next = index == 0 && children->size() > 1 ? children->at(1).id : 0;
            if (Result<void> erased = eraseChild(**record, *child); !erased)
                return erased.failure();
            places << recordPath;
            Result<QStringList> options = eraseChildOptions(child->id, index, next);
            if (!options)
                return options.failure();
            places << *options;
        } else if (child.code() != ErrorCode::NotFound) {
            return child.failure();
        }
    }
    if (!server.isEmpty()) {
        Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::openServer(server);
        if (!record)
            return record.failure();
        if (Result<RecordChild> child = RecordChildren(**record).find(name); child) {
            found = true;
            if (Result<void> erased = eraseChild(**record, *child); !erased)
                return erased.failure();
            places << (*record)->path();
        } else if (child.code() != ErrorCode::NotFound) {
            return child.failure();
        }
    }
    if (!found)
        return Failure {ErrorCode::NotFound, QStringLiteral("no child is called %1").arg(name)};
    qCInfo(lcRecords).noquote() << QStringLiteral("erased %1 and everything kept about them from %2")
                                       .arg(name, places.join(QStringLiteral(", ")));
    return places;
}
