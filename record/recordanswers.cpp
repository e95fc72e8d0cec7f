// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordanswers.h"
#include "common/logging.h"
#include "record/recorddatabase.h"
#include "record/recordfile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>

// Writes sessions, answers, fact progress and typing checks through SQL, and reads back the
// answers and what the practice starts from. A session is started first, its number goes with
// every batch, and it is ended last, since a later batch opens it again in a SQLite record.
// Answers alone take the same path as a full batch. The practice history can be read over a
// connection already open or from a file's path, and both ways share one function. Times are
// stored as text and parsed again on reading.
Result<qint64> RecordAnswers::startSession(qint64 child, const QDateTime &at, const QString &options, bool outbox)
{
    QSqlQuery query(m_record.connection());
    query.prepare(
        QStringLiteral("INSERT INTO sessions (child, started, options, origin, outbox) VALUES (?, ?, ?, ?, ?)")
        + m_record.returningId());
    // The placeholders are filled by position, so these calls must keep the order of the columns
    // above.
    query.addBindValue(child);
    query.addBindValue(recordTimeText(at));
    query.addBindValue(options.isNull() ? QStringLiteral("") : options); // a null text would be NULL
    // A random identifier of the session's own, which does not depend on the row number this
    // database hands out.
    query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.addBindValue(outbox ? 1 : 0);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot start a session"), query.lastError());
    // The number is read from the query that did the insert, so that query must not be used for
    // anything else in between.
    return insertedId(query);
}

// Replaces an end already there. A number that matches no session changes nothing and still counts
// as success.
Result<void> RecordAnswers::endSession(qint64 session, const QDateTime &at)
{
    QSqlQuery query(m_record.connection());
    query.prepare(QStringLiteral("UPDATE sessions SET ended = ? WHERE id = ?"));
    query.addBindValue(recordTimeText(at));
    query.addBindValue(session);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot end the session"), query.lastError());
    return {};
}

void RecordBatch::append(RecordBatch later)
{
    answers.append(std::move(later.answers));
    // Inside the loop the name progress means the later entry, hence this-> for the member. A fact
    // in both batches ends with the later state; a fact in one of them is kept as it is.
    for (auto &[fact, progress] : later.progress)
        this->progress.insert_or_assign(fact, std::move(progress));
    typingChecks.append(std::move(later.typingChecks));
}

Result<void> RecordAnswers::add(qint64 session, qint64 child, const QList<JudgedAnswer> &answers, bool outbox)
{
    return write(session, child, RecordBatch {answers, {}, {}}, outbox);
}

Result<void> RecordAnswers::write(qint64 session, qint64 child, const RecordBatch &batch, bool outbox)
{
    // A time far ahead (a clock that was wrong when the answer was given)
    // would stretch every chart of the record out to it; a school's server
    // would refuse it and the answers behind it. The others are kept.
    const QDateTime latest = QDateTime::currentDateTimeUtc().addDays(1);
    // An answer left out here is gone for good, but the call can still succeed, so
    // RecordWriter::flush() does not put it back and try it without end. With the clock at 10:00
    // on the 1st, an answer from 10:00 on the 2nd is kept and one from 10:01 is not.
    QList<JudgedAnswer> answers;
    answers.reserve(batch.answers.size());
    for (const JudgedAnswer &answer : batch.answers) {
        if (answer.at > latest)
            qCWarning(lcRecords).noquote() << "an answer dated" << recordTimeText(answer.at)
                                           << "is more than a day ahead of this computer's clock and is not kept";
        else
            answers.append(answer);
    }
    // Without this, a batch whose only answer was just left out would open an ended session again
    // for nothing.
    if (answers.isEmpty() && batch.progress.empty() && batch.typingChecks.isEmpty())
        return {};
    const QString what = QStringLiteral("cannot write %1 answer(s)").arg(answers.size());
    const bool family = m_record.dialect() == RecordDialect::SQLite;
    // A false from this function gives up the whole batch, so each failed statement returns at
    // once and nothing after it is tried.
    return m_record.inTransaction(what, [&](QSqlQuery &query) {
        if (family) {
            // Only an ended session is touched. MAX with two arguments is SQLite's scalar form and
            // can raise the mark but not clear it: 0 with outbox set becomes 1, while 1 without it
            // stays 1.
            query.prepare(QStringLiteral("UPDATE sessions SET ended = NULL, outbox = MAX(outbox, ?)"
                                         " WHERE id = ? AND ended IS NOT NULL"));
            query.addBindValue(outbox ? 1 : 0);
            query.addBindValue(session);
            if (!query.exec())
                return false;
        }
        // Prepared once and run for each answer; after an exec the next addBindValue starts at the
        // first placeholder again, so each round must bind all ten values in column order.
        query.prepare(QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                     " verdict, millis, retry) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const JudgedAnswer &answer : answers) {
            query.addBindValue(session);
            query.addBindValue(child);
            query.addBindValue(recordTimeText(answer.at));
            const QString operation = operationText(answer.operation);
            // An answer without an operation is stored as NULL, not as an empty text.
            query.addBindValue(operation.isEmpty() ? QVariant() : QVariant(operation));
            query.addBindValue(answer.top);
            query.addBindValue(answer.bottom);
            query.addBindValue(answer.given.isNull() ? QStringLiteral("") : answer.given);
            query.addBindValue(verdictText(answer.verdict));
            query.addBindValue(answer.millis);
            query.addBindValue(answer.retry ? 1 : 0);
            if (!query.exec())
                return false;
        }
        // On a server the answers are all that is written. Progress and typing checks in the batch
        // are passed over without a failure, so they are not handed in again.
        if (!family)
            return true;
        if (!batch.progress.empty()) {
            // A replaced row keeps nothing of the old one, so all eleven columns are given each
            // time.
            query.prepare(QStringLiteral(
                "INSERT OR REPLACE INTO practice_facts (child, operation, first, second, showings, recent,"
                " recent_count, known, known_since, kept_after_week, last_shown) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"));
            // An invalid time becomes NULL, which practiceHistoryOf() turns back into an invalid
            // time.
            const auto time
                = [](const QDateTime &at) { return at.isValid() ? QVariant(recordTimeText(at)) : QVariant(); };
            // The values stand in the order of the columns. kept_after_week has three states: NULL
            // while the optional is empty, otherwise 1 or 0.
            for (const auto &[fact, progress] : batch.progress) {
                for (const QVariant &value :
                     {QVariant(child), QVariant(operationText(fact.operation)), QVariant(fact.first),
                      QVariant(fact.second), QVariant(progress.showings), QVariant(progress.recent),
                      QVariant(progress.recentCount), QVariant(progress.known ? 1 : 0), time(progress.knownSince),
                      progress.keptAfterWeek ? QVariant(*progress.keptAfterWeek ? 1 : 0) : QVariant(),
                      time(progress.lastShown)})
                    query.addBindValue(value);
                if (!query.exec())
                    return false;
            }
        }
        if (!batch.typingChecks.isEmpty()) {
            // Replacing lets a check that meets an existing row with the same key go in; a plain
            // insert would fail there and take the answers of the batch with it.
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO typing_checks (child, at, millis) VALUES (?, ?, ?)"));
            for (const TypingCheck &check : batch.typingChecks) {
                query.addBindValue(child);
                query.addBindValue(recordTimeText(check.at));
                query.addBindValue(check.millis);
                if (!query.exec())
                    return false;
            }
        }
        return true;
    });
}

Result<int> RecordAnswers::closeUnendedSessions(qint64 except)
{
    QSqlQuery query(m_record.connection());
    // MAX over no answers gives NULL, and COALESCE then falls back to the start. A session of
    // another board that is still running is closed too; the next write() from that board clears
    // the end again.
    query.prepare(QStringLiteral("UPDATE sessions SET ended = COALESCE((SELECT MAX(at) FROM answers"
                                 " WHERE answers.session = sessions.id), started) WHERE ended IS NULL AND id <> ?"));
    query.addBindValue(except);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot close the sessions left open"), query.lastError());
    return query.numRowsAffected();
}

Result<QList<JudgedAnswer>> readRecordAnswers(const QString &path, qint64 child)
{
    return readRecordFile<QList<JudgedAnswer>>(path, [child](QSqlDatabase &db) -> Result<QList<JudgedAnswer>> {
        QSqlQuery query(db);
        // The retry mark is not selected, so it keeps its default in the answers returned.
        query.prepare(QStringLiteral("SELECT operation, top, bottom, given, verdict, millis, at FROM answers"
                                     " WHERE child = ? ORDER BY id"));
        query.addBindValue(child);
        if (!query.exec())
            return databaseFailure(QStringLiteral("cannot read the answers"), query.lastError());
        QList<JudgedAnswer> answers;
        while (query.next()) {
            JudgedAnswer answer;
            answer.operation = operationFromText(query.value(0).toString());
            answer.top = query.value(1).toInt();
            answer.bottom = query.value(2).toInt();
            answer.given = query.value(3).toString();
            const QString verdict = query.value(4).toString();
            // The stored text is compared with what verdictText() gives for each verdict, so
            // reading follows the spelling used in writing. A text that matches none leaves the
            // default verdict.
            for (Verdict v : {Verdict::Empty, Verdict::Correct, Verdict::Wrong, Verdict::Refused})
                if (verdictText(v) == verdict)
                    answer.verdict = v;
            answer.millis = query.value(5).toLongLong();
            answer.at = QDateTime::fromString(query.value(6).toString(), Qt::ISODateWithMs);
            answers.append(answer);
        }
        return answers;
    });
}

// Needs the times in ascending order. Answers at 0, 20, 90 and 100 seconds have gaps of 20, 70 and
// 10; the 70 is left out and the result is 30000. A gap of exactly 60 seconds still counts, and an
// empty list or a single time gives 0.
qint64 practisedMillis(const QList<QDateTime> &answerTimes)
{
    constexpr qint64 pause = 60 * 1000;
    qint64 total = 0;
    for (qsizetype i = 1; i < answerTimes.size(); ++i) {
        const qint64 gap = answerTimes.at(i - 1).msecsTo(answerTimes.at(i));
        if (gap > 0 && gap <= pause)
            total += gap;
    }
    return total;
}

namespace {

Result<PracticeHistory> practiceHistoryOf(QSqlDatabase &db, qint64 child, const QDateTime &now)
{
    PracticeHistory history;
    // The practice keeps its memory on the family's computer alone.
    if (recordDialect(db) != RecordDialect::SQLite)
        return history;
    Result<int> version = recordFileVersion(db);
    if (!version)
        return version.failure();
    // Returns before the first query on the practice's tables: a file at version 5 gives the empty
    // history, one at version 6 is read.
    if (*version < 6)
        return history;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT operation, first, second, showings, recent, recent_count, known,"
                                 " known_since, kept_after_week, last_shown FROM practice_facts WHERE child = ?"));
    query.addBindValue(child);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read the practice"), query.lastError());
    const auto time = [](const QVariant &value) {
        return value.isNull() ? QDateTime() : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    };
    while (query.next()) {
        const std::optional<Operation> operation = operationFromText(query.value(0).toString());
        // A row whose operation is not recognised is skipped, and the other facts still load.
        if (!operation)
            continue;
        FactProgress progress;
        progress.showings = query.value(3).toInt();
        // Keeps the three lowest bits, to match a count held between 0 and 3. A stored 13 (binary
        // 1101) is read as 5 (101), and a count of 9 as 3.
        progress.recent = query.value(4).toUInt() & 7U;
        progress.recentCount = std::clamp(query.value(5).toInt(), 0, 3);
        progress.known = query.value(6).toInt() != 0;
        progress.knownSince = time(query.value(7));
        if (!query.value(8).isNull())
            progress.keptAfterWeek = query.value(8).toInt() != 0;
        progress.lastShown = time(query.value(9));
        history.facts.insert_or_assign(Fact {*operation, query.value(1).toInt(), query.value(2).toInt()}, progress);
    }
    // The newest check only; without one, the history keeps its default values for both fields.
    query.prepare(QStringLiteral("SELECT at, millis FROM typing_checks WHERE child = ? ORDER BY at DESC LIMIT 1"));
    query.addBindValue(child);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read the typing checks"), query.lastError());
    if (query.next()) {
        history.typingCheckedAt = time(query.value(0));
        history.typingMillis = query.value(1).toLongLong();
    }
    // Today is the child's local day; the answers are kept in UTC.
    const QDateTime dayStart = now.toLocalTime().date().startOfDay().toUTC();
    // The bounds are written by recordTimeText() like the stored times, so both sides compare in
    // one form. The order by time is what practisedMillis() relies on.
    query.prepare(QStringLiteral("SELECT at FROM answers WHERE child = ? AND at >= ? AND at <= ? ORDER BY at"));
    query.addBindValue(child);
    query.addBindValue(recordTimeText(dayStart));
    query.addBindValue(recordTimeText(now.toUTC()));
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot read today's answers"), query.lastError());
    QList<QDateTime> times;
    while (query.next())
        times.append(time(query.value(0)));
    history.practisedTodayMillis = practisedMillis(times);
    return history;
}

} // namespace

Result<PracticeHistory> RecordAnswers::practiceHistory(qint64 child, const QDateTime &now)
{
    return practiceHistoryOf(m_record.connection(), child, now);
}

// Opens the file for this one reading, where practiceHistory() uses the connection its record
// already has.
Result<PracticeHistory> readPracticeHistory(const QString &path, qint64 child, const QDateTime &now)
{
    return readRecordFile<PracticeHistory>(
        path, [child, now](QSqlDatabase &db) { return practiceHistoryOf(db, child, now); });
}
