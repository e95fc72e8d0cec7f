// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordfile.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// Keeps the children table: lists, finds, adds, renames, empties and deletes children, in a
// family's SQLite file or on a PostgreSQL server. The dialect decides how names are cleaned and
// compared: SQLite names go through cleanChildName and childNameKey, server names are only trimmed
// and then matched exactly. Adding looks for the name first and still expects the insert to be
// refused, because another connection may get there in between. Changes that touch several tables
// run in one inTransaction call, which rolls back when the work returns false. Group membership is
// stored by name, not by id, so renaming and removing must update it too.
bool deleteRows(QSqlQuery &query, const QString &statement, qint64 child)
{
    query.prepare(statement);
    query.addBindValue(child);
    return query.exec();
}

// Shared by clear and remove, so both drop the same summary rows along with the answers. The &&
// stops at the first failure, which leaves that statement's error in query for inTransaction to
// report.
bool deleteSummaries(QSqlQuery &query, qint64 child)
{
    return deleteRows(query, QStringLiteral("DELETE FROM fact_summary WHERE child = ?"), child)
           && deleteRows(query, QStringLiteral("DELETE FROM day_summary WHERE child = ?"), child);
}

} // namespace

Result<QString> cleanChildName(const QString &name)
{
    // Trimming comes first, so a line break at the end is dropped while one inside is refused:
    // "Ann\n" becomes "Ann", but "Ann\nLee" gives NotText. Composing before the length check makes
    // an e typed with a separate accent count as one character.
    const QString cleaned = name.trimmed().normalized(QString::NormalizationForm_C);
    if (cleaned.isEmpty())
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    // Checked by whole code points: a letter outside the 16-bit range is two surrogates in a
    // QString, and looking at them singly would refuse it as Other_Surrogate.
    for (const char32_t letter : cleaned.toUcs4()) {
        const QChar::Category category = QChar::category(letter);
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate)
            return Failure {ErrorCode::NotText,
                            QStringLiteral("a child's name cannot hold a line break or another control character")};
    }
    // Counts code points, not QString's 16-bit units, so an emoji stored as a surrogate pair takes
    // one of the 64 places. Exactly 64 passes, 65 is TooLarge.
    if (cleaned.toUcs4().size() > kLongestChildName)
        return Failure {ErrorCode::TooLarge,
                        QStringLiteral("a child's name may have at most %1 characters").arg(kLongestChildName)};
    return cleaned;
}

// Decomposes, folds case, then composes again, so the result does not depend on how the letters
// were typed. Accents survive: "ZOÉ" and "zoé" share a key, "Zoe" has another. The key is for
// comparing only; what gets stored is the cleaned name.
QString childNameKey(const QString &name)
{
    // Compatibility forms too: a name typed in full-width letters is the same name.
    return name.trimmed()
        .normalized(QString::NormalizationForm_KD)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC);
}

Result<QList<RecordChild>> readChildren(QSqlQuery &query)
{
    // Nothing bound, so run as it is: prepared, it costs a far server a
    // round trip more the first time (and kept, a statement held there).
    query.setForwardOnly(true);
    // The id settles ties between equal positions, so the order is the same on every read. first()
    // relies on it when it takes the head of the list.
    if (!query.exec(QStringLiteral("SELECT id, name FROM children ORDER BY position, id")))
        return databaseFailure(QStringLiteral("cannot list the children"), query.lastError());
    QList<RecordChild> children;
    while (query.next())
        children.append({query.value(0).toLongLong(), query.value(1).toString()});
    // next() returns false at the end and on an error alike, so only this check tells a full list
    // from one cut short. The error is copied before finish() lets go of the result.
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return databaseFailure(QStringLiteral("cannot list the children"), error);
    return children;
}

Result<QList<RecordChild>> RecordChildren::list()
{
    QSqlQuery query(m_record.connection());
    return readChildren(query);
}

Result<RecordChild> RecordChildren::find(const QString &name)
{
    // On a school's server the names are the pupils' accounts, which are
    // told apart exactly as the server tells them apart.
    if (m_record.dialect() == RecordDialect::PostgreSQL) {
        // The comparison is left to the server, so its own rules for equal text decide, and
        // childNameKey plays no part.
        QSqlQuery query(m_record.connection());
        query.prepare(QStringLiteral("SELECT id, name FROM children WHERE name = ?"));
        query.addBindValue(name);
        if (!query.exec())
            return databaseFailure(QStringLiteral("cannot look for the child"), query.lastError());
        if (!query.next())
            return Failure {ErrorCode::NotFound, QStringLiteral("no child is called %1").arg(name)};
        return RecordChild {query.value(0).toLongLong(), query.value(1).toString()};
    }
    Result<QList<RecordChild>> all = list();
    if (!all)
        return all.failure();
    // The name as written first: a record from before names were compared
    // this way may hold two that only differ in case.
    for (const RecordChild &child : std::as_const(*all))
        if (child.name == name)
            return child;
    // Second pass, reached only when no stored name matches exactly. If several names share the
    // key, the earliest in list order wins.
    const QString key = childNameKey(name);
    for (const RecordChild &child : std::as_const(*all))
        if (childNameKey(child.name) == key)
            return child;
    return Failure {ErrorCode::NotFound, QStringLiteral("no child is called %1").arg(name)};
}

Result<RecordChild> RecordChildren::find(qint64 id)
{
    QSqlQuery query(m_record.connection());
    query.prepare(QStringLiteral("SELECT id, name FROM children WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return databaseFailure(QStringLiteral("cannot look for the child"), query.lastError());
    if (!query.next())
        return Failure {ErrorCode::NotFound, QStringLiteral("no child has the number %1").arg(id)};
    return RecordChild {query.value(0).toLongLong(), query.value(1).toString()};
}

Result<RecordChild> RecordChildren::first(const QString &defaultName)
{
    // Each round returns unless the list was empty and add then reported Exists, which means a
    // child appeared between the two steps. Any other failure goes straight to the caller.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<QList<RecordChild>> all = list();
        if (!all)
            return all.failure();
        if (!all->isEmpty())
            return all->first();
        // Two boards starting at once on a new record both come here; the
        // one that loses finds the other's child on its second look.
        if (Result<RecordChild> added = add(defaultName); added || added.code() != ErrorCode::Exists)
            return added;
    }
    return Failure {ErrorCode::Database, QStringLiteral("cannot add the first child")};
}

Result<RecordChild> RecordChildren::add(const QString &name)
{
    QString cleaned = name.trimmed();
    // Only SQLite names get the full cleaning. A server name is an account name, so it is trimmed
    // and must not be empty, but is neither recomposed nor held to kLongestChildName.
    if (m_record.dialect() == RecordDialect::SQLite) {
        Result<QString> checked = cleanChildName(name);
        if (!checked)
            return checked.failure();
        cleaned = *checked;
    } else if (cleaned.isEmpty()) {
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    }
    // Success here means the name is taken, and NotFound is the one failure that lets the insert
    // go ahead. A database error must not pass for a free name. In a family's file "ANN" collides
    // with a stored "Ann", and the message shows the stored spelling.
    if (Result<RecordChild> same = find(cleaned); same)
        return Failure {ErrorCode::Exists, QStringLiteral("there is a child called %1 already").arg(same->name)};
    else if (same.code() != ErrorCode::NotFound)
        return same.failure();
    QSqlQuery query(m_record.connection());
    // MAX without GROUP BY yields one row even on an empty table, so the first child is inserted
    // too, at position 0 + 1 = 1. With positions 1, 2 and 4 the next is 5; gaps are not filled.
    // The two placeholders are the name and the creation time, bound in that order.
    query.prepare(QStringLiteral("INSERT INTO children (name, position, created)"
                                 " SELECT ?, COALESCE(MAX(position), 0) + 1, ? FROM children")
                  + m_record.returningId());
    query.addBindValue(cleaned);
    query.addBindValue(recordTimeText(QDateTime::currentDateTimeUtc()));
    if (!query.exec()) {
        if (isTaken(query.lastError(), m_record.dialect())) // added meanwhile
            return Failure {ErrorCode::Exists, QStringLiteral("there is a child called %1 already").arg(cleaned)};
        return databaseFailure(QStringLiteral("cannot add %1").arg(cleaned), query.lastError());
    }
    // insertedId takes the id from a row the statement returned, and falls back on the driver's
    // lastInsertId when there is none.
    return RecordChild {insertedId(query), cleaned};
}

Result<RecordChild> RecordChildren::add(const QString &name, const QStringList &automaticNames)
{
    Result<QList<RecordChild>> all = list();
    if (!all)
        return all.failure();
    // With no children, or with more than one, there is no single automatic child to take over, so
    // this is a plain add.
    if (all->size() != 1)
        return add(name);
    const RecordChild only = all->first();
    const QString key = childNameKey(only.name);
    if (std::none_of(automaticNames.cbegin(), automaticNames.cend(),
                     [&](const QString &automatic) { return childNameKey(automatic) == key; }))
        return add(name);
    QSqlQuery query(m_record.connection());
    query.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers WHERE child = ?)"));
    query.addBindValue(only.id);
    // EXISTS yields one row whether or not there are answers, so a missing row counts as a
    // failure, not as "no answers".
    if (!query.exec() || !query.next())
        return databaseFailure(QStringLiteral("cannot look for the child's answers"), query.lastError());
    if (query.value(0).toBool())
        return add(name);
    // Closes the SELECT before rename starts its transaction on the same connection.
    query.finish();
    if (Result<void> renamed = rename(only.id, name); !renamed)
        return renamed.failure();
    // Read back because rename returns no child and may have stored a cleaned form of name. The id
    // and position are still those of the automatic child.
    return find(only.id);
}

Result<RecordChild> RecordChildren::account()
{
    QSqlQuery query(m_record.connection());
    if (!query.exec(QStringLiteral("SELECT current_user")) || !query.next())
        return databaseFailure(QStringLiteral("cannot ask who is logged in"), query.lastError());
    const QString account = query.value(0).toString();
    // Looks first and adds only on NotFound. If another connection adds the same account in
    // between, add reports Exists and the second round finds that row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Result<RecordChild> found = find(account); found || found.code() != ErrorCode::NotFound)
            return found;
        if (Result<RecordChild> added = add(account); added || added.code() != ErrorCode::Exists)
            return added;
    }
    return Failure {ErrorCode::Database, QStringLiteral("cannot add %1").arg(account)};
}

Result<void> RecordChildren::rename(qint64 child, const QString &name)
{
    QString trimmed = name.trimmed();
    if (m_record.dialect() == RecordDialect::SQLite) {
        Result<QString> checked = cleanChildName(name);
        if (!checked)
            return checked.failure();
        trimmed = *checked;
    } else if (trimmed.isEmpty()) {
        return Failure {ErrorCode::OutOfRange, QStringLiteral("a child's name cannot be empty")};
    }
    // Another child by the same name; the child itself may change the case
    // of their own name.
    if (Result<QList<RecordChild>> all = list(); !all) {
        return all.failure();
    } else {
        for (const RecordChild &other : std::as_const(*all))
            if (other.id != child
                && (other.name == trimmed
                    || (m_record.dialect() == RecordDialect::SQLite
                        && childNameKey(other.name) == childNameKey(trimmed))))
                return Failure {ErrorCode::Exists,
                                QStringLiteral("there is a child called %1 already").arg(other.name)};
    }
    // Fetches the old name while it is still stored, since the group rows can only be found by it.
    // It also turns an unknown id into NotFound; the UPDATE alone would match no row and still
    // succeed.
    Result<RecordChild> before = find(child);
    if (!before)
        return before.failure();
    // The groups know a child by name, and keep them under the new one.
    return m_record.inTransaction(QStringLiteral("cannot rename the child"), [&](QSqlQuery &query) {
        query.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ?"));
        query.addBindValue(trimmed);
        query.addBindValue(child);
        if (!query.exec())
            return false;
        // A group that has the new name in it already keeps that one.
        query.prepare(QStringLiteral("DELETE FROM group_members WHERE pupil = ? AND group_name IN"
                                     " (SELECT group_name FROM group_members WHERE pupil = ?)"));
        query.addBindValue(before->name);
        query.addBindValue(trimmed);
        if (!query.exec())
            return false;
        query.prepare(QStringLiteral("UPDATE group_members SET pupil = ? WHERE pupil = ?"));
        query.addBindValue(trimmed);
        query.addBindValue(before->name);
        return query.exec();
    });
}

Result<void> RecordChildren::clear(qint64 child)
{
    // All four deletes stand or fall together: if one fails, the rollback brings back the rows
    // already deleted, so answers and summaries do not drift apart.
    return m_record.inTransaction(QStringLiteral("cannot delete the child's record"), [&](QSqlQuery &query) {
        return deleteRows(query, QStringLiteral("DELETE FROM answers WHERE child = ?"), child)
               && deleteRows(query, QStringLiteral("DELETE FROM sessions WHERE child = ?"), child)
               && deleteSummaries(query, child);
    });
}

Result<void> RecordChildren::remove(qint64 child)
{
    // The order matters: the group rows are found through the child's name, so they must go while
    // the children row still exists. With that row deleted first, the subquery would be empty and
    // the memberships would stay behind.
    return m_record.inTransaction(QStringLiteral("cannot remove the child"), [&](QSqlQuery &query) {
        return deleteRows(query, QStringLiteral("DELETE FROM answers WHERE child = ?"), child)
               && deleteRows(query, QStringLiteral("DELETE FROM sessions WHERE child = ?"), child)
               && deleteSummaries(query, child)
               && deleteRows(query,
                             QStringLiteral("DELETE FROM group_members WHERE pupil IN"
                                            " (SELECT name FROM children WHERE id = ?)"),
                             child)
               && deleteRows(query, QStringLiteral("DELETE FROM children WHERE id = ?"), child);
    });
}

Result<QList<RecordChild>> readRecordChildren(const QString &path)
{
    return readRecordFile<QList<RecordChild>>(path, [](QSqlDatabase &db) -> Result<QList<RecordChild>> {
        // The query lives only inside the callback, so it is gone before readRecordFile gets
        // control back with the connection.
        QSqlQuery query(db);
        return readChildren(query);
    });
}
