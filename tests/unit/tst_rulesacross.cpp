// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the record's SQL repeats, held to their C++ functions case by
// case: the fact of a problem (factOfProblem) and when a fact is known
// (isFirstTry, isKnown), and the practice's known when an older record's
// summaries seed it (advanceProgress). Every case goes through the C++
// function and through each way the summaries are kept: the family's file
// (its row trigger), a school's server with one answer per statement (as a
// pupil's board writes) and the same answers in one statement (as the
// family's board sends its outbox). What each keeps is read back as the
// report and the class page read it (the page's reads of their own and its
// one statement), the teacher's table's first tries of the week among it.
#include <QTest>

#include "common/fact.h"
#include "common/factprogress.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"
#include "record/recordserver.h"
#include "record/serversync.h"
#include "report/classreport.h"
#include "report/factstate.h"

#include "privatepostgres.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <tuple>

Q_DECLARE_METATYPE(std::optional<Fact>)

namespace {

// Monday; answer n of a case is given at noon n days later, so each answer
// has a day of its own in the day summaries.
const QDateTime firstDay(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

QString factText(const std::optional<Fact> &fact)
{
    if (!fact)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3").arg(operationText(fact->operation)).arg(fact->first).arg(fact->second);
}

// "multiply 6 7: asked 3, right 2, last 1:1002 0:1001 1:1000"
QString summaryText(const FactSummary &summary)
{
    QStringList last;
    for (const RecentAnswer &answer : summary.recent)
        last << QStringLiteral("%1:%2").arg(answer.right ? 1 : 0).arg(answer.millis);
    return QStringLiteral("%1: asked %2, right %3, last %4")
        .arg(factText(summary.fact))
        .arg(summary.asked)
        .arg(summary.right)
        .arg(last.join(u' '));
}

// The letters of a case, one answer each: R right within the quick time, S
// right but slow, W wrong; r and w the same as retries; E an empty Go!, X a
// refused one (a number beyond what the board takes).
QList<JudgedAnswer> answersOf(const QString &letters, Operation operation, int top, int bottom)
{
    QList<JudgedAnswer> answers;
    for (const QString &letter : letters.split(u' ', Qt::SkipEmptyParts)) {
        const char kind = letter.at(0).toUpper().toLatin1();
        JudgedAnswer answer;
        answer.operation = operation;
        answer.top = top;
        answer.bottom = bottom;
        answer.verdict = kind == 'R' || kind == 'S' ? Verdict::Correct
                         : kind == 'W'              ? Verdict::Wrong
                         : kind == 'X'              ? Verdict::Refused
                                                    : Verdict::Empty;
        answer.given = kind == 'E' ? QString() : QStringLiteral("1");
        answer.millis = (kind == 'S' ? 9000 : 1000) + answers.size();
        answer.at = firstDay.addDays(answers.size());
        answer.retry = letter.at(0).isLower();
        answers << answer;
    }
    return answers;
}

// What one way of keeping the summaries gave for one child.
struct Kept {
    QString path;
    QStringList facts; // summaryText, by fact
    std::map<QDate, int> knownChange; // by local day
    QStringList classFacts; // "fact: asked n, known n"
    int factsKnown = 0; // the teacher's table
    // The same from the class page's one statement, over a group of the child.
    QStringList pageFacts;
    int pageFactsKnown = 0;
    QStringList firstTries; // as the curve reads them: "fact R" / "fact W"
    // The teacher's table's first tries of the week, "tries n, right n":
    // from its read of its own and from the page's one statement.
    QString tableTries;
    QString pageTries;
};

QString triesText(int tries, int right)
{
    return QStringLiteral("tries %1, right %2").arg(tries).arg(right);
}

// What each answer did to isKnown, on its day: "2026-03-03 1".
QStringList knownChangesOf(const Fact &fact, const QList<JudgedAnswer> &answers)
{
    std::map<QDate, int> changes;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const bool after = isKnown(factSummaryOf(fact, answers.first(i + 1)).recent);
        const bool before = isKnown(factSummaryOf(fact, answers.first(i)).recent);
        if (after != before)
            changes[answers.at(i).at.date()] += after ? 1 : -1;
    }
    QStringList texts;
    for (const auto &[day, change] : changes)
        if (change != 0)
            texts << QStringLiteral("%1 %2").arg(day.toString(Qt::ISODate)).arg(change);
    return texts;
}
QStringList knownChangesOf(const Kept &kept)
{
    QStringList texts;
    for (const auto &[day, change] : kept.knownChange)
        if (change != 0)
            texts << QStringLiteral("%1 %2").arg(day.toString(Qt::ISODate)).arg(change);
    return texts;
}

} // namespace

class TestRulesAcross : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Result<std::unique_ptr<ClassSource>> file = ClassSource::open(m_dir.filePath(QStringLiteral("record.sqlite")));
        QVERIFY2(file.ok(), qPrintable(file.ok() ? QString() : file.message()));
        m_file = std::move(*file);
        QString error = m_postgres.start();
        if (error.isEmpty()) {
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                error = setUp.message();
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The administrator reads the whole class as a teacher does.
        Result<std::unique_ptr<ClassSource>> server
            = ClassSource::openServer(m_postgres.uri(QStringLiteral("postgres")));
        QVERIFY2(server.ok(), qPrintable(server.ok() ? QString() : server.message()));
        m_server = std::move(*server);
    }

    // Signs off, and 0 .. 12 on either side: every operation, negatives on
    // either side and both, zero, the ends of the facts' range and of an
    // int, the two ways back from a signed subtraction, a division with a
    // negative dividend or divisor, one that is not even and one by 0.
    void factOfAProblem_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<std::optional<Fact>>("fact");
        const auto row = [](Operation operation, int top, int bottom, std::optional<Fact> fact) {
            QTest::addRow("%s %d %d", qPrintable(operationText(operation)), top, bottom)
                << int(operation) << top << bottom << fact;
        };
        const auto add = [](int a, int b) { return std::optional<Fact>(Fact {Operation::Add, a, b}); };
        const auto subtract = [](int a, int b) { return std::optional<Fact>(Fact {Operation::Subtract, a, b}); };
        const auto multiply = [](int a, int b) { return std::optional<Fact>(Fact {Operation::Multiply, a, b}); };
        const auto divide = [](int a, int b) { return std::optional<Fact>(Fact {Operation::Divide, a, b}); };
        const std::optional<Fact> none;
        row(Operation::Add, 3, 4, add(3, 4));
        row(Operation::Add, -3, 4, add(3, 4));
        row(Operation::Add, 3, -4, add(3, 4));
        row(Operation::Add, -3, -4, add(3, 4));
        row(Operation::Add, 0, 0, add(0, 0));
        row(Operation::Add, -12, 12, add(12, 12));
        row(Operation::Add, 13, 0, none);
        row(Operation::Add, 0, -13, none);
        row(Operation::Add, INT_MIN, 0, none);
        // The difference and the number taken away; top minus bottom first.
        row(Operation::Subtract, 7, 3, subtract(4, 3));
        row(Operation::Subtract, 3, 9, subtract(12, 9));
        row(Operation::Subtract, -5, 8, subtract(3, 8));
        row(Operation::Subtract, 2, 5, subtract(7, 5));
        row(Operation::Subtract, -3, -5, subtract(2, 5));
        row(Operation::Subtract, 5, -3, subtract(8, 3));
        row(Operation::Subtract, 0, 0, subtract(0, 0));
        row(Operation::Subtract, 24, 12, subtract(12, 12));
        row(Operation::Subtract, 12, -12, subtract(0, 12));
        row(Operation::Subtract, 25, 12, none);
        row(Operation::Subtract, 5, 13, none);
        row(Operation::Subtract, INT_MAX, INT_MIN, none);
        row(Operation::Subtract, INT_MIN, INT_MIN, none);
        row(Operation::Multiply, 6, -7, multiply(6, 7));
        row(Operation::Multiply, -12, -12, multiply(12, 12));
        row(Operation::Multiply, 0, 12, multiply(0, 12));
        row(Operation::Multiply, 13, 1, none);
        row(Operation::Multiply, INT_MIN, INT_MIN, none);
        // The quotient and the divisor.
        row(Operation::Divide, -56, 8, divide(7, 8));
        row(Operation::Divide, 56, -8, divide(7, 8));
        row(Operation::Divide, -56, -8, divide(7, 8));
        row(Operation::Divide, 0, 5, divide(0, 5));
        row(Operation::Divide, 144, -12, divide(12, 12));
        row(Operation::Divide, 156, 12, none);
        row(Operation::Divide, 13, 13, none);
        row(Operation::Divide, 7, 2, none);
        row(Operation::Divide, -7, 2, none);
        row(Operation::Divide, 5, 0, none);
        row(Operation::Divide, 0, 0, none);
        row(Operation::Divide, INT_MIN, -1, none);
        row(Operation::Divide, 0, INT_MIN, none);
    }
    void factOfAProblem()
    {
        QFETCH(int, operation);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(std::optional<Fact>, fact);
        const Operation op = Operation(operation);
        QCOMPARE(factText(factOfProblem(op, top, bottom)), factText(fact));

        // One right answer: its fact's summary, in the class grid and on the
        // curve, or none anywhere.
        const QList<JudgedAnswer> answers = answersOf(QStringLiteral("R"), op, top, bottom);
        const FactSummary rule = fact ? factSummaryOf(*fact, answers) : FactSummary {};
        const QStringList facts = fact ? QStringList {summaryText(rule)} : QStringList {};
        const QStringList grid
            = fact ? QStringList {factText(fact) + QStringLiteral(": asked 1, known 0")} : QStringList {};
        const QStringList tries = fact ? QStringList {factText(fact) + QStringLiteral(" R")} : QStringList {};
        for (const Kept &kept : keepEverywhere(answers)) {
            QVERIFY2(!kept.path.startsWith(u'!'), qPrintable(kept.path));
            const auto at
                = [&](const QStringList &values) { return kept.path + QStringLiteral(": ") + values.join(u'|'); };
            QCOMPARE(at(kept.facts), at(facts));
            QCOMPARE(at(kept.classFacts), at(grid));
            QCOMPARE(at(kept.pageFacts), at(grid));
            QCOMPARE(at(kept.firstTries), at(tries));
        }
    }

    // Which answers are first tries and when a fact is known, in the order
    // that decides it: the last three first tries, retries, empty and
    // refused presses left out; quick or slow only for the report's star.
    void knownFromFirstTries_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("mastery"); // FactMastery, with the default quick time
        const int never = int(FactMastery::NeverAsked);
        const int missed = int(FactMastery::MissedRecently);
        const int learning = int(FactMastery::Learning);
        const int known = int(FactMastery::Known);
        const int quick = int(FactMastery::KnownQuick);
        const auto row = [](const char *letters, bool isKnown, int mastery) {
            QTest::addRow("%s", letters) << QString::fromLatin1(letters) << isKnown << mastery;
        };
        row("R", false, learning);
        row("W", false, missed);
        row("R R", true, quick);
        row("W R R", true, quick);
        row("R W R", true, quick);
        row("R R W", true, quick);
        row("R R W W", false, missed);
        row("R R R W W", false, missed);
        // Known, lost, known again: the day of each change counts it.
        row("R R W W R R", true, quick);
        row("W W R R W", true, quick);
        // Right but slow: known, without the star unless two were quick.
        row("S S", true, known);
        row("S R S", true, known);
        row("R S R", true, quick);
        // Retries say nothing of the fact.
        row("W r W r W r", false, missed);
        row("R W r R", true, quick);
        row("W r R W r", false, missed);
        row("R W w w r R", true, quick);
        // Nor do empty and refused presses.
        row("E R E R", true, quick);
        row("R R X X", true, quick);
        row("W X R", false, learning);
        row("X X", false, never);
        row("E", false, never);
    }
    void knownFromFirstTries()
    {
        QFETCH(QString, letters);
        QFETCH(bool, known);
        QFETCH(int, mastery);
        // A signed problem of each operation in turn.
        static const std::tuple<Operation, int, int> problems[] = {{Operation::Multiply, 6, -7},
                                                                   {Operation::Subtract, 3, 9},
                                                                   {Operation::Divide, -56, 8},
                                                                   {Operation::Add, -3, 4}};
        const auto &[operation, top, bottom] = problems[size_t(m_case) % std::size(problems)];
        const Fact fact = factOfProblem(operation, top, bottom).value();
        const QList<JudgedAnswer> answers = answersOf(letters, operation, top, bottom);

        const FactSummary rule = factSummaryOf(fact, answers);
        QCOMPARE(isKnown(rule.recent), known);
        QCOMPARE(int(factMastery(rule, defaultQuickMillis)), mastery);

        const bool asked = rule.asked > 0;
        const QStringList facts = asked ? QStringList {summaryText(rule)} : QStringList {};
        const QStringList grid
            = asked ? QStringList {QStringLiteral("%1: asked 1, known %2").arg(factText(fact)).arg(known ? 1 : 0)}
                    : QStringList {};
        QStringList tries;
        int triesRight = 0;
        for (const JudgedAnswer &answer : answers)
            if (isFirstTry(answer)) {
                tries << factText(fact)
                             + (answer.verdict == Verdict::Correct ? QStringLiteral(" R") : QStringLiteral(" W"));
                triesRight += answer.verdict == Verdict::Correct ? 1 : 0;
            }
        // Every answer of a case falls in the week of its first day.
        const QString tableTries = triesText(int(tries.size()), triesRight);

        // Each way's name comes first, so a difference says where it is.
        for (const Kept &kept : keepEverywhere(answers)) {
            QVERIFY2(!kept.path.startsWith(u'!'), qPrintable(kept.path));
            const auto at
                = [&](const QStringList &values) { return kept.path + QStringLiteral(": ") + values.join(u'|'); };
            QCOMPARE(at(kept.facts), at(facts));
            QCOMPARE(at(knownChangesOf(kept)), at(knownChangesOf(fact, answers)));
            QCOMPARE(at(kept.classFacts), at(grid));
            QCOMPARE(at(kept.pageFacts), at(grid));
            QCOMPARE(at({QString::number(kept.factsKnown)}), at({QString::number(known ? 1 : 0)}));
            QCOMPARE(at({QString::number(kept.pageFactsKnown)}), at({QString::number(known ? 1 : 0)}));
            QCOMPARE(at(kept.firstTries), at(tries));
            QCOMPARE(at({kept.tableTries}), at({tableTries}));
            QCOMPARE(at({kept.pageTries}), at({tableTries}));
        }
    }

    // A record from before refused presses were left out of the facts: the
    // update builds again the summaries of a child who has one, as the C++
    // has them, and the others' stay right.
    void refusedLeftOutOfOlderSummaries_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void refusedLeftOutOfOlderSummaries()
    {
        QFETCH(bool, server);
        const int beforeTheMending = 7;
        const QList<std::pair<QString, QList<JudgedAnswer>>> children {
            {QStringLiteral("refuses"), answersOf(QStringLiteral("R R X X R W"), Operation::Multiply, 6, -7)},
            {QStringLiteral("never refuses"), answersOf(QStringLiteral("W r R R W"), Operation::Divide, -56, 8)},
        };
        const RecordDialect dialect = server ? RecordDialect::PostgreSQL : RecordDialect::SQLite;
        QStringList statements;
        for (int step = 1; step <= beforeTheMending; ++step)
            statements << recordSchemaStep(step, dialect);
        statements << (server ? QStringLiteral("INSERT INTO chalkpad_schema VALUES (%1)")
                              : QStringLiteral("PRAGMA user_version = %1"))
                          .arg(beforeTheMending);
        for (const auto &[name, answers] : children) {
            statements
                << QStringLiteral("INSERT INTO children (name, position, created) VALUES ('%1', 1, 'x')").arg(name)
                << QStringLiteral("INSERT INTO sessions (child, started, options)"
                                  " SELECT id, 'x', '' FROM children WHERE name = '%1'")
                       .arg(name);
            for (const JudgedAnswer &answer : answers)
                statements << QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                             " verdict, millis, retry) SELECT s.id, s.child, '%1', '%2', %3, %4, '1',"
                                             " '%5', %6, %7 FROM sessions s JOIN children c ON c.id = s.child"
                                             " WHERE c.name = '%8'")
                                  .arg(recordTimeText(answer.at), operationText(answer.operation))
                                  .arg(answer.top)
                                  .arg(answer.bottom)
                                  .arg(verdictText(answer.verdict))
                                  .arg(answer.millis)
                                  .arg(answer.retry ? 1 : 0)
                                  .arg(name);
        }
        Result<std::unique_ptr<ClassSource>> source = Failure {ErrorCode::Database, QStringLiteral("not opened")};
        if (server) {
            const QString database = QStringLiteral("seven");
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                    QStringLiteral("CREATE DATABASE ") + database),
                     QString());
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), database, statements.join(QStringLiteral(";\n"))),
                     QString());
            const QString uri = m_postgres.uri(QStringLiteral("postgres"))
                                    .replace(QLatin1String("///chalkpad"), QStringLiteral("///") + database);
            const Result<void> setUp = setupRecordServer(uri);
            QVERIFY2(setUp.ok(), qPrintable(setUp.ok() ? QString() : setUp.message()));
            source = ClassSource::openServer(uri);
        } else {
            const QString path = m_dir.filePath(QStringLiteral("seven.sqlite"));
            {
                QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
                old.setDatabaseName(path);
                QVERIFY(old.open());
                QSqlQuery query(old);
                for (const QString &statement : statements)
                    QVERIFY2(query.exec(statement), qPrintable(statement + query.lastError().text()));
                query.finish();
                old.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("old"));
            source = ClassSource::open(path);
        }
        QVERIFY2(source.ok(), qPrintable(source.ok() ? QString() : source.message()));
        const Result<QList<RecordChild>> kept = (*source)->children();
        QVERIFY(kept.ok());
        QCOMPARE(kept->size(), children.size());
        for (const RecordChild &child : *kept) {
            const auto given = std::find_if(children.cbegin(), children.cend(),
                                            [&](const auto &c) { return c.first == child.name; });
            QVERIFY(given != children.cend());
            const JudgedAnswer &first = given->second.constFirst();
            const Fact fact = factOfProblem(*first.operation, first.top, first.bottom).value();
            const Kept summaries = read(child.name, **source, child.id);
            QVERIFY2(!summaries.path.startsWith(u'!'), qPrintable(summaries.path));
            const auto at
                = [&](const QStringList &values) { return summaries.path + QStringLiteral(": ") + values.join(u'|'); };
            QCOMPARE(at(summaries.facts), at({summaryText(factSummaryOf(fact, given->second))}));
            QCOMPARE(at(knownChangesOf(summaries)), at(knownChangesOf(fact, given->second)));
        }
    }

    // A family's record from before the practice kept its memory starts
    // from its summaries' last three answers, judged against the default
    // quick time: as advanceProgress over the same answers would have it.
    void practiceSeededFromOlderSummaries_data()
    {
        QTest::addColumn<QString>("letters");
        for (const char *letters : {"R", "S", "W", "R W", "S R", "W R R", "R S R", "R R W W", "S S S R", "W R W R"})
            QTest::addRow("%s", letters) << QString::fromLatin1(letters);
    }
    void practiceSeededFromOlderSummaries()
    {
        QFETCH(QString, letters);
        const QList<JudgedAnswer> answers = answersOf(letters, Operation::Multiply, -6, 7);
        const Fact fact = factOfProblem(Operation::Multiply, -6, 7).value();
        FactProgress rule;
        for (const JudgedAnswer &answer : answers)
            rule = advanceProgress(rule, answer.verdict == Verdict::Correct, answer.millis, defaultQuickMillis,
                                   answer.at);

        // The record as version 5 left it, its summaries kept by its trigger.
        const int beforeThePractice = 5;
        const QString path = m_dir.filePath(QStringLiteral("seed%1.sqlite").arg(++m_case));
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            old.setDatabaseName(path);
            QVERIFY(old.open());
            QSqlQuery query(old);
            QStringList statements;
            for (int step = 1; step <= beforeThePractice; ++step)
                statements << recordSchemaStep(step);
            statements << QStringLiteral("PRAGMA user_version = %1").arg(beforeThePractice)
                       << QStringLiteral("INSERT INTO children VALUES (1, 'Ann', 1, 'x')")
                       << QStringLiteral("INSERT INTO sessions (id, child, started, options) VALUES (1, 1, 'x', '')");
            for (const JudgedAnswer &answer : answers)
                statements << QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                             " verdict, millis) VALUES (1, 1, '%1', '%2', %3, %4, '1', '%5', %6)")
                                  .arg(recordTimeText(answer.at), operationText(answer.operation))
                                  .arg(answer.top)
                                  .arg(answer.bottom)
                                  .arg(verdictText(answer.verdict))
                                  .arg(answer.millis);
            for (const QString &statement : statements)
                QVERIFY2(query.exec(statement),
                         qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
            query.finish();
            old.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        const Result<PracticeHistory> history = RecordAnswers(**db).practiceHistory(1, firstDay.addDays(30));
        QVERIFY(history.ok());
        QCOMPARE(history->facts.size(), size_t(1));
        const auto &[seededFact, seeded] = *history->facts.cbegin();
        QCOMPARE(factText(seededFact), factText(fact));
        QCOMPARE(seeded.showings, rule.showings);
        QCOMPARE(seeded.recent, rule.recent);
        QCOMPARE(seeded.recentCount, rule.recentCount);
        QCOMPARE(seeded.known, rule.known);
    }

private:
    // The answers as one new child's in each way the summaries are kept,
    // and what each kept. A way that failed has its path start with "!".
    QList<Kept> keepEverywhere(const QList<JudgedAnswer> &answers)
    {
        const QString name = QStringLiteral("case%1").arg(++m_case);
        QList<Kept> kept;
        const auto failed = [&](const QString &path, const QString &why) {
            kept.append(
                Kept {QStringLiteral("!") + path + QStringLiteral(": ") + why, {}, {}, {}, 0, {}, 0, {}, {}, {}});
            return kept;
        };
        const QDateTime end = answers.isEmpty() ? firstDay : answers.constLast().at;

        // The family's file; the session waits in the outbox.
        RecordDatabase &file = m_file->record();
        const Result<RecordChild> child = RecordChildren(file).add(name);
        if (!child)
            return failed(QStringLiteral("file"), child.message());
        const Result<qint64> session = RecordAnswers(file).startSession(child->id, firstDay, QString(), true);
        if (!session)
            return failed(QStringLiteral("file"), session.message());
        if (Result<void> added = RecordAnswers(file).add(*session, child->id, answers, true); !added)
            return failed(QStringLiteral("file"), added.message());
        if (Result<void> ended = RecordAnswers(file).endSession(*session, end); !ended)
            return failed(QStringLiteral("file"), ended.message());
        kept.append(read(QStringLiteral("file"), *m_file, child->id));

        // The server, one answer per statement.
        RecordDatabase &server = m_server->record();
        const Result<RecordChild> each = RecordChildren(server).add(name + QStringLiteral("-each"));
        if (!each)
            return failed(QStringLiteral("server"), each.message());
        const Result<qint64> eachSession = RecordAnswers(server).startSession(each->id, firstDay, QString());
        if (!eachSession)
            return failed(QStringLiteral("server"), eachSession.message());
        if (Result<void> added = RecordAnswers(server).add(*eachSession, each->id, answers); !added)
            return failed(QStringLiteral("server"), added.message());
        kept.append(read(QStringLiteral("server, one answer per statement"), *m_server, each->id));

        // The server, the file's outbox sent in one statement.
        const Result<RecordChild> sent = RecordChildren(server).add(name + QStringLiteral("-sent"));
        if (!sent)
            return failed(QStringLiteral("server, sent"), sent.message());
        const Result<int> count = sendOutbox(file, server, sent->id);
        if (!count)
            return failed(QStringLiteral("server, sent"), count.message());
        if (*count != answers.size())
            return failed(QStringLiteral("server, sent"), QStringLiteral("%1 answers sent").arg(*count));
        kept.append(read(QStringLiteral("server, all in one statement"), *m_server, sent->id));
        return kept;
    }

    static Kept read(const QString &path, ClassSource &source, qint64 child)
    {
        Kept kept;
        kept.path = path;
        const Result<QList<FactSummary>> facts = source.facts(child);
        const Result<QList<DaySummary>> days = source.days(child);
        const Result<QList<ClassFact>> grid = source.classFacts({child});
        const Result<QList<PupilFigures>> figures = source.pupilFigures({child}, firstDay.date());
        const Result<QList<FirstTry>> tries = source.firstTries(child);
        // The class page reads the child as the one pupil of a group.
        const Result<QList<RecordChild>> children = source.children();
        QString name;
        for (const RecordChild &each : children ? *children : QList<RecordChild>())
            if (each.id == child)
                name = each.name;
        const QString group = QStringLiteral("only ") + name;
        const Result<void> grouped = source.setGroup(group, {name});
        const Result<ClassRead> page
            = grouped ? source.queries().classRead(group, firstDay.date()) : Result<ClassRead>(grouped.failure());
        const QString why = !facts     ? facts.message()
                            : !days    ? days.message()
                            : !grid    ? grid.message()
                            : !figures ? figures.message()
                            : !tries   ? tries.message()
                            : !page    ? page.message()
                                       : QString();
        if (!why.isEmpty()) {
            kept.path = QStringLiteral("!") + path + QStringLiteral(": ") + why;
            return kept;
        }
        for (const FactSummary &summary : *facts)
            kept.facts << summaryText(summary);
        kept.facts.sort();
        for (const DaySummary &day : *days)
            kept.knownChange[day.day] += day.knownChange;
        for (const ClassFact &fact : *grid)
            kept.classFacts
                << QStringLiteral("%1: asked %2, known %3").arg(factText(fact.fact)).arg(fact.asked).arg(fact.known);
        kept.factsKnown = figures->isEmpty() ? -1 : figures->constFirst().factsKnown;
        if (!figures->isEmpty())
            kept.tableTries = triesText(figures->constFirst().firstTries, figures->constFirst().firstTriesRight);
        for (const ClassFact &fact : page->facts)
            kept.pageFacts
                << QStringLiteral("%1: asked %2, known %3").arg(factText(fact.fact)).arg(fact.asked).arg(fact.known);
        kept.pageFactsKnown = page->figures.size() != 1 ? -1 : page->figures.constFirst().factsKnown;
        if (page->figures.size() == 1)
            kept.pageTries
                = triesText(page->figures.constFirst().firstTries, page->figures.constFirst().firstTriesRight);
        for (const FirstTry &given : *tries)
            kept.firstTries << factText(given.fact) + (given.right ? QStringLiteral(" R") : QStringLiteral(" W"));
        return kept;
    }

    QTemporaryDir m_dir;
    PrivatePostgres m_postgres;
    std::unique_ptr<ClassSource> m_file;
    std::unique_ptr<ClassSource> m_server;
    int m_case = 0;
};

int main(int argc, char *argv[])
{
    // The days of the answers are local days: one zone for the program,
    // its file and the server's session alike.
    qputenv("TZ", "UTC");
    QCoreApplication app(argc, argv);
    TestRulesAcross test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_rulesacross.moc"
