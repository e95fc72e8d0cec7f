// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The children in the record and their names.
#include "common/result.h"
#include "record/recordvalues.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;
class RecordDatabase;

// The longest name a child may have, in characters.
inline constexpr int kLongestChildName = 64;

// A child's name as the record keeps it: without spaces around it and in
// Unicode's composed form. OutOfRange when nothing is left, TooLarge beyond
// kLongestChildName characters, NotText with a line break or another control
// character in it (a list shows one name a line).
Result<QString> cleanChildName(const QString &name);

// What two names are compared by: Ann, ANN and "Ann" written with other
// Unicode code points for the same letters are one name.
QString childNameKey(const QString &name);

// The children's reads and changes over one connection. In a family's file
// names are compared by childNameKey; on a school's server the names are the
// pupils' accounts, told apart exactly as the server tells them apart.
class RecordChildren {
public:
    explicit RecordChildren(RecordDatabase &record) : m_record(record) { }

    // The children in the order they were added.
    Result<QList<RecordChild>> list();
    Result<RecordChild> find(const QString &name);
    Result<RecordChild> find(qint64 id);
    // The first child; a record without children gets one, named
    // defaultName, which the parents can rename later.
    Result<RecordChild> first(const QString &defaultName);
    Result<RecordChild> add(const QString &name);
    // add, except on a record whose only child is one the board made by
    // itself (named as one of automaticNames) and who has no answer: that
    // child is given the name instead, so the parents' first child does not
    // come second after one they never made.
    Result<RecordChild> add(const QString &name, const QStringList &automaticNames);
    // On a school's server: the child named as the account this connection
    // logged in as, added on its first answer.
    Result<RecordChild> account();
    Result<void> rename(qint64 child, const QString &name);
    // The child with every session and answer of theirs.
    Result<void> remove(qint64 child);
    // Every session and answer of the child; the child stays.
    Result<void> clear(qint64 child);

private:
    RecordDatabase &m_record;
};

// The children in the order they were added: the one statement every
// reader lists them with, run on query.
Result<QList<RecordChild>> readChildren(QSqlQuery &query);

// The children, read without writing anything and without waiting for a
// writer (readRecordFile): for the board's start, which must know whether
// to ask who is practising. No file yet gives no children.
Result<QList<RecordChild>> readRecordChildren(const QString &path);
