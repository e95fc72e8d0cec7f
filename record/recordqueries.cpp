// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordqueries.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>
#include <algorithm>
#include <map>

namespace {

// Statements with a list of pupils in them differ by the list; the class
// page asks for few lists, and a long session of it should not keep every
// one it ever asked for.
constexpr qsizetype mostStatementsKept = 48;

// The pupils' ids as a list for IN (...): numbers only, so nothing a
// caller gives can change the statement.
QString idList(const QList<qint64> &ids)
{
    // Must not be given an empty list where the result goes into IN (...), because it would come
    // out as an empty text and leave the parentheses bare. The callers test for that first. Ids 3
    // and 7 give "3,7".
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids)
        numbers << QString::number(id);
    return numbers.join(u',');
}

// Two different names can count as equal in the user's language; comparing their code units then
// settles the order, so a sorted list comes out the same each time instead of depending on what
// order the rows arrived in.
bool byName(const QString &a, const QString &b)
{
    const int order = QString::localeAwareCompare(a, b);
    return order != 0 ? order < 0 : a < b;
}

// Every problem on the board that the fact can be shown as, signs included;
// the answers are looked up by these through the record's index.
QList<std::pair<int, int>> problemsOfFact(const Fact &fact)
{
    // The two signs give at most four candidates, and factOfProblem decides which of them really
    // are this fact. For a subtraction with first 5 and second 3 the candidates are 8 and 3, 2 and
    // 3, 2 and -3, 8 and -3; 2 - 3 is not 5, so the filter is what keeps such a pair out.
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
                // The problem is built backwards from its result: the bottom number gets its sign
                // first, and the top is then the result plus or minus that bottom.
                bottom = fact.second * s1;
                top = fact.first + bottom * s2;
                break;
            case Operation::Divide:
                // The top is a product, so the division has no remainder: first 4 and second 3
                // give 12 and 3, -12 and 3, -12 and -3, 12 and -3 as candidates.
                bottom = fact.second * s1;
                top = fact.first * bottom * s2;
                break;
            }
            const std::pair<int, int> problem {top, bottom};
            // A zero has no sign, so both signs then yield the same pair; the contains test keeps
            // such a problem from being listed twice.
            if (factOfProblem(fact.operation, top, bottom) == fact && !problems.contains(problem))
                problems.append(problem);
        }
    }
    return problems;
}

// Midnight of the day in this computer's time zone, written as the UTC text the answers carry, so
// it can be compared with them inside a statement. One hour east of UTC, 2 March 2026 starts at
// 2026-03-01T23:00:00.000Z.
QString localDayStart(QDate day)
{
    return recordTimeText(QDateTime(day, QTime(0, 0), QTimeZone::systemTimeZone()));
}

// A fact summary's row is known as isKnown has it: right in at least two
// of its last three first tries (the summaries keep only first tries).
// Every read of the class that decides it says it with these words;
// tst_rulesacross holds them to isKnown.
const QString knownInSql = QStringLiteral("CASE WHEN last1_right + COALESCE(last2_right, 0)"
                                          " + COALESCE(last3_right, 0) >= 2 THEN 1 ELSE 0 END");

// An answer that is a first try, as isFirstTry (common/factprogress.h) has
// it: not a retry (the board marks each one, and the schema's update
// marked the older answers), and right or wrong, no empty or refused
// press. The curve and the teacher's table read first tries with these
// words; tst_rulesacross holds them to isFirstTry.
const QString firstTryInSql = QStringLiteral("retry = 0 AND verdict IN ('correct', 'wrong')");

// The operations the record's texts name, for IN (...): a summary of any
// other is no fact of the page's.
QString operationsInSql()
{
    QStringList texts;
    for (Operation operation : allOperations)
        texts << u'\'' + operationText(operation) + u'\'';
    return texts.join(QStringLiteral(", "));
}

// The class's pupils: the children, each with the groups that name them,
// and those only named in a group; by name, their groups too.
QList<ClassPupil> classPupilsOf(const QList<RecordChild> &children, QMap<QString, QStringList> groupsOf)
{
    QList<ClassPupil> pupils;
    for (const RecordChild &child : children)
        pupils.append({child, groupsOf.take(child.name)});
    for (auto it = groupsOf.cbegin(); it != groupsOf.cend(); ++it)
        pupils.append({RecordChild {0, it.key()}, it.value()});
    for (ClassPupil &pupil : pupils)
        std::sort(pupil.groups.begin(), pupil.groups.end(), byName);
    std::sort(pupils.begin(), pupils.end(),
              [](const ClassPupil &a, const ClassPupil &b) { return byName(a.child.name, b.child.name); });
    return pupils;
}

// The facts a pupil knows not, with how often each was missed: the most
// missed first, at most mostFactsToWorkOn.
QList<Fact> toWorkOnOf(QList<std::pair<int, Fact>> facts)
{
    std::stable_sort(facts.begin(), facts.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<Fact> chosen;
    for (qsizetype i = 0; i < facts.size() && i < mostFactsToWorkOn; ++i)
        chosen << facts[i].second;
    return chosen;
}

} // namespace

// A kept statement's rows while they are read. Its end finishes the
// statement: SQLite keeps a read transaction open under an unfinished one,
// and the board's writer must not wait for a page that has its rows.
class RecordQueries::Rows {
public:
    // The query is borrowed, not owned: it stays in m_prepared. No Rows may still be alive when
    // run is called again, since the same statement would be restarted under it, or the query
    // deleted when the kept statements are cleared.
    explicit Rows(QSqlQuery *query) : m_query(query) { }
    // The source is left with a null pointer, so its destructor does not finish the statement
    // while the new owner is still reading. Returning a Rows inside a Result depends on this.
    Rows(Rows &&other) noexcept : m_query(std::exchange(other.m_query, nullptr)) { }
    Rows &operator=(Rows &&) = delete;
    ~Rows()
    {
        if (m_query)
            m_query->finish();
    }
    QSqlQuery *operator->() const { return m_query; }
    bool next() const { return m_query->next(); }
    QVariant value(int i) const { return m_query->value(i); }
    // An error met while stepping through the rows (a damaged page).
    std::optional<Failure> failed(const QString &what) const
    {
        // next() returns false both at the end of the rows and on an error, so a reader has to ask
        // here after its loop; otherwise a list cut short would pass for a complete one.
        if (m_query->lastError().isValid())
            return databaseFailure(what, m_query->lastError());
        return std::nullopt;
    }

private:
    QSqlQuery *m_query;
};

RecordQueries::RecordQueries(std::unique_ptr<RecordDatabase> record) : m_record(std::move(record))
{ }

// The kept statements go before the connection they were prepared on.
RecordQueries::~RecordQueries()
{
    m_prepared.clear();
    m_children.reset();
    m_once.reset();
}

Result<std::unique_ptr<RecordQueries>> RecordQueries::openFile(const QString &path)
{
    RecordDatabase::OpenOptions options;
    // The check would read the whole file before the first page is shown. Without it a damaged
    // page is noticed when a statement reaches it, and is then reported through Rows::failed.
    options.checkFirst = false;
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(path, options);
    if (!record)
        return record.failure();
    return std::make_unique<RecordQueries>(std::move(*record));
}

Result<std::unique_ptr<RecordQueries>> RecordQueries::openServer(const QString &uri)
{
    // No limit of its own is passed, so the wait for the server is the URI's connect_timeout, or
    // five seconds without one.
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::openServer(uri);
    if (!record)
        return record.failure();
    return std::make_unique<RecordQueries>(std::move(*record));
}

QString RecordQueries::where() const
{
    return m_record->path();
}

Result<QSqlQuery *> RecordQueries::kept(const QString &what, const QString &statement)
{
    auto kept = m_prepared.find(statement);
    if (kept == m_prepared.end()) {
        if (m_prepared.size() >= mostStatementsKept)
            m_prepared.clear();
        auto query = std::make_unique<QSqlQuery>(m_record->connection());
        query->setForwardOnly(true);
        if (!query->prepare(statement))
            return databaseFailure(what, query->lastError());
        kept = m_prepared.emplace(statement, std::move(query)).first;
    }
    return kept->second.get();
}

Result<RecordQueries::Rows> RecordQueries::runOnce(const QString &what, const QString &statement)
{
    if (!m_once) {
        m_once = std::make_unique<QSqlQuery>(m_record->connection());
        m_once->setForwardOnly(true);
    }
    if (!m_once->exec(statement)) {
        const Failure failure = databaseFailure(what, m_once->lastError());
        m_once->finish();
        return failure;
    }
    return Rows(m_once.get());
}

Result<RecordQueries::Rows> RecordQueries::run(const QString &what, const QString &statement,
                                               const QVariantList &values)
{
    Result<QSqlQuery *> prepared = kept(what, statement);
    if (!prepared)
        return prepared.failure();
    QSqlQuery &query = **prepared;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec()) {
        const Failure failure = databaseFailure(what, query.lastError());
        query.finish();
        return failure;
    }
    return Rows(&query);
}

Result<QList<RecordChild>> RecordQueries::children()
{
    // This query lives outside m_prepared: readChildren prepares it on first use and finds it
    // ready afterwards, and clearing the kept statements does not touch it.
    if (!m_children)
        m_children = std::make_unique<QSqlQuery>(m_record->connection());
    return readChildren(*m_children);
}

Result<RecordChild> RecordQueries::addChild(const QString &name)
{
    return RecordChildren(*m_record).add(name);
}

Result<RecordChild> RecordQueries::addChild(const QString &name, const QStringList &automaticNames)
{
    return RecordChildren(*m_record).add(name, automaticNames);
}

Result<void> RecordQueries::renameChild(qint64 child, const QString &name)
{
    return RecordChildren(*m_record).rename(child, name);
}

Result<void> RecordQueries::removeChild(qint64 child)
{
    return RecordChildren(*m_record).remove(child);
}

Result<void> RecordQueries::clearChild(qint64 child)
{
    return RecordChildren(*m_record).clear(child);
}

Result<QByteArray> RecordQueries::answersCsv(const RecordChild &child)
{
    return ::answersCsv(*m_record, child);
}

Result<QList<FactSummary>> RecordQueries::facts(qint64 child)
{
    const QString what = QStringLiteral("cannot read the facts");
    // "right" is quoted: PostgreSQL reserves the word.
    Result<Rows> rows
        = run(what,
              QStringLiteral("SELECT operation, first, second, asked, \"right\", last1_right, last1_millis,"
                             " last2_right, last2_millis, last3_right, last3_millis"
                             " FROM fact_summary WHERE child = ?"),
              {child});
    if (!rows)
        return rows.failure();
    QList<FactSummary> facts;
    while (rows->next()) {
        const std::optional<Operation> operation = operationFromText(rows->value(0).toString());
        // A row whose operation text is not recognised is passed over, so one such row does not
        // cost the caller the remaining facts.
        if (!operation)
            continue;
        FactSummary summary {{*operation, rows->value(1).toInt(), rows->value(2).toInt()},
                             rows->value(3).toInt(),
                             rows->value(4).toInt(),
                             {}};
        // Columns 5, 7 and 9 hold whether an answer was right, and 6, 8 and 10 its time. The first
        // null ends the list: a fact answered twice has no third pair, and recent gets two
        // entries, in the order last1, last2.
        for (int i = 0; i < 3; ++i) {
            const QVariant right = rows->value(5 + 2 * i);
            if (right.isNull())
                break;
            summary.recent.append({right.toBool(), rows->value(6 + 2 * i).toLongLong()});
        }
        facts.append(summary);
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return facts;
}

Result<FactDetails> RecordQueries::factDetails(qint64 child, const Fact &fact)
{
    const QList<std::pair<int, int>> problems = problemsOfFact(fact);
    FactDetails details;
    if (problems.isEmpty())
        return details;
    // A cell pointed at on a report just opened waits behind the curve's
    // read: run as it is, its statement costs a far server one round trip,
    // where prepared it would cost two the first time. Its values are
    // numbers and an operation's own name, never anything typed.
    QStringList matches;
    for (const auto &[top, bottom] : problems)
        matches << QStringLiteral("(top = %1 AND bottom = %2)").arg(top).arg(bottom);
    const QString what = QStringLiteral("cannot read the answers of a fact");
    Result<Rows> rows = runOnce(what, QStringLiteral("SELECT verdict, given, millis FROM answers"
                                                     " WHERE child = %1 AND operation = '%2' AND verdict <> 'empty'"
                                                     " AND (%3)")
                                          .arg(child)
                                          .arg(operationText(fact.operation), matches.join(QStringLiteral(" OR "))));
    if (!rows)
        return rows.failure();
    QList<qint64> rightTimes;
    std::map<QString, int> wrong;
    while (rows->next()) {
        ++details.asked;
        if (rows->value(0).toString() == QLatin1String("correct")) {
            ++details.right;
            rightTimes.append(rows->value(2).toLongLong());
        } else {
            ++wrong[rows->value(1).toString()];
        }
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    for (const auto &[given, count] : wrong)
        details.wrongAnswers.append({given, count});
    std::stable_sort(details.wrongAnswers.begin(), details.wrongAnswers.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    details.medianMillis = medianOf(rightTimes);
    return details;
}

Result<QList<DaySummary>> RecordQueries::days(qint64 child)
{
    const QString what = QStringLiteral("cannot read the days");
    // The days are stored as ISO texts, year first, so ordering by the text is ordering by date.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT day, answers, \"right\", known_change FROM day_summary"
                                           " WHERE child = ? ORDER BY day"),
                            {child});
    if (!rows)
        return rows.failure();
    QList<DaySummary> days;
    while (rows->next())
        days.append({QDate::fromString(rows->value(0).toString(), Qt::ISODate), rows->value(1).toInt(),
                     rows->value(2).toInt(), rows->value(3).toInt()});
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return days;
}

Result<DayDetails> RecordQueries::dayDetails(qint64 child, QDate day)
{
    const QString what = QStringLiteral("cannot read the answers of a day");
    // The local day's bounds in the UTC times the answers carry.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT verdict, millis FROM answers"
                                           " WHERE child = ? AND at >= ? AND at < ? AND verdict <> 'empty'"),
                            {child, localDayStart(day), localDayStart(day.addDays(1))});
    if (!rows)
        return rows.failure();
    // The statement took the day's start but not the next day's start, so an answer at midnight
    // belongs to one day only. Both bounds are worked out from the calendar, which makes a day of
    // 23 or 25 hours come out right when the clocks change.
    DayDetails details;
    QList<qint64> times;
    while (rows->next()) {
        ++details.answers;
        if (rows->value(0).toString() == QLatin1String("correct"))
            ++details.right;
        times.append(rows->value(1).toLongLong());
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    details.medianMillis = medianOf(times);
    return details;
}

Result<ChildReportRead> RecordQueries::childReport(qint64 child, QDate from, QDate to)
{
    const QString what = QStringLiteral("cannot read the child's answers");
    // The reads of facts, days, practisedMillisBetween and children, each
    // a round trip to a far server, as one statement: a row per fact, per
    // day and per answer between the two days, and the record's first
    // child. The last day's details are worked out here from those answers
    // when they hold that day, as they do for a child who practised this
    // week. Its values are a number and two times this program wrote, so
    // it runs as it is: one round trip each time, the first included
    // (prepared, the first would take two, and the Progress page waits
    // for it).
    const QString fromAt = localDayStart(from);
    const QString toAt = localDayStart(to);
    const QString statement
        = QStringLiteral("SELECT 'fact' AS kind, operation AS t1, '' AS t2, first AS n1, second AS n2, asked AS n3,"
                         " \"right\" AS n4, last1_right AS n5, last1_millis AS n6, last2_right AS n7,"
                         " last2_millis AS n8, last3_right AS n9, last3_millis AS n10"
                         " FROM fact_summary WHERE child = %1"
                         " UNION ALL SELECT 'day', day, '', answers, \"right\", known_change, 0, 0, 0, 0, 0, 0, 0"
                         " FROM day_summary WHERE child = %1"
                         " UNION ALL SELECT 'answer', at, verdict, millis, 0, 0, 0, 0, 0, 0, 0, 0, 0"
                         " FROM answers WHERE child = %1 AND at >= '%2' AND at < '%3' AND verdict <> 'empty'"
                         " UNION ALL SELECT 'first', '', '', (SELECT id FROM children ORDER BY position, id LIMIT 1),"
                         " 0, 0, 0, 0, 0, 0, 0, 0, 0")
              .arg(child)
              .arg(fromAt, toAt);
    Result<Rows> rows = runOnce(what, statement);
    if (!rows)
        return rows.failure();
    ChildReportRead read;
    // By their texts, as the reads of their own order them.
    QList<std::pair<QString, DaySummary>> days;
    struct Answer {
        QString at;
        bool right = false;
        qint64 millis = 0;
    };
    QList<Answer> answers;
    while (rows->next()) {
        const QString kind = rows->value(0).toString();
        const QString text = rows->value(1).toString();
        if (kind == QLatin1String("fact")) {
            const std::optional<Operation> operation = operationFromText(text);
            if (!operation)
                continue;
            FactSummary summary {{*operation, rows->value(3).toInt(), rows->value(4).toInt()},
                                 rows->value(5).toInt(),
                                 rows->value(6).toInt(),
                                 {}};
            for (int i = 0; i < 3; ++i) {
                const QVariant right = rows->value(7 + 2 * i);
                if (right.isNull())
                    break;
                summary.recent.append({right.toBool(), rows->value(8 + 2 * i).toLongLong()});
            }
            read.facts.append(summary);
        } else if (kind == QLatin1String("day")) {
            days.append({text,
                         {QDate::fromString(text, Qt::ISODate), rows->value(3).toInt(), rows->value(4).toInt(),
                          rows->value(5).toInt()}});
        } else if (kind == QLatin1String("answer")) {
            answers.append({text, rows->value(2).toString() == QLatin1String("correct"), rows->value(3).toLongLong()});
        } else if (kind == QLatin1String("first")) {
            const QVariant first = rows->value(3);
            read.first = first.isNull() || first.toLongLong() == child;
        }
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    std::stable_sort(days.begin(), days.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[text, day] : std::as_const(days))
        read.days.append(day);
    std::stable_sort(answers.begin(), answers.end(), [](const Answer &a, const Answer &b) { return a.at < b.at; });
    QList<QDateTime> times;
    times.reserve(answers.size());
    for (const Answer &answer : std::as_const(answers))
        times.append(QDateTime::fromString(answer.at, Qt::ISODateWithMs));
    read.practisedMillis = practisedMillis(times);
    if (!read.days.isEmpty() && read.days.constLast().day.isValid()) {
        const QDate last = read.days.constLast().day;
        const QString start = localDayStart(last);
        const QString end = localDayStart(last.addDays(1));
        if (start >= fromAt && end <= toAt) {
            DayDetails details;
            QList<qint64> millis;
            for (const Answer &answer : std::as_const(answers)) {
                if (answer.at < start || answer.at >= end)
                    continue;
                ++details.answers;
                if (answer.right)
                    ++details.right;
                millis.append(answer.millis);
            }
            details.medianMillis = medianOf(millis);
            read.lastDay = details;
        }
    }
    return read;
}

// The day to is not included: a week runs from its Monday to the next Monday. Retries count as
// practice as well, since the child was working on them.
Result<qint64> RecordQueries::practisedMillisBetween(qint64 child, QDate from, QDate to)
{
    const QString what = QStringLiteral("cannot read the answers' times");
    // Sorting by time matters because practisedMillis looks at the gap between neighbours. Answers
    // at 10:00:00, 10:00:20 and 10:05:00 give 20 seconds, as the second gap is longer than a
    // minute.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT at FROM answers WHERE child = ? AND at >= ? AND at < ?"
                                           " AND verdict <> 'empty' ORDER BY at"),
                            {child, localDayStart(from), localDayStart(to)});
    if (!rows)
        return rows.failure();
    QList<QDateTime> times;
    while (rows->next())
        times.append(QDateTime::fromString(rows->value(0).toString(), Qt::ISODateWithMs));
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return practisedMillis(times);
}

Result<QList<FirstTry>> RecordQueries::firstTries(qint64 child)
{
    const QString what = QStringLiteral("cannot read the first tries");
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT at, operation, top, bottom, verdict FROM answers WHERE child = ?"
                                           " AND %1 AND operation IS NOT NULL ORDER BY id")
                                .arg(firstTryInSql),
                            {child});
    if (!rows)
        return rows.failure();
    QList<FirstTry> tries;
    // The local day of each quarter of an hour of UTC is worked out once:
    // every zone's offset, and so its midnight and its clock changes, falls
    // on a quarter of an hour of UTC, so all of a quarter's answers share
    // their local day, and a long record is converted once per quarter in
    // which the child answered, not once per answer.
    QHash<QString, QDate> dayOfQuarter;
    while (rows->next()) {
        const std::optional<Operation> operation = operationFromText(rows->value(1).toString());
        if (!operation)
            continue;
        const std::optional<Fact> fact = factOfProblem(*operation, rows->value(2).toInt(), rows->value(3).toInt());
        if (!fact)
            continue;
        const QString at = rows->value(0).toString();
        // "2026-03-01T17:" and the quarter of the hour its minutes fall in.
        const QString quarter
            = at.size() >= 16 && at.at(13) == u':' ? at.left(14) + QChar(u'0' + (at.mid(14, 2).toInt() / 15)) : at;
        auto day = dayOfQuarter.find(quarter);
        if (day == dayOfQuarter.end())
            day = dayOfQuarter.insert(quarter, QDateTime::fromString(at, Qt::ISODateWithMs).toLocalTime().date());
        tries.append({*day, *fact, rows->value(4).toString() == QLatin1String("correct")});
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return tries;
}

Result<PracticeHistory> RecordQueries::practice(qint64 child)
{
    // A school's server keeps no practice memory: the board keeps it in the
    // family's file only.
    if (m_record->dialect() == RecordDialect::PostgreSQL)
        return PracticeHistory {};
    return RecordAnswers(*m_record).practiceHistory(child, QDateTime::currentDateTimeUtc());
}

Result<bool> RecordQueries::teaches()
{
    if (m_record->dialect() != RecordDialect::PostgreSQL)
        return true;
    // The connection's opening asked already: the program's first question
    // costs a far server no round trip of its own.
    if (const std::optional<ServerAtOpen> &opened = m_record->serverAtOpen(); opened && !m_askedAtOpen) {
        m_askedAtOpen = true;
        m_account = opened->account;
        return opened->teaches;
    }
    const QString what = QStringLiteral("cannot ask for the account's roles");
    // A superuser is a member of every role, so the administrator sees the
    // class too.
    // Asked once, as the connection opens: run as it is, one round trip.
    Result<Rows> rows = runOnce(what, QStringLiteral("SELECT pg_has_role('chalkpad_teacher', 'MEMBER'), current_user"));
    if (!rows)
        return rows.failure();
    if (!rows->next())
        return rows->failed(what).value_or(Failure {ErrorCode::Database, what});
    m_account = rows->value(1).toString();
    return rows->value(0).toBool();
}

Result<QString> RecordQueries::account()
{
    if (m_record->dialect() != RecordDialect::PostgreSQL)
        return QString();
    // An empty name means the server has not been asked yet. The first call runs teaches for its
    // side effect, and later ones use the name it stored.
    if (m_account.isEmpty()) {
        if (Result<bool> asked = teaches(); !asked)
            return asked.failure();
    }
    return m_account;
}

Result<QList<ClassPupil>> RecordQueries::pupils()
{
    Result<QList<RecordChild>> children = this->children();
    if (!children)
        return children.failure();
    const QString what = QStringLiteral("cannot read the groups");
    Result<Rows> rows = run(what, QStringLiteral("SELECT pupil, group_name FROM group_members"), {});
    if (!rows)
        return rows.failure();
    QMap<QString, QStringList> groupsOf;
    while (rows->next())
        groupsOf[rows->value(0).toString()].append(rows->value(1).toString());
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return classPupilsOf(*children, std::move(groupsOf));
}

Result<QStringList> RecordQueries::groups()
{
    const QString what = QStringLiteral("cannot read the groups");
    Result<Rows> rows = run(what, QStringLiteral("SELECT name FROM class_groups"), {});
    if (!rows)
        return rows.failure();
    QStringList names;
    while (rows->next())
        names << rows->value(0).toString();
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    // Sorted here instead of in the statement, so names follow the user's language on SQLite and
    // PostgreSQL alike rather than each database's own collation.
    std::sort(names.begin(), names.end(), byName);
    return names;
}

Result<QStringList> RecordQueries::groupMembers(const QString &group)
{
    const QString what = QStringLiteral("cannot read the group %1").arg(group);
    // The left join gives a group without members one row with a null pupil, while an unknown
    // group gives no row. That is how an empty list is told apart from NotFound.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT g.name, m.pupil FROM class_groups g"
                                           " LEFT JOIN group_members m ON m.group_name = g.name WHERE g.name = ?"),
                            {group.trimmed()});
    if (!rows)
        return rows.failure();
    bool found = false;
    QStringList members;
    while (rows->next()) {
        found = true;
        if (!rows->value(1).isNull())
            members << rows->value(1).toString();
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    if (!found)
        return Failure {ErrorCode::NotFound, QStringLiteral("there is no group %1").arg(group)};
    std::sort(members.begin(), members.end(), byName);
    return members;
}

Result<QList<qint64>> RecordQueries::groupPupils(const QString &group)
{
    // The names themselves are not used: the call is made so that an unknown group fails with
    // NotFound instead of looking like a group with nobody in it.
    Result<QStringList> members = groupMembers(group);
    if (!members)
        return members.failure();
    const QString what = QStringLiteral("cannot read the group %1").arg(group);
    // Members who have no child in the record drop out of this join, so the list can be shorter
    // than groupMembers, or empty for a group that does exist.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT c.id FROM children c JOIN group_members m ON m.pupil = c.name"
                                           " WHERE m.group_name = ? ORDER BY c.id"),
                            {group.trimmed()});
    if (!rows)
        return rows.failure();
    QList<qint64> ids;
    while (rows->next())
        ids << rows->value(0).toLongLong();
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return ids;
}

// The given pupils replace the group's members as a whole; they are not added to them. A list with
// no usable name removes the group.
Result<void> RecordQueries::setGroup(const QString &group, const QStringList &pupils)
{
    const QString name = group.trimmed();
    if (name.isEmpty())
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a group's name cannot be empty")};
    // Names are trimmed, and blank or repeated ones dropped, so each member is inserted once: "
    // Ann", "Ann" and "" leave just "Ann". Names differing in case count as different.
    QStringList members;
    for (const QString &pupil : pupils)
        if (const QString trimmed = pupil.trimmed(); !trimmed.isEmpty() && !members.contains(trimmed))
            members << trimmed;
    // Set inside the transaction but reported after it: returning false from the work would roll
    // back and report a database error, where NotFound is meant.
    bool missing = false;
    const auto exec = [](QSqlQuery &query, const QString &statement, const QStringList &values) {
        query.prepare(statement);
        for (const QString &value : values)
            query.addBindValue(value);
        return query.exec();
    };
    // A change is rare and its statements are not kept: a transaction's
    // own query runs them.
    const Result<void> done
        = m_record->inTransaction(QStringLiteral("cannot change the group %1").arg(name), [&](QSqlQuery &query) {
              // The old members go first in both cases, so the inserts below start from an empty
              // group. If a later step fails, the rollback brings them back.
              if (!exec(query, QStringLiteral("DELETE FROM group_members WHERE group_name = ?"), {name}))
                  return false;
              if (members.isEmpty()) {
                  if (!exec(query, QStringLiteral("DELETE FROM class_groups WHERE name = ?"), {name}))
                      return false;
                  // Has to be read straight after the delete from class_groups, as the count
                  // belongs to the query's last statement. No affected row means there was no such
                  // group.
                  missing = query.numRowsAffected() == 0;
                  return true;
              }
              // A group that already exists keeps its row and nothing is inserted. The name is
              // bound twice, once as the value and once for the test.
              if (!exec(query,
                        QStringLiteral("INSERT INTO class_groups (name) SELECT ?"
                                       " WHERE NOT EXISTS (SELECT 1 FROM class_groups WHERE name = ?)"),
                        {name, name}))
                  return false;
              for (const QString &member : members)
                  if (!exec(query, QStringLiteral("INSERT INTO group_members (group_name, pupil) VALUES (?, ?)"),
                            {name, member}))
                      return false;
              return true;
          });
    // Checked before missing, which may have been set in a transaction that then failed to commit.
    if (!done)
        return done;
    if (missing)
        return Failure {ErrorCode::NotFound, QStringLiteral("there is no group %1").arg(name)};
    return {};
}

Result<QList<ClassFact>> RecordQueries::classFacts(const QList<qint64> &pupils)
{
    const QString what = QStringLiteral("cannot read the class's facts");
    const QString among = pupils.isEmpty() ? QString() : QStringLiteral(" WHERE s.child IN (%1)").arg(idList(pupils));
    // One row per pupil and fact; known as isKnown has it: right in at
    // least two of the last three answers.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT s.operation, s.first, s.second, c.name, %1"
                                           " FROM fact_summary s JOIN children c ON c.id = s.child%2")
                                .arg(knownInSql, among),
                            {});
    if (!rows)
        return rows.failure();
    std::map<Fact, ClassFact> byFact;
    while (rows->next()) {
        const std::optional<Operation> operation = operationFromText(rows->value(0).toString());
        if (!operation)
            continue;
        const Fact fact {*operation, rows->value(1).toInt(), rows->value(2).toInt()};
        ClassFact &counts = byFact[fact];
        counts.fact = fact;
        ++counts.asked;
        if (rows->value(4).toInt() != 0)
            ++counts.known;
        else
            counts.missing << rows->value(3).toString();
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    QList<ClassFact> facts;
    for (auto &[fact, counts] : byFact) {
        std::sort(counts.missing.begin(), counts.missing.end(), byName);
        facts.append(std::move(counts));
    }
    return facts;
}

Result<QList<PupilFigures>> RecordQueries::pupilFigures(const QList<qint64> &pupils, QDate monday)
{
    if (pupils.isEmpty())
        return QList<PupilFigures>();
    std::map<qint64, PupilFigures> figures;
    for (qint64 id : pupils)
        figures[id].child = id;
    const QString ids = idList(pupils);
    const QString what = QStringLiteral("cannot read the pupils' figures");
    {
        // The days are local days, as the board wrote them.
        Result<Rows> rows = run(what,
                                QStringLiteral("SELECT child, MAX(day), SUM(CASE WHEN day >= ? THEN answers ELSE 0 END)"
                                               " FROM day_summary WHERE child IN (%1) GROUP BY child")
                                    .arg(ids),
                                {monday.toString(Qt::ISODate)});
        if (!rows)
            return rows.failure();
        while (rows->next()) {
            PupilFigures &pupil = figures[rows->value(0).toLongLong()];
            pupil.lastDay = QDate::fromString(rows->value(1).toString(), Qt::ISODate);
            pupil.answersThisWeek = rows->value(2).toInt();
        }
        if (std::optional<Failure> failed = rows->failed(what))
            return *failed;
    }
    {
        // The answers' times are UTC, so the week is taken from the local
        // Monday's start in UTC.
        Result<Rows> rows
            = run(what,
                  QStringLiteral("SELECT child, COUNT(*), SUM(CASE WHEN verdict = 'correct' THEN 1 ELSE 0 END)"
                                 " FROM answers WHERE child IN (%1) AND at >= ? AND %2 GROUP BY child")
                      .arg(ids, firstTryInSql),
                  {recordTimeText(QDateTime(monday, QTime(0, 0)))});
        if (!rows)
            return rows.failure();
        while (rows->next()) {
            PupilFigures &pupil = figures[rows->value(0).toLongLong()];
            pupil.firstTries = rows->value(1).toInt();
            pupil.firstTriesRight = rows->value(2).toInt();
        }
        if (std::optional<Failure> failed = rows->failed(what))
            return *failed;
    }
    std::map<qint64, QList<std::pair<int, Fact>>> missed;
    {
        Result<Rows> rows = run(what,
                                QStringLiteral("SELECT child, operation, first, second, asked - \"right\", %1"
                                               " FROM fact_summary WHERE child IN (%2)")
                                    .arg(knownInSql, ids),
                                {});
        if (!rows)
            return rows.failure();
        while (rows->next()) {
            const std::optional<Operation> operation = operationFromText(rows->value(1).toString());
            if (!operation)
                continue;
            const qint64 child = rows->value(0).toLongLong();
            if (rows->value(5).toInt() != 0)
                ++figures[child].factsKnown;
            else
                missed[child].append(
                    {rows->value(4).toInt(), Fact {*operation, rows->value(2).toInt(), rows->value(3).toInt()}});
        }
        if (std::optional<Failure> failed = rows->failed(what))
            return *failed;
    }
    QList<PupilFigures> result;
    for (auto &[child, pupil] : figures) {
        pupil.toWorkOn = toWorkOnOf(std::move(missed[child]));
        result.append(pupil);
    }
    return result;
}

Result<ClassRead> RecordQueries::classRead(const QString &group, QDate monday)
{
    const QString what = QStringLiteral("cannot read the class");
    // One text whatever the group, so it is prepared once and kept, and one
    // round trip to a far server: the rows of each kind tagged, in one
    // UNION ALL (plain columns the driver hands over as they are, where
    // JSON would need each back end's own functions and a parser here).
    // The pupils chosen are the children the group names, all of them for
    // no group; the server sums their facts, so what comes back is a row
    // per fact, per fact a pupil does not know, and per pupil.
    static const QString statement
        = QStringLiteral(
              "WITH chosen AS (SELECT c.id FROM children c"
              "  WHERE NOT EXISTS (SELECT 1 FROM class_groups g WHERE g.name = ?)"
              "  OR EXISTS (SELECT 1 FROM group_members m WHERE m.group_name = ? AND m.pupil = c.name)),"
              " chosen_facts AS (SELECT child, operation, first, second, asked - \"right\" AS missed, %1 AS known"
              "  FROM fact_summary WHERE child IN (SELECT id FROM chosen) AND operation IN (%2))"
              " SELECT 'child' AS kind, id AS child, name AS t1, '' AS t2, 0 AS n1, 0 AS n2, 0 AS n3, 0 AS n4"
              "  FROM children"
              " UNION ALL SELECT 'group', 0, name, '', 0, 0, 0, 0 FROM class_groups"
              " UNION ALL SELECT 'member', 0, pupil, group_name, 0, 0, 0, 0 FROM group_members"
              " UNION ALL SELECT 'fact', 0, operation, '', first, second, COUNT(*), SUM(known) FROM chosen_facts"
              "  GROUP BY operation, first, second"
              " UNION ALL SELECT 'missing', child, operation, '', first, second, missed, 0 FROM chosen_facts"
              "  WHERE known = 0"
              " UNION ALL SELECT 'pupil', c.id, d.last_day, '', COALESCE(d.week, 0), COALESCE(k.known, 0),"
              "  COALESCE(t.tries, 0), COALESCE(t.tries_right, 0) FROM chosen c"
              "  LEFT JOIN (SELECT child, MAX(day) AS last_day, SUM(CASE WHEN day >= ? THEN answers ELSE 0 END) AS week"
              "   FROM day_summary WHERE child IN (SELECT id FROM chosen) GROUP BY child) d ON d.child = c.id"
              "  LEFT JOIN (SELECT child, SUM(known) AS known FROM chosen_facts GROUP BY child) k ON k.child = c.id"
              "  LEFT JOIN (SELECT child, COUNT(*) AS tries,"
              "   SUM(CASE WHEN verdict = 'correct' THEN 1 ELSE 0 END) AS tries_right"
              "   FROM answers WHERE child IN (SELECT id FROM chosen) AND at >= ? AND %3"
              "   GROUP BY child) t ON t.child = c.id")
              .arg(knownInSql, operationsInSql(), firstTryInSql);
    // The days are local days, as the board wrote them; the answers' times
    // are UTC, so the week is taken from the local Monday's start in UTC.
    Result<Rows> rows = run(
        what, statement, {group, group, monday.toString(Qt::ISODate), recordTimeText(QDateTime(monday, QTime(0, 0)))});
    if (!rows)
        return rows.failure();
    QList<RecordChild> children;
    QMap<QString, QStringList> groupsOf;
    ClassRead read;
    std::map<Fact, ClassFact> byFact;
    QList<std::pair<qint64, Fact>> missing;
    std::map<qint64, PupilFigures> figures;
    std::map<qint64, QList<std::pair<int, Fact>>> missed;
    while (rows->next()) {
        const QString kind = rows->value(0).toString();
        const qint64 child = rows->value(1).toLongLong();
        const QString text = rows->value(2).toString();
        if (kind == QLatin1String("child")) {
            children.append({child, text});
        } else if (kind == QLatin1String("group")) {
            read.groups << text;
        } else if (kind == QLatin1String("member")) {
            groupsOf[text].append(rows->value(3).toString());
        } else if (kind == QLatin1String("pupil")) {
            PupilFigures &pupil = figures[child];
            pupil.child = child;
            pupil.lastDay = QDate::fromString(text, Qt::ISODate);
            pupil.answersThisWeek = rows->value(4).toInt();
            pupil.factsKnown = rows->value(5).toInt();
            pupil.firstTries = rows->value(6).toInt();
            pupil.firstTriesRight = rows->value(7).toInt();
        } else if (const std::optional<Operation> operation = operationFromText(text); operation) {
            const Fact fact {*operation, rows->value(4).toInt(), rows->value(5).toInt()};
            if (kind == QLatin1String("fact")) {
                byFact[fact] = ClassFact {fact, rows->value(6).toInt(), rows->value(7).toInt(), {}};
            } else {
                missing.append({child, fact});
                missed[child].append({rows->value(6).toInt(), fact});
            }
        }
    }
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    std::sort(read.groups.begin(), read.groups.end(), byName);
    // A group removed meanwhile leaves the whole class, as the statement took it.
    read.group = read.groups.contains(group) ? group : QString();
    QHash<qint64, QString> names;
    for (const RecordChild &child : std::as_const(children))
        names.insert(child.id, child.name);
    read.pupils = classPupilsOf(children, std::move(groupsOf));
    for (const auto &[child, fact] : std::as_const(missing))
        byFact[fact].missing << names.value(child);
    for (auto &[fact, counts] : byFact) {
        std::sort(counts.missing.begin(), counts.missing.end(), byName);
        read.facts.append(std::move(counts));
    }
    for (auto &[child, pupil] : figures) {
        pupil.toWorkOn = toWorkOnOf(std::move(missed[child]));
        read.figures.append(std::move(pupil));
    }
    return read;
}

Result<QByteArray> RecordQueries::classCsv(const QList<qint64> &pupils)
{
    const QString what = QStringLiteral("cannot read the class's answers");
    const QString among = pupils.isEmpty() ? QString() : QStringLiteral(" WHERE a.child IN (%1)").arg(idList(pupils));
    // The times are UTC texts of one width, so they sort as they read.
    Result<Rows> rows = run(what,
                            QStringLiteral("SELECT c.name, a.session, a.at, a.operation, a.top, a.bottom, a.given,"
                                           " a.verdict, a.millis, a.retry FROM answers a"
                                           " JOIN children c ON c.id = a.child%1 ORDER BY a.at, a.id")
                                .arg(among),
                            {});
    if (!rows)
        return rows.failure();
    // The header is written before any row, so a class without answers gives a file with just its
    // column names. The columns of the statement and of the header have to stay in the same order.
    QByteArray csv = csvRecord(recordCsvHeader());
    while (rows->next()) {
        QStringList fields;
        fields.reserve(10);
        // The 10 is the number of columns selected and must change with them. A null, such as an
        // answer's missing operation, becomes an empty field, so later fields do not shift.
        for (int i = 0; i < 10; ++i)
            fields << rows->value(i).toString();
        csv += csvRecord(fields);
    }
    // An error part way through discards the text built so far, so a caller does not save an
    // incomplete export as if it were whole.
    if (std::optional<Failure> failed = rows->failed(what))
        return *failed;
    return csv;
}
