// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

Failure databaseFailure(const QString &what, const QSqlError &error)
{
    return Failure {ErrorCode::Database, what + QStringLiteral(": ") + error.text()};
}

} // namespace

QStringList recordSchemaStep(int version)
{
    switch (version) {
    case 1:
        // Times are ISO 8601 texts in UTC with milliseconds, so they sort as
        // they read and a CSV export copies them as they are.
        return {
            QStringLiteral("CREATE TABLE children ("
                           " id INTEGER PRIMARY KEY,"
                           " name TEXT NOT NULL UNIQUE,"
                           " position INTEGER NOT NULL,"
                           " created TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE sessions ("
                           " id INTEGER PRIMARY KEY,"
                           " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
                           " started TEXT NOT NULL,"
                           " ended TEXT,"
                           " options TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE answers ("
                           " id INTEGER PRIMARY KEY,"
                           " session INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                           " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
                           " at TEXT NOT NULL,"
                           " operation TEXT,"
                           " top INTEGER NOT NULL,"
                           " bottom INTEGER NOT NULL,"
                           " given TEXT NOT NULL,"
                           " verdict TEXT NOT NULL,"
                           " millis INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX answers_by_child ON answers(child, id)"),
            QStringLiteral("CREATE INDEX sessions_by_child ON sessions(child)"),
        };
    default:
        return {};
    }
}

Result<int> recordFileVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return databaseFailure(QStringLiteral("cannot read the schema version"), query.lastError());
    return query.value(0).toInt();
}

Result<void> migrateRecord(QSqlDatabase &db)
{
    Result<int> version = recordFileVersion(db);
    if (!version)
        return version.failure();
    if (*version == recordSchemaVersion)
        return {};
    if (*version > recordSchemaVersion)
        return Failure {ErrorCode::Unsupported,
                        QStringLiteral("written by a newer Chalkpad (schema version %1, this one knows %2)")
                            .arg(*version)
                            .arg(recordSchemaVersion)};
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return databaseFailure(QStringLiteral("cannot start the schema update"), query.lastError());
    // Another program may have updated the file while this one waited for
    // the lock (two boards starting on a new record): look again inside it.
    query.finish();
    version = recordFileVersion(db);
    if (!version || *version >= recordSchemaVersion) {
        query.exec(QStringLiteral("ROLLBACK"));
        return version ? migrateRecord(db) : Result<void>(version.failure());
    }
    for (int step = *version + 1; step <= recordSchemaVersion; ++step) {
        for (const QString &statement : recordSchemaStep(step)) {
            if (!query.exec(statement)) {
                const QSqlError error = query.lastError();
                query.exec(QStringLiteral("ROLLBACK"));
                return databaseFailure(QStringLiteral("schema step %1 failed").arg(step), error);
            }
        }
    }
    // PRAGMA takes no bound values.
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(recordSchemaVersion))
        || !query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return databaseFailure(QStringLiteral("cannot finish the schema update"), error);
    }
    return {};
}
