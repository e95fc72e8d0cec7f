// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/factprogress.h"
#include "common/result.h"
#include "record/recordvalues.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <unordered_map>

class QSqlQuery;
class RecordDatabase;

// Every read and change of the record that the pages and the tools make,
// over one open connection. Synchronous: it belongs to the thread that
// opened the connection (RecordService's, or a tool's own main thread).
//
// The statements are prepared once and kept: Qt's PostgreSQL driver
// otherwise prepares, runs and releases each one, three round trips where
// one does, and the class page on a far server waits for every one. Those
// whose values are only numbers and texts this program made run as they
// are (runOnce), one round trip from the very first.
class RecordQueries {
public:
    explicit RecordQueries(std::unique_ptr<RecordDatabase> record);
    ~RecordQueries();
    RecordQueries(const RecordQueries &) = delete;
    RecordQueries &operator=(const RecordQueries &) = delete;

    // A family's record file, opened for reading and the parents' changes
    // (its quick check left to the board's writer).
    static Result<std::unique_ptr<RecordQueries>> openFile(const QString &path);
    // A school's server as the account the program runs under.
    static Result<std::unique_ptr<RecordQueries>> openServer(const QString &uri);

    // The connection, for what record/ itself does with it (a child's data
    // out, the roster).
    RecordDatabase &record() { return *m_record; }
    // The file's path or the server's address, for messages.
    QString where() const;

    // The children in the order they were added.
    Result<QList<RecordChild>> children();
    Result<RecordChild> addChild(const QString &name);
    // As RecordChildren::add with the names the board gives by itself.
    Result<RecordChild> addChild(const QString &name, const QStringList &automaticNames);
    Result<void> renameChild(qint64 child, const QString &name);
    // The child with every session and answer of theirs.
    Result<void> removeChild(qint64 child);
    // Every session and answer of the child; the child stays.
    Result<void> clearChild(qint64 child);
    // The child's answers as CSV, oldest first (see recordcsv.h).
    Result<QByteArray> answersCsv(const RecordChild &child);

    // Every fact the child was asked, with its last three answers.
    Result<QList<FactSummary>> facts(qint64 child);
    Result<FactDetails> factDetails(qint64 child, const Fact &fact);
    // Every day the child practised, in local days.
    Result<QList<DaySummary>> days(qint64 child);
    Result<DayDetails> dayDetails(qint64 child, QDate day);
    // A child's report in one statement: facts, days, the time practised
    // between the starts of two local days and whether the child is the
    // first; the last day's details with it when that day lies between
    // them. Each as the reads of its own above give it.
    Result<ChildReportRead> childReport(qint64 child, QDate from, QDate to);
    // The time practised between the starts of two local days
    // (practisedMillis: a gap over a minute is a pause).
    Result<qint64> practisedMillisBetween(qint64 child, QDate from, QDate to);
    // The child's first tries (retries, empty and refused presses left
    // out), oldest first, for the curve of each operation's known facts.
    Result<QList<FirstTry>> firstTries(qint64 child);
    // What the practice keeps of each fact and the last typing check.
    Result<PracticeHistory> practice(qint64 child);

    // Whether the account may read the class: on a server a member of
    // chalkpad_teacher (a superuser is a member of every role); a file's
    // reader always may.
    Result<bool> teaches();
    // The account the connection logged in as (a file: empty).
    Result<QString> account();

    // By name; the pupils with answers and those only named in a group.
    Result<QList<ClassPupil>> pupils();
    // By name.
    Result<QStringList> groups();
    // The names in a group, by name; NotFound for a group that is not there.
    Result<QStringList> groupMembers(const QString &group);
    // The children's ids of a group's pupils who have answered (an empty
    // list when none has); NotFound for a group that is not there.
    Result<QList<qint64>> groupPupils(const QString &group);
    // Makes the group, or replaces its members, by pupil name; no pupils
    // removes it (NotFound when there is none). An empty group name is
    // OutOfRange. On a server only the teacher may: NotPermitted otherwise.
    Result<void> setGroup(const QString &group, const QStringList &pupils);
    // Over the given pupils (children's ids); empty = the whole class.
    // Facts no pupil of them was asked are not listed.
    Result<QList<ClassFact>> classFacts(const QList<qint64> &pupils = {});
    // The table's figures of the given pupils (ids), the week from monday.
    Result<QList<PupilFigures>> pupilFigures(const QList<qint64> &pupils, QDate monday);
    // The teacher's page in one statement: the pupils, the groups, and the
    // figures (the week from monday) and facts of a group's pupils (an
    // empty name, or a group that is not there, is the whole class),
    // each as its read above gives it.
    Result<ClassRead> classRead(const QString &group, QDate monday);
    // The answers of the given pupils as CSV, the family CSV's columns with
    // the pupil's name in the first, oldest first.
    Result<QByteArray> classCsv(const QList<qint64> &pupils = {});

private:
    class Rows;
    // The statement, prepared on its first use and kept.
    Result<QSqlQuery *> kept(const QString &what, const QString &statement);
    // The statement, prepared on its first run and kept, run with values
    // bound to its placeholders in order.
    Result<Rows> run(const QString &what, const QString &statement, const QVariantList &values);
    // A statement with nothing to bind, run as it is and not kept: one
    // round trip each time, where a prepared one costs two the first time.
    // One at a time: its rows end before the next.
    Result<Rows> runOnce(const QString &what, const QString &statement);

    std::unique_ptr<RecordDatabase> m_record;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    std::unique_ptr<QSqlQuery> m_children;
    std::unique_ptr<QSqlQuery> m_once;
    QString m_account;
    // The connection's own answer to teaches() is used once, for its first
    // question; later ones ask the server again.
    bool m_askedAtOpen = false;
};
