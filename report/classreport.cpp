// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/classreport.h"
#include "report/progresssummary.h"
#include "record/recordcsv.h"

#include <QDateTime>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>

namespace {

// The pupils' ids as a list for IN (...): numbers only, so nothing a
// caller gives can change the statement.
QString idList(const QList<qint64> &ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids)
        numbers << QString::number(id);
    return numbers.join(u',');
}

bool byName(const QString &a, const QString &b)
{
    const int order = QString::localeAwareCompare(a, b);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

Failure ClassSource::classFailure(const QString &what, const QSqlError &error)
{
    // insufficient_privilege: the server's rights said no.
    if (record().dialect() == RecordDialect::PostgreSQL && error.nativeErrorCode() == QLatin1String("42501"))
        return Failure {ErrorCode::NotPermitted, what + QStringLiteral(": ") + error.text()};
    return record().failure(what, error);
}

Result<std::unique_ptr<ClassSource>> ClassSource::openServer(const QString &uri)
{
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::openServer(uri);
    if (!record)
        return record.failure();
    // A superuser is a member of every role, so the administrator sees the
    // class too.
    QSqlQuery query((*record)->connection());
    if (!query.exec(QStringLiteral("SELECT pg_has_role('chalkpad_teacher', 'MEMBER'), current_user")) || !query.next())
        return (*record)->failure(QStringLiteral("cannot ask for the account's roles"), query.lastError());
    if (!query.value(0).toBool())
        return Failure {ErrorCode::NotPermitted, QStringLiteral("%1 is not a teacher (the role chalkpad_teacher) on %2")
                                                     .arg(query.value(1).toString(), (*record)->path())};
    query.finish();
    return std::make_unique<ClassSource>(std::move(*record));
}

Result<std::unique_ptr<ClassSource>> ClassSource::open(const QString &path)
{
    RecordDatabase::OpenOptions options;
    options.checkFirst = false;
    Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(path, options);
    if (!record)
        return record.failure();
    return std::make_unique<ClassSource>(std::move(*record));
}

Result<QList<ClassPupil>> ClassSource::pupils()
{
    Result<QList<RecordChild>> children = record().children();
    if (!children)
        return children.failure();
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT pupil, group_name FROM group_members")))
        return classFailure(QStringLiteral("cannot read the groups"), query.lastError());
    QMap<QString, QStringList> groupsOf;
    while (query.next())
        groupsOf[query.value(0).toString()].append(query.value(1).toString());
    QList<ClassPupil> pupils;
    for (const RecordChild &child : *children)
        pupils.append({child, groupsOf.take(child.name)});
    for (auto it = groupsOf.cbegin(); it != groupsOf.cend(); ++it)
        pupils.append({RecordChild {0, it.key()}, it.value()});
    for (ClassPupil &pupil : pupils)
        std::sort(pupil.groups.begin(), pupil.groups.end(), byName);
    std::sort(pupils.begin(), pupils.end(),
              [](const ClassPupil &a, const ClassPupil &b) { return byName(a.child.name, b.child.name); });
    return pupils;
}

Result<QStringList> ClassSource::groups()
{
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name FROM class_groups")))
        return classFailure(QStringLiteral("cannot read the groups"), query.lastError());
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    std::sort(names.begin(), names.end(), byName);
    return names;
}

Result<QStringList> ClassSource::groupMembers(const QString &group)
{
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT g.name, m.pupil FROM class_groups g"
                                 " LEFT JOIN group_members m ON m.group_name = g.name WHERE g.name = ?"));
    query.addBindValue(group.trimmed());
    if (!query.exec())
        return classFailure(QStringLiteral("cannot read the group %1").arg(group), query.lastError());
    bool found = false;
    QStringList members;
    while (query.next()) {
        found = true;
        if (!query.value(1).isNull())
            members << query.value(1).toString();
    }
    if (!found)
        return Failure {ErrorCode::NotFound, QStringLiteral("there is no group %1").arg(group)};
    std::sort(members.begin(), members.end(), byName);
    return members;
}

Result<QList<qint64>> ClassSource::groupPupils(const QString &group)
{
    Result<QStringList> members = groupMembers(group);
    if (!members)
        return members.failure();
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT c.id FROM children c JOIN group_members m ON m.pupil = c.name"
                                 " WHERE m.group_name = ? ORDER BY c.id"));
    query.addBindValue(group.trimmed());
    if (!query.exec())
        return classFailure(QStringLiteral("cannot read the group %1").arg(group), query.lastError());
    QList<qint64> ids;
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

Result<void> ClassSource::setGroup(const QString &group, const QStringList &pupils)
{
    const QString name = group.trimmed();
    if (name.isEmpty())
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a group's name cannot be empty")};
    QStringList members;
    for (const QString &pupil : pupils)
        if (const QString trimmed = pupil.trimmed(); !trimmed.isEmpty() && !members.contains(trimmed))
            members << trimmed;
    bool missing = false;
    QSqlError refused;
    const auto run = [&](QSqlQuery &query, const QString &statement, const QStringList &values) {
        query.prepare(statement);
        for (const QString &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            refused = query.lastError();
            return false;
        }
        return true;
    };
    const Result<void> done
        = record().inTransaction(QStringLiteral("cannot change the group %1").arg(name), [&](QSqlQuery &query) {
              if (!run(query, QStringLiteral("DELETE FROM group_members WHERE group_name = ?"), {name}))
                  return false;
              if (members.isEmpty()) {
                  if (!run(query, QStringLiteral("DELETE FROM class_groups WHERE name = ?"), {name}))
                      return false;
                  missing = query.numRowsAffected() == 0;
                  return true;
              }
              if (!run(query,
                       QStringLiteral("INSERT INTO class_groups (name) SELECT ?"
                                      " WHERE NOT EXISTS (SELECT 1 FROM class_groups WHERE name = ?)"),
                       {name, name}))
                  return false;
              for (const QString &member : members)
                  if (!run(query, QStringLiteral("INSERT INTO group_members (group_name, pupil) VALUES (?, ?)"),
                           {name, member}))
                      return false;
              return true;
          });
    if (!done)
        return refused.isValid() ? classFailure(QStringLiteral("cannot change the group %1").arg(name), refused) : done;
    if (missing)
        return Failure {ErrorCode::NotFound, QStringLiteral("there is no group %1").arg(name)};
    return {};
}

Result<QList<ClassFact>> ClassSource::classFacts(const QList<qint64> &pupils)
{
    // One row per pupil and fact; known as isKnown has it: right in at
    // least two of the last three answers.
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    const QString among = pupils.isEmpty() ? QString() : QStringLiteral(" WHERE s.child IN (%1)").arg(idList(pupils));
    if (!query.exec(QStringLiteral("SELECT s.operation, s.first, s.second, c.name,"
                                   " CASE WHEN s.last1_right + COALESCE(s.last2_right, 0)"
                                   " + COALESCE(s.last3_right, 0) >= 2 THEN 1 ELSE 0 END"
                                   " FROM fact_summary s JOIN children c ON c.id = s.child%1")
                        .arg(among)))
        return classFailure(QStringLiteral("cannot read the class's facts"), query.lastError());
    std::map<Fact, ClassFact> byFact;
    while (query.next()) {
        const std::optional<Operation> operation = operationFromText(query.value(0).toString());
        if (!operation)
            continue;
        const Fact fact {*operation, query.value(1).toInt(), query.value(2).toInt()};
        ClassFact &counts = byFact[fact];
        counts.fact = fact;
        ++counts.asked;
        if (query.value(4).toInt() != 0)
            ++counts.known;
        else
            counts.missing << query.value(3).toString();
    }
    if (query.lastError().isValid())
        return classFailure(QStringLiteral("cannot read the class's facts"), query.lastError());
    QList<ClassFact> facts;
    for (auto &[fact, counts] : byFact) {
        std::sort(counts.missing.begin(), counts.missing.end(), byName);
        facts.append(std::move(counts));
    }
    return facts;
}

Result<QList<PupilFigures>> ClassSource::pupilFigures(const QList<qint64> &pupils, QDate monday)
{
    std::map<qint64, PupilFigures> figures;
    for (qint64 id : pupils)
        figures[id].child = id;
    if (pupils.isEmpty())
        return QList<PupilFigures>();
    const QString ids = idList(pupils);
    const QString week = monday.toString(Qt::ISODate);
    const auto failed = [this](const QSqlQuery &query) {
        return classFailure(QStringLiteral("cannot read the pupils' figures"), query.lastError());
    };
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    // The days are local days, as the board wrote them.
    query.prepare(QStringLiteral("SELECT child, MAX(day), SUM(CASE WHEN day >= ? THEN answers ELSE 0 END)"
                                 " FROM day_summary WHERE child IN (%1) GROUP BY child")
                      .arg(ids));
    query.addBindValue(week);
    if (!query.exec())
        return failed(query);
    while (query.next()) {
        PupilFigures &pupil = figures[query.value(0).toLongLong()];
        pupil.lastDay = QDate::fromString(query.value(1).toString(), Qt::ISODate);
        pupil.answersThisWeek = query.value(2).toInt();
    }
    // A retry is an answer whose answer before it in the same session was
    // a wrong one to the same problem. The answers' times are UTC, so the
    // week is taken from the local Monday's start in UTC.
    const QString since = recordTimeText(QDateTime(monday, QTime(0, 0)));
    query.prepare(QStringLiteral("SELECT child, COUNT(*), SUM(CASE WHEN verdict = 'correct' THEN 1 ELSE 0 END)"
                                 " FROM (SELECT child, at, verdict,"
                                 "  LAG(verdict) OVER w AS before_verdict, LAG(operation) OVER w AS before_operation,"
                                 "  LAG(top) OVER w AS before_top, LAG(bottom) OVER w AS before_bottom,"
                                 "  operation, top, bottom"
                                 "  FROM answers WHERE child IN (%1)"
                                 "  WINDOW w AS (PARTITION BY session ORDER BY id)) t"
                                 " WHERE at >= ? AND NOT (COALESCE(before_verdict, '') = 'wrong'"
                                 "  AND before_operation = operation AND before_top = top AND before_bottom = bottom)"
                                 " GROUP BY child")
                      .arg(ids));
    query.addBindValue(since);
    if (!query.exec())
        return failed(query);
    while (query.next()) {
        PupilFigures &pupil = figures[query.value(0).toLongLong()];
        pupil.firstTries = query.value(1).toInt();
        pupil.firstTriesRight = query.value(2).toInt();
    }
    query.prepare(QStringLiteral("SELECT child, operation, first, second, asked - \"right\","
                                 " CASE WHEN last1_right + COALESCE(last2_right, 0) + COALESCE(last3_right, 0) >= 2"
                                 " THEN 1 ELSE 0 END"
                                 " FROM fact_summary WHERE child IN (%1)")
                      .arg(ids));
    if (!query.exec())
        return failed(query);
    std::map<qint64, QList<std::pair<int, Fact>>> missed;
    while (query.next()) {
        const std::optional<Operation> operation = operationFromText(query.value(1).toString());
        if (!operation)
            continue;
        const qint64 child = query.value(0).toLongLong();
        if (query.value(5).toInt() != 0)
            ++figures[child].factsKnown;
        else
            missed[child].append(
                {query.value(4).toInt(), Fact {*operation, query.value(2).toInt(), query.value(3).toInt()}});
    }
    if (query.lastError().isValid())
        return failed(query);
    QList<PupilFigures> result;
    for (auto &[child, pupil] : figures) {
        QList<std::pair<int, Fact>> &facts = missed[child];
        std::stable_sort(facts.begin(), facts.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (qsizetype i = 0; i < facts.size() && i < mostFactsToWorkOn; ++i)
            pupil.toWorkOn << facts[i].second;
        result.append(pupil);
    }
    return result;
}

Result<QByteArray> ClassSource::classCsv(const QList<qint64> &pupils)
{
    QSqlQuery query(record().connection());
    query.setForwardOnly(true);
    const QString among = pupils.isEmpty() ? QString() : QStringLiteral(" WHERE a.child IN (%1)").arg(idList(pupils));
    // The times are UTC texts of one width, so they sort as they read.
    if (!query.exec(QStringLiteral("SELECT c.name, a.session, a.at, a.operation, a.top, a.bottom, a.given,"
                                   " a.verdict, a.millis, a.retry FROM answers a JOIN children c ON c.id = a.child%1"
                                   " ORDER BY a.at, a.id")
                        .arg(among)))
        return classFailure(QStringLiteral("cannot read the class's answers"), query.lastError());
    QByteArray csv = csvRecord(recordCsvHeader());
    while (query.next()) {
        QStringList fields;
        fields.reserve(10);
        for (int i = 0; i < 10; ++i)
            fields << query.value(i).toString();
        csv += csvRecord(fields);
    }
    if (query.lastError().isValid())
        return classFailure(QStringLiteral("cannot read the class's answers"), query.lastError());
    return csv;
}
