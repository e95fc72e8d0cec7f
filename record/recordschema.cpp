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
    case 2: {
        // The report reads a summary per fact and per day, kept by triggers as
        // each answer comes in, so a page over years of answers reads a few
        // hundred rows instead of every answer. The fact of a problem has its
        // signs taken off: add and multiply the two numbers; subtract the
        // difference and the number taken away; divide the quotient and the
        // divisor. Facts beyond 0 .. 12 and empty Go! presses are not counted.
        const QString second = QStringLiteral("abs(NEW.bottom)");
        const QString first = QStringLiteral(
            "(CASE NEW.operation"
            " WHEN 'subtract' THEN (CASE WHEN NEW.top - NEW.bottom BETWEEN 0 AND 12 THEN NEW.top - NEW.bottom"
            " ELSE NEW.top + NEW.bottom END)"
            " WHEN 'divide' THEN (CASE WHEN NEW.bottom <> 0 AND NEW.top % NEW.bottom = 0"
            " THEN abs(NEW.top / NEW.bottom) ELSE -1 END)"
            " ELSE abs(NEW.top) END)");
        const QString isFact = QStringLiteral("NEW.operation IS NOT NULL AND %1 BETWEEN 0 AND 12"
                                              " AND %2 BETWEEN (NEW.operation = 'divide') AND 12")
                                   .arg(first, second);
        const QString right = QStringLiteral("(NEW.verdict = 'correct')");
        // Known: right in at least two of the fact's last three answers. What
        // this answer changes in the number of known facts is kept per day,
        // so the share of known facts over time needs no replay.
        const QString knownChange
            = QStringLiteral("COALESCE((SELECT (%1 + last1_right + COALESCE(last2_right, 0) >= 2)"
                             " - (last1_right + COALESCE(last2_right, 0) + COALESCE(last3_right, 0) >= 2)"
                             " FROM fact_summary WHERE child = NEW.child AND operation = NEW.operation"
                             " AND first = %2 AND second = %3), 0)")
                  .arg(right, first, second);
        return {
            QStringLiteral("CREATE TABLE fact_summary ("
                           " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
                           " operation TEXT NOT NULL,"
                           " first INTEGER NOT NULL,"
                           " second INTEGER NOT NULL,"
                           " asked INTEGER NOT NULL,"
                           " right INTEGER NOT NULL,"
                           " last1_right INTEGER NOT NULL, last1_millis INTEGER NOT NULL,"
                           " last2_right INTEGER, last2_millis INTEGER,"
                           " last3_right INTEGER, last3_millis INTEGER,"
                           " PRIMARY KEY (child, operation, first, second)) WITHOUT ROWID"),
            // Days in the local time of the program that wrote the answer.
            QStringLiteral("CREATE TABLE day_summary ("
                           " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
                           " day TEXT NOT NULL,"
                           " answers INTEGER NOT NULL,"
                           " right INTEGER NOT NULL,"
                           " known_change INTEGER NOT NULL,"
                           " PRIMARY KEY (child, day)) WITHOUT ROWID"),
            // A fact's own answers and a day's, for the details of one cell or day.
            QStringLiteral("CREATE INDEX answers_by_problem ON answers(child, operation, top, bottom)"),
            QStringLiteral("CREATE INDEX answers_by_time ON answers(child, at)"),
            QStringLiteral("CREATE TRIGGER answers_summarised AFTER INSERT ON answers"
                           " WHEN NEW.verdict <> 'empty' BEGIN"
                           " INSERT INTO day_summary (child, day, answers, right, known_change)"
                           " VALUES (NEW.child, date(NEW.at, 'localtime'), 1, %1, CASE WHEN %2 THEN %3 ELSE 0 END)"
                           " ON CONFLICT (child, day) DO UPDATE SET answers = answers + 1,"
                           " right = right + excluded.right, known_change = known_change + excluded.known_change;"
                           " INSERT INTO fact_summary (child, operation, first, second, asked, right,"
                           " last1_right, last1_millis)"
                           " SELECT NEW.child, NEW.operation, %4, %5, 1, %1, %1, NEW.millis WHERE %2"
                           " ON CONFLICT (child, operation, first, second) DO UPDATE SET asked = asked + 1,"
                           " right = right + excluded.right,"
                           " last3_right = last2_right, last3_millis = last2_millis,"
                           " last2_right = last1_right, last2_millis = last1_millis,"
                           " last1_right = excluded.last1_right, last1_millis = excluded.last1_millis;"
                           " END")
                .arg(right, isFact, knownChange, first, second),
            // The answers kept so far go through the trigger once, in order.
            QStringLiteral("CREATE TEMP TABLE answers_before_summary AS SELECT * FROM answers"),
            QStringLiteral("DELETE FROM answers"),
            QStringLiteral("INSERT INTO answers SELECT * FROM answers_before_summary ORDER BY id"),
            QStringLiteral("DROP TABLE answers_before_summary"),
        };
    }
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
