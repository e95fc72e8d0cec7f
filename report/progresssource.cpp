// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/progresssource.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>
#include <algorithm>
#include <map>

namespace {

Failure readFailure(const QString &what, const QSqlError &error)
{
    return Failure {ErrorCode::Database, what + QStringLiteral(": ") + error.text()};
}

// Every problem on the board that the fact can be shown as, signs included;
// the answers are looked up by these through the record's index.
QList<std::pair<int, int>> problemsOfFact(const Fact &fact)
{
    QList<std::pair<int, int>> problems;
    for (int s1 : {1, -1}) {
        for (int s2 : {1, -1}) {
            int top = 0;
            int bottom = 0;
            switch (fact.operation) {
            case Operation::Add:
            case Operation::Multiply:
                top = fact.first * s1;
                bottom = fact.second * s2;
                break;
            case Operation::Subtract:
                bottom = fact.second * s1;
                top = fact.first + bottom * s2;
                break;
            case Operation::Divide:
                bottom = fact.second * s1;
                top = fact.first * bottom * s2;
                break;
            }
            const std::pair<int, int> problem {top, bottom};
            if (factOfProblem(fact.operation, top, bottom) == fact && !problems.contains(problem))
                problems.append(problem);
        }
    }
    return problems;
}

} // namespace

Result<std::unique_ptr<RecordProgressSource>> RecordProgressSource::open(const QString &path)
{
    RecordDatabase::OpenOptions options;
    options.checkFirst = false;
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(path, options);
    if (!record)
        return record.failure();
    return std::make_unique<RecordProgressSource>(std::move(*record));
}

Result<QList<RecordChild>> RecordProgressSource::children()
{
    return m_record->children();
}

Result<QList<FactSummary>> RecordProgressSource::facts(qint64 child)
{
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    // "right" is quoted: PostgreSQL reserves the word.
    query.prepare(QStringLiteral("SELECT operation, first, second, asked, \"right\", last1_right, last1_millis,"
                                 " last2_right, last2_millis, last3_right, last3_millis"
                                 " FROM fact_summary WHERE child = ?"));
    query.addBindValue(child);
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the facts"), query.lastError());
    QList<FactSummary> facts;
    while (query.next()) {
        const std::optional<Operation> operation = operationFromText(query.value(0).toString());
        if (!operation)
            continue;
        FactSummary summary {{*operation, query.value(1).toInt(), query.value(2).toInt()},
                             query.value(3).toInt(),
                             query.value(4).toInt(),
                             {}};
        for (int i = 0; i < 3; ++i) {
            const QVariant right = query.value(5 + 2 * i);
            if (right.isNull())
                break;
            summary.recent.append({right.toBool(), query.value(6 + 2 * i).toLongLong()});
        }
        facts.append(summary);
    }
    return facts;
}

Result<FactDetails> RecordProgressSource::factDetails(qint64 child, const Fact &fact)
{
    const QList<std::pair<int, int>> problems = problemsOfFact(fact);
    FactDetails details;
    if (problems.isEmpty())
        return details;
    QStringList pairs;
    for (const auto &[top, bottom] : problems)
        pairs << QStringLiteral("(top = %1 AND bottom = %2)").arg(top).arg(bottom);
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT verdict, given, millis FROM answers"
                                 " WHERE child = ? AND operation = ? AND verdict <> 'empty' AND (%1)")
                      .arg(pairs.join(QStringLiteral(" OR "))));
    query.addBindValue(child);
    query.addBindValue(operationText(fact.operation));
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the answers of a fact"), query.lastError());
    QList<qint64> rightTimes;
    std::map<QString, int> wrong;
    while (query.next()) {
        ++details.asked;
        if (query.value(0).toString() == QLatin1String("correct")) {
            ++details.right;
            rightTimes.append(query.value(2).toLongLong());
        } else {
            ++wrong[query.value(1).toString()];
        }
    }
    for (const auto &[given, count] : wrong)
        details.wrongAnswers.append({given, count});
    std::stable_sort(details.wrongAnswers.begin(), details.wrongAnswers.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    details.medianMillis = medianOf(rightTimes);
    return details;
}

Result<QList<DaySummary>> RecordProgressSource::days(qint64 child)
{
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT day, answers, \"right\", known_change FROM day_summary"
                                 " WHERE child = ? ORDER BY day"));
    query.addBindValue(child);
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the days"), query.lastError());
    QList<DaySummary> days;
    while (query.next())
        days.append({QDate::fromString(query.value(0).toString(), Qt::ISODate), query.value(1).toInt(),
                     query.value(2).toInt(), query.value(3).toInt()});
    return days;
}

Result<DayDetails> RecordProgressSource::dayDetails(qint64 child, QDate day)
{
    // The local day's bounds in the UTC times the answers carry.
    const QDateTime from(day, QTime(0, 0), QTimeZone::systemTimeZone());
    const QDateTime to(day.addDays(1), QTime(0, 0), QTimeZone::systemTimeZone());
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT verdict, millis FROM answers"
                                 " WHERE child = ? AND at >= ? AND at < ? AND verdict <> 'empty'"));
    query.addBindValue(child);
    query.addBindValue(recordTimeText(from));
    query.addBindValue(recordTimeText(to));
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the answers of a day"), query.lastError());
    DayDetails details;
    QList<qint64> times;
    while (query.next()) {
        ++details.answers;
        if (query.value(0).toString() == QLatin1String("correct"))
            ++details.right;
        times.append(query.value(1).toLongLong());
    }
    details.medianMillis = medianOf(times);
    return details;
}

Result<qint64> ProgressSource::practisedMillisBetween(qint64, QDate, QDate)
{
    return 0;
}

Result<QList<FirstTry>> ProgressSource::firstTries(qint64)
{
    return QList<FirstTry> {};
}

Result<QList<FirstTry>> RecordProgressSource::firstTries(qint64 child)
{
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT at, operation, top, bottom, verdict FROM answers WHERE child = ?"
                                 " AND retry = 0 AND verdict IN ('correct', 'wrong') AND operation IS NOT NULL"
                                 " ORDER BY id"));
    query.addBindValue(child);
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the first tries"), query.lastError());
    QList<FirstTry> tries;
    // A child's answers fall in few distinct minutes of the clock; each
    // minute's local day is worked out once (a zone may be off UTC by a
    // part of an hour, never by seconds).
    QHash<QString, QDate> dayOfMinute;
    while (query.next()) {
        const std::optional<Operation> operation = operationFromText(query.value(1).toString());
        if (!operation)
            continue;
        const std::optional<Fact> fact = factOfProblem(*operation, query.value(2).toInt(), query.value(3).toInt());
        if (!fact)
            continue;
        const QString at = query.value(0).toString();
        const QString minute = at.left(16);
        auto day = dayOfMinute.find(minute);
        if (day == dayOfMinute.end())
            day = dayOfMinute.insert(minute, QDateTime::fromString(at, Qt::ISODateWithMs).toLocalTime().date());
        tries.append({*day, *fact, query.value(4).toString() == QLatin1String("correct")});
    }
    if (query.lastError().isValid())
        return readFailure(QStringLiteral("cannot read the first tries"), query.lastError());
    return tries;
}

Result<qint64> RecordProgressSource::practisedMillisBetween(qint64 child, QDate from, QDate to)
{
    QSqlQuery query(m_record->connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT at FROM answers WHERE child = ? AND at >= ? AND at < ?"
                                 " AND verdict <> 'empty' ORDER BY at"));
    query.addBindValue(child);
    query.addBindValue(recordTimeText(QDateTime(from, QTime(0, 0), QTimeZone::systemTimeZone())));
    query.addBindValue(recordTimeText(QDateTime(to, QTime(0, 0), QTimeZone::systemTimeZone())));
    if (!query.exec())
        return readFailure(QStringLiteral("cannot read the answers' times"), query.lastError());
    QList<QDateTime> times;
    while (query.next())
        times.append(QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs));
    return practisedMillis(times);
}

Result<PracticeHistory> RecordProgressSource::practice(qint64 child)
{
    return m_record->practiceHistory(child, QDateTime::currentDateTimeUtc());
}
