// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's record: the school's server keeps the same summaries as the
// family's file, fed by its own trigger; the groups; the class grid's
// counts and the class CSV from both; who may read and write what on the
// server; and chalkpad-records' options for the teacher.
//
// Runs in America/New_York, so an answer given in the evening there falls
// on the day before its UTC date; the server's own zone is Tokyo's, so the
// server's days are the program's only when its session takes the
// program's zone.
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"
#include "record/recordserver.h"
#include "report/classreport.h"
#include "report/factstate.h"

#include "privatepostgres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <climits>

// Checks that a child's answers, kept in an SQLite file or on a PostgreSQL server, come out as the
// same summaries, counts, CSV and error codes. The table-driven tests build lists of judged
// answers, store them through give, and compare what the database or a ClassSource reads back with
// rows written out as text. bothBackends doubles a case for the two sides, and the test picks the
// file or the server by the last column. initTestCase has to run first: it starts and prepares the
// server and keeps what went wrong in m_serverError, so the server cases fail with that text while
// the file cases still run.
Q_DECLARE_METATYPE(QList<JudgedAnswer>)

namespace {

// The verdict is taken as given and never worked out from the numbers, so a case may call 2 + 2
// wrong. The given text is "1" for all but an empty press, which is why the CSV test expects a 1
// in that column. The default time is 10:00 in New York, well inside 1 March there.
JudgedAnswer answer(std::optional<Operation> operation, int top, int bottom, Verdict verdict, qint64 millis,
                    const char *when = "2026-03-01T15:00:00.000Z")
{
    return JudgedAnswer {operation,
                         top,
                         bottom,
                         verdict == Verdict::Empty ? QString() : QStringLiteral("1"),
                         verdict,
                         millis,
                         QDateTime::fromString(QLatin1String(when), Qt::ISODateWithMs)};
}
JudgedAnswer right(Operation operation, int top, int bottom, qint64 millis = 1000)
{
    return answer(operation, top, bottom, Verdict::Correct, millis);
}
JudgedAnswer wrong(Operation operation, int top, int bottom, qint64 millis = 1000)
{
    return answer(operation, top, bottom, Verdict::Wrong, millis);
}

// Keeps NULL apart from 0: a try that has not happened yet reads "-:-", while a wrong one reads
// "0:" and its time.
QString cell(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("-") : value.toString();
}

// One child's summaries as "operation first second asked right last1 last2
// last3" (each last as right:millis) and "day answers right known_change".
QStringList factRows(QSqlDatabase &db, qint64 child)
{
    // A failed query comes back as a single row holding the error text, so the caller's comparison
    // fails and prints the reason instead of showing an empty list.
    QSqlQuery query(db);
    // The word right is quoted because it is a keyword in SQL. The operations sort as text (add,
    // divide, multiply, subtract), and the expected rows have to be written in that order; the
    // class grid has an order of its own, with subtract before multiply.
    query.prepare(QStringLiteral("SELECT operation, first, second, asked, \"right\", last1_right, last1_millis,"
                                 " last2_right, last2_millis, last3_right, last3_millis FROM fact_summary"
                                 " WHERE child = ? ORDER BY operation, first, second"));
    query.addBindValue(child);
    if (!query.exec())
        return {query.lastError().text()};
    QStringList rows;
    // The first arg call fills %1 to %9 and the second %10 and %11; Qt reads two digits after the
    // percent sign, so %10 is not taken for %1 and a 0.
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6:%7 %8:%9 %10:%11")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), cell(query.value(5)),
                         cell(query.value(6)), cell(query.value(7)), cell(query.value(8)))
                    .arg(cell(query.value(9)), cell(query.value(10)));
    return rows;
}
QStringList dayRows(QSqlDatabase &db, qint64 child)
{
    // known_change is the day's net change in known facts, so it can be negative, and a fact won
    // and lost on one day leaves 0. As in factRows, an error is returned as the one row.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT day, answers, \"right\", known_change FROM day_summary WHERE child = ?"
                                 " ORDER BY day"));
    query.addBindValue(child);
    if (!query.exec())
        return {query.lastError().text()};
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString());
    return rows;
}

// "add 3 4: 2 asked, 1 known"
QStringList gridRows(const QList<ClassFact> &facts)
{
    // Keeps the order in which the facts arrive, so a comparison checks the order of classFacts as
    // well as its counts.
    QStringList rows;
    for (const ClassFact &fact : facts)
        rows << QStringLiteral("%1 %2 %3: %4 asked, %5 known")
                    .arg(operationText(fact.fact.operation))
                    .arg(fact.fact.first)
                    .arg(fact.fact.second)
                    .arg(fact.asked)
                    .arg(fact.known);
    return rows;
}

// "W r W r": 6 x 7 answered wrong (W) or right (R) at a first try, and
// lowercase for a retry; E for an empty Go! on the problem still shown.
QList<JudgedAnswer> sequence(const QString &letters)
{
    // The answers are one second apart, and their times taken run 100, 101, 102 and so on. The
    // milliseconds therefore name the letter an entry came from: in "W r R" the last R is 102, and
    // a retry that slipped into a summary would show as 101.
    QList<JudgedAnswer> answers;
    int second = 0;
    for (const QString &letter : letters.split(u' ', Qt::SkipEmptyParts)) {
        // The letter's case is looked at twice: here it is folded away to find the verdict, and
        // below it sets the retry mark. A letter other than R or W gives an empty press, so "e" is
        // an empty press marked as a retry.
        const QChar kind = letter.front().toUpper();
        JudgedAnswer given = answer(Operation::Multiply, 6, 7,
                                    kind == u'R'   ? Verdict::Correct
                                    : kind == u'W' ? Verdict::Wrong
                                                   : Verdict::Empty,
                                    100 + second);
        // The count goes up after it was used for the milliseconds, so the first answer has 100 ms
        // and the time 15:00:01.
        given.at = given.at.addSecs(++second);
        given.retry = letter.front().isLower();
        answers << given;
    }
    return answers;
}

// A summary as factRows writes one.
QString factRow(const FactSummary &summary)
{
    // Fills the missing tries up to three with "-:-", the text that cell gives for NULL columns,
    // so a summary with one try still matches the database row. The recent tries are taken newest
    // first, as last1 to last3 are.
    QStringList last;
    for (int i = 0; i < 3; ++i)
        last << (i < summary.recent.size()
                     ? QStringLiteral("%1:%2").arg(summary.recent.at(i).right ? 1 : 0).arg(summary.recent.at(i).millis)
                     : QStringLiteral("-:-"));
    return QStringLiteral("%1 %2 %3 %4 %5 ")
               .arg(operationText(summary.fact.operation))
               .arg(summary.fact.first)
               .arg(summary.fact.second)
               .arg(summary.asked)
               .arg(summary.right)
           + last.join(u' ');
}

// A case of a table, added once for the family's file and once for the
// school's server.
template <typename... Values> void bothBackends(const char *name, const Values &...values)
{
    (QTest::addRow("%s, file", name) << ... << values) << false;
    (QTest::addRow("%s, server", name) << ... << values) << true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows of the test it is named after. The members are shared by all rows, so
// databases, files and pupils get their names from counters that only go up.
class TestClassReport : public QObject {
    Q_OBJECT

private slots:
    // The steps build on one another, and each runs only while m_serverError is empty, so the
    // first failure is the one that is kept. It is not checked here, because a failing
    // initTestCase would stop the file cases too.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Guards the premise of the expected days: if the zone set in main had not taken hold, the
        // day rows would fail for a reason hard to see.
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("America/New_York"));
        m_serverError = m_postgres.start();
        // sql takes the role, the database and the statement, and returns the error text, empty on
        // success. PostgreSQL does not allow ALTER SYSTEM inside a transaction block and applies
        // the setting when the configuration is reloaded, so the reload follows as a call of its
        // own.
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                           QStringLiteral("ALTER SYSTEM SET timezone = 'Asia/Tokyo'"));
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                           QStringLiteral("SELECT pg_reload_conf()"));
        if (m_serverError.isEmpty()) {
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                m_serverError = setUp.message();
        }
        // Has to come after the setup, since teacher is made a member of chalkpad_teacher, which
        // must exist by then. Roles belong to the whole PostgreSQL server and not to one database,
        // so teacher can also log in to the databases that classOnServer creates later.
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                           QStringLiteral("CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher;"
                                                          " CREATE ROLE tool_ann LOGIN; CREATE ROLE tool_ben LOGIN"));
    }

    // The server's trigger against the file's: the same answers give the
    // same rows, and the rows written out here.
    void summariesAlike_data()
    {
        // The expected rows are written out by hand, and the file and the server are both held to
        // them; this finds a mistake that the two sides share, which comparing them with each
        // other would not.
        QTest::addColumn<QList<JudgedAnswer>>("answers");
        // How the subtraction rows come about: 7 - 3 is filed under its difference, "4 3". Where
        // the top number is the smaller one, the first number is the sum without its sign: 2 - 5
        // gives 2 + 5 = 7, so "7 5", and -5 - 8 gives -5 + 8 = 3, so "3 8". For division, 56 / 8
        // gives "7 8" and -12 / 3 gives "4 3".
        QTest::addColumn<QStringList>("facts");
        // Day, answers, right ones, net change in known facts. In the case with no operation,
        // eight answers less two empty presses make 6, and five of those are right although a
        // single one belongs to a fact: "6 5 0". In "known, then lost" the gain and the loss fall
        // on one day and cancel out to 0.
        QTest::addColumn<QStringList>("days");
        // The last column, filled in by bothBackends. In "local days" it matters most:
        // 04:59:59.999 UTC on 2 March is one millisecond before midnight in New York but already
        // the afternoon of 2 March in Tokyo, so a server that kept its own zone would file the
        // answer a day late.
        QTest::addColumn<bool>("server");
        // Signs off: all three are 3 + 4; known from the third answer.
        bothBackends("negatives, known on the third",
                     QList<JudgedAnswer> {right(Operation::Add, -3, 4, 10), wrong(Operation::Add, 3, -4, 20),
                                          right(Operation::Add, -3, -4, 30)},
                     QStringList {QStringLiteral("add 3 4 3 2 1:30 0:20 1:10")},
                     QStringList {QStringLiteral("2026-03-01 3 2 1")});
        // The difference and the number taken away; the quotient and the
        // divisor. -5 - 8 is counted as 3 + 8's subtraction, as the board
        // shows it; a division that is not even, or by 0, is no fact.
        bothBackends(
            "subtraction and division",
            QList<JudgedAnswer> {right(Operation::Subtract, 7, 3), right(Operation::Subtract, -5, 8),
                                 right(Operation::Subtract, 2, 5), right(Operation::Divide, 56, 8),
                                 right(Operation::Divide, -12, 3), wrong(Operation::Divide, 7, 2),
                                 wrong(Operation::Divide, 5, 0), right(Operation::Divide, 0, 5)},
            QStringList {
                QStringLiteral("divide 0 5 1 1 1:1000 -:- -:-"), QStringLiteral("divide 4 3 1 1 1:1000 -:- -:-"),
                QStringLiteral("divide 7 8 1 1 1:1000 -:- -:-"), QStringLiteral("subtract 3 8 1 1 1:1000 -:- -:-"),
                QStringLiteral("subtract 4 3 1 1 1:1000 -:- -:-"), QStringLiteral("subtract 7 5 1 1 1:1000 -:- -:-")},
            QStringList {QStringLiteral("2026-03-01 8 6 0")});
        // Empty Go!s count nowhere; an answer before any operation, a
        // refused one and one beyond 12 count on the day but in no fact.
        bothBackends("empty, refused, no operation, beyond 12",
                     QList<JudgedAnswer> {answer(Operation::Add, 2, 2, Verdict::Empty, 5),
                                          answer(std::nullopt, 99, 99, Verdict::Correct, 5),
                                          answer(Operation::Add, 2, 2, Verdict::Refused, 7),
                                          right(Operation::Add, 13, 1), right(Operation::Multiply, 12, 12),
                                          right(Operation::Subtract, 20, 5), right(Operation::Divide, 26, 2),
                                          answer(Operation::Add, 2, 2, Verdict::Empty, 9)},
                     QStringList {QStringLiteral("multiply 12 12 1 1 1:1000 -:- -:-")},
                     QStringList {QStringLiteral("2026-03-01 6 5 0")});
        // Numbers at the ends of INTEGER are stored, counted on the day and
        // in no fact, never an overflow that would lose the answer.
        bothBackends("the ends of INTEGER",
                     QList<JudgedAnswer> {wrong(Operation::Subtract, INT_MAX, INT_MIN),
                                          wrong(Operation::Divide, INT_MIN, -1),
                                          wrong(Operation::Multiply, INT_MIN, INT_MIN)},
                     QStringList {}, QStringList {QStringLiteral("2026-03-01 3 0 0")});
        // Known after the second, lost again after the fourth; the oldest
        // of the last three goes.
        bothBackends("known, then lost",
                     QList<JudgedAnswer> {right(Operation::Multiply, 6, 7, 1), right(Operation::Multiply, 6, 7, 2),
                                          wrong(Operation::Multiply, 6, 7, 3), wrong(Operation::Multiply, 6, 7, 4)},
                     QStringList {QStringLiteral("multiply 6 7 4 2 0:4 0:3 1:2")},
                     QStringList {QStringLiteral("2026-03-01 4 2 0")});
        // 03:00 UTC is the evening before in New York; known_change goes
        // to the day it happened.
        bothBackends("local days",
                     QList<JudgedAnswer> {answer(Operation::Add, 1, 1, Verdict::Correct, 1, "2026-03-01T03:00:00.000Z"),
                                          answer(Operation::Add, 1, 1, Verdict::Correct, 2, "2026-03-01T03:30:00.000Z"),
                                          answer(Operation::Add, 1, 1, Verdict::Wrong, 3, "2026-03-01T15:00:00.000Z"),
                                          answer(Operation::Add, 1, 1, Verdict::Wrong, 4, "2026-03-02T04:59:59.999Z")},
                     QStringList {QStringLiteral("add 1 1 4 2 0:4 0:3 1:2")},
                     QStringList {QStringLiteral("2026-02-28 2 2 1"), QStringLiteral("2026-03-01 2 0 -1")});
    }
    // Sends the answers through the program's own way of storing them and then reads the summary
    // tables with plain SQL, so the triggers' work is seen without the report code in between.
    void summariesAlike()
    {
        QFETCH(QList<JudgedAnswer>, answers);
        QFETCH(QStringList, facts);
        QFETCH(QStringList, days);
        QFETCH(bool, server);
        // Each row starts clean: a new file, or a new pupil in the server's shared database. On
        // the server the other pupils' rows stay in the tables, so the rows are read by the
        // child's id.
        Result<std::unique_ptr<RecordDatabase>> db = server ? pupilConnection(newPupil()) : fileRecord();
        // The message is asked for only when the result has failed; the other test functions use
        // the same form.
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        const qint64 child = give(**db, answers);
        // give returns 0 when a child, a session or the answers could not be stored, so this stops
        // before an empty summary is compared.
        QVERIFY(child > 0);
        QCOMPARE(factRows((*db)->connection(), child), facts);
        QCOMPARE(dayRows((*db)->connection(), child), days);
    }

    // A server of version 3 with answers on it: the setup run sums them up
    // as the trigger would have, in the order they came.
    void serverSummariesFilledFromEarlierAnswers()
    {
        // Builds the older schema by hand in a database of its own, fills it with plain INSERTs
        // while no summaries exist, and then runs the same setup that a new server gets.
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE three")),
                 QString());
        QStringList statements;
        // The steps are applied in order up to version 3, and the version row added below tells
        // the setup where to go on from.
        for (int step = 1; step <= 3; ++step)
            statements << recordSchemaStep(step, RecordDialect::PostgreSQL);
        // The child bears the name of the role that opens the database later, so account() finds
        // the child these answers belong to. The VALUES list is numbered and sorted by n, so that
        // the ids rise in the order in which the answers came.
        statements
            << QStringLiteral("INSERT INTO chalkpad_schema VALUES (3)")
            << QStringLiteral("INSERT INTO children (name, position, created) VALUES ('postgres', 1, 'x')")
            << QStringLiteral("INSERT INTO sessions (child, started, options) SELECT id, 'x', '' FROM children")
            << QStringLiteral(
                   "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
                   " SELECT s.id, s.child, v.at, v.op, v.top, v.bottom, '1', v.verdict, v.millis FROM sessions s,"
                   " (VALUES (1, '2026-03-01T15:00:00.000Z', 'multiply', 6, 7, 'correct', 1),"
                   " (2, '2026-03-01T15:00:01.000Z', 'multiply', 6, 7, 'correct', 2),"
                   " (3, '2026-03-01T15:00:02.000Z', 'multiply', 6, 7, 'wrong', 3),"
                   " (4, '2026-03-01T15:00:03.000Z', 'subtract', 2, 5, 'correct', 4),"
                   " (5, '2026-03-01T15:00:04.000Z', 'add', 1, 1, 'empty', 5),"
                   " (6, '2026-03-02T03:00:00.000Z', 'add', 1, 1, 'wrong', 6))"
                   " AS v (n, at, op, top, bottom, verdict, millis) ORDER BY v.n");
        QCOMPARE(
            m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("three"), statements.join(QStringLiteral(";\n"))),
            QString());
        // The harness's address names the database chalkpad; swapping that part keeps the rest of
        // the connection as it is.
        const QString uri = m_postgres.uri(QStringLiteral("postgres"))
                                .replace(QLatin1String("///chalkpad"), QLatin1String("///three"));
        const Result<void> setUp = setupRecordServer(uri);
        QVERIFY2(setUp.ok(), qPrintable(setUp.ok() ? QString() : setUp.message()));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(uri);
        QVERIFY(db.ok());
        const qint64 child = RecordChildren(**db).account()->id;
        // 6 x 7 came right, right, wrong, so its newest try stands first: "0:3 1:2 1:1". The empty
        // press on 1 + 1 has left no trace, and 2 - 5 is filed as "7 5", just as in
        // summariesAlike.
        QCOMPARE(factRows((*db)->connection(), child),
                 QStringList({QStringLiteral("add 1 1 1 0 0:6 -:- -:-"), QStringLiteral("multiply 6 7 3 2 0:3 1:2 1:1"),
                              QStringLiteral("subtract 7 5 1 1 1:4 -:- -:-")}));
        // Six answers less the empty one make 5, of which three are right. The last came at 03:00
        // UTC on 2 March, which is 22:00 on 1 March in New York, so there is one row and not two.
        QCOMPARE(dayRows((*db)->connection(), child), QStringList({QStringLiteral("2026-03-01 5 3 1")}));
        // And the trigger takes over from there.
        QVERIFY(give(**db, {right(Operation::Add, 1, 1, 7)}) == child);
        // The new answer is dated 1 March 15:00 UTC, earlier than the wrong one already there, and
        // still becomes the latest try: the trigger goes by the order in which answers are stored
        // and not by their time.
        QCOMPARE(factRows((*db)->connection(), child).first(), QStringLiteral("add 1 1 2 1 1:7 0:6 -:-"));
    }

    // A fact is judged by the child's first try each time it is shown: the
    // rule in C++ (factSummaryOf, isKnown), the file's trigger and the
    // server's give the same summary and the same known facts.
    void firstTries_data()
    {
        // Letters as sequence reads them. In this table a fact is known when two of its last three
        // first tries are right.
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("mastery"); // FactMastery, with the quick time of 3 s
        QTest::addColumn<bool>("server");
        // The two facts here that are not known and whose last first try is wrong are
        // MissedRecently; the one whose last first try is right is Learning. The times of about
        // 100 ms are far below the quick limit, so a known fact is KnownQuick.
        const int missed = int(FactMastery::MissedRecently);
        const int learning = int(FactMastery::Learning);
        const int known = int(FactMastery::KnownQuick);
        // Wrong at every first try, right at every retry: missed, whatever
        // the retries say.
        bothBackends("W r W r W r", QStringLiteral("W r W r W r"), missed);
        // The newest first try is wrong, yet two of three are right, so the fact stays known.
        bothBackends("R R W", QStringLiteral("R R W"), known);
        bothBackends("R W r R", QStringLiteral("R W r R"), known);
        // This row shows whether retries are left out: the first tries W, R, W have one right, but
        // the last three presses of all kinds, R, W, r, have two and would make the fact known.
        bothBackends("W r R W r", QStringLiteral("W r R W r"), missed);
        // An empty press between the wrong answer and the retry.
        bothBackends("W e r W e r R", QStringLiteral("W e r W e r R"), learning);
        // Several retries after one wrong answer still belong to the same showing, so the first
        // tries are R, W, R.
        bothBackends("R W w w r R", QStringLiteral("R W w w r R"), known);
    }
    // The expected summary is computed by factSummaryOf and not written out, so a change to the
    // rule in C++ has to be made in both triggers too, or the comparison with the stored row
    // fails.
    void firstTries()
    {
        QFETCH(QString, letters);
        QFETCH(int, mastery);
        QFETCH(bool, server);
        const QList<JudgedAnswer> answers = sequence(letters);
        const FactSummary rule = factSummaryOf({Operation::Multiply, 6, 7}, answers);
        // Ties the C++ rule to the table first; without this, a rule and triggers that were wrong
        // in the same way would agree with each other and pass.
        QCOMPARE(int(factMastery(rule, defaultQuickMillis)), mastery);
        const bool known = isKnown(rule.recent);
        Result<std::unique_ptr<RecordDatabase>> db = server ? pupilConnection(newPupil()) : fileRecord();
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        const qint64 child = give(**db, answers);
        QVERIFY(child > 0);
        QCOMPARE(factRows((*db)->connection(), child), QStringList {factRow(rule)});
        // Every answer but the empty ones counts for the day; the known
        // facts follow the first tries.
        const qsizetype given = std::count_if(answers.cbegin(), answers.cend(),
                                              [](const JudgedAnswer &a) { return a.verdict != Verdict::Empty; });
        const qsizetype right = std::count_if(answers.cbegin(), answers.cend(),
                                              [](const JudgedAnswer &a) { return a.verdict == Verdict::Correct; });
        // A fact in this table that becomes known is still known at the end, so the net change is
        // 1 or 0 and can be taken from the final state.
        QCOMPARE(dayRows((*db)->connection(), child),
                 QStringList {QStringLiteral("2026-03-01 %1 %2 %3").arg(given).arg(right).arg(known ? 1 : 0)});
        // The report reads the same.
        RecordProgressSource source(std::move(*db));
        const Result<QList<FactSummary>> facts = source.facts(child);
        QVERIFY(facts.ok() && facts->size() == 1);
        QCOMPARE(isKnown(facts->first().recent), known);
    }

    // A record from before the retries were marked, with answers in the
    // order the board gave them: the update marks each answer that follows
    // a wrong one to the same problem in the same session (across an empty
    // press, not across sessions or other problems) and builds the
    // summaries again from the first tries.
    void retriesMarkedInOldRecords_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    // Lays down a record by hand at the version before the mark, lets the program update it, and
    // then checks three things that depend on one another: the marks, the fact summaries built
    // from them, and the day's counts.
    void retriesMarkedInOldRecords()
    {
        QFETCH(bool, server);
        // session, operation, top, bottom, verdict; the retries as the
        // board would have marked them (an empty press is left unmarked:
        // it counts for no fact either way).
        struct Row {
            int session;
            const char *operation;
            int top;
            int bottom;
            const char *verdict;
            // The expected mark. The first answer of session 2 follows a wrong one to 6 x 7 but in
            // another session, so it is unmarked; the last row follows a wrong answer to 9 - 4,
            // another problem, and is unmarked as well.
            bool retry;
        };
        // The position in this list is also the answer's minute and, with 100 added, its
        // milliseconds. The wrong 9 - 4 is at position 11, counted from 0, which is where the
        // 0:111 in the expected summary comes from.
        const QList<Row> rows {
            {1, "multiply", 6, 7, "wrong", false},   {1, "multiply", 6, 7, "correct", true},
            {1, "multiply", 6, 7, "wrong", false},   {1, "multiply", 6, 7, "empty", false},
            {1, "multiply", 6, 7, "correct", true},  {1, "add", 3, 4, "correct", false},
            {1, "add", 3, 4, "correct", false},      {1, "add", 3, 4, "wrong", false},
            {1, "add", 3, 4, "correct", true},       {1, "multiply", 6, 7, "wrong", false},
            {2, "multiply", 6, 7, "correct", false}, {2, "subtract", 9, 4, "wrong", false},
            {2, "multiply", 6, 7, "correct", false},
        };
        const RecordDialect dialect = server ? RecordDialect::PostgreSQL : RecordDialect::SQLite;
        // Version 7 brought the mark.
        const int beforeTheMark = 6;
        QStringList statements;
        for (int step = 1; step <= beforeTheMark; ++step)
            statements << recordSchemaStep(step, dialect);
        // A server keeps its version in a table and a file in SQLite's user_version. The
        // statements after it count on fresh tables that number their rows from 1: the child is 1
        // and the sessions are 1 and 2, the numbers used in the INSERTs below.
        statements << (server ? QStringLiteral("INSERT INTO chalkpad_schema VALUES (%1)")
                              : QStringLiteral("PRAGMA user_version = %1"))
                          .arg(beforeTheMark)
                   << QStringLiteral("INSERT INTO children (name, position, created) VALUES ('postgres', 1, 'x')")
                   << QStringLiteral("INSERT INTO sessions (child, started, options) VALUES (1, 'x', '')")
                   << QStringLiteral("INSERT INTO sessions (child, started, options) VALUES (1, 'x', '')");
        // Each arg call fills the lowest placeholder that is left, so the order of the calls has
        // to follow the numbers in the text. The minute is padded to two digits to keep the time
        // valid ISO: position 7 gives 15:07:00.
        for (qsizetype i = 0; i < rows.size(); ++i)
            statements << QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                         " verdict, millis) VALUES (%1, 1, '2026-03-01T15:%2:00.000Z', '%3', %4,"
                                         " %5, '1', '%6', %7)")
                              .arg(rows.at(i).session)
                              .arg(i, 2, 10, QLatin1Char('0'))
                              .arg(QLatin1String(rows.at(i).operation))
                              .arg(rows.at(i).top)
                              .arg(rows.at(i).bottom)
                              .arg(QLatin1String(rows.at(i).verdict))
                              .arg(100 + i);
        // Holds a failure until one of the two branches puts the opened record in.
        Result<std::unique_ptr<RecordDatabase>> db = Failure {ErrorCode::Database, QStringLiteral("not opened")};
        if (server) {
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
            // Set before classUri is called, because classUri puts this name into the address.
            m_classDatabase = QStringLiteral("old%1").arg(++m_serial);
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                    QStringLiteral("CREATE DATABASE ") + m_classDatabase),
                     QString());
            QCOMPARE(
                m_postgres.sql(QStringLiteral("postgres"), m_classDatabase, statements.join(QStringLiteral(";\n"))),
                QString());
            // On a server the setup run does the update and openServer comes after it; for a file,
            // RecordDatabase::open does both.
            const Result<void> setUp = setupRecordServer(classUri(QStringLiteral("postgres")));
            QVERIFY2(setUp.ok(), qPrintable(setUp.ok() ? QString() : setUp.message()));
            db = RecordDatabase::openServer(classUri(QStringLiteral("postgres")));
        } else {
            // SQLite creates a missing file but not a missing directory, so the directory is made
            // before the raw connection opens.
            const QString path = m_dir.filePath(QStringLiteral("r%1/record.sqlite").arg(++m_serial));
            QDir().mkpath(QFileInfo(path).path());
            {
                QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
                old.setDatabaseName(path);
                QVERIFY(old.open());
                QSqlQuery query(old);
                for (const QString &statement : statements)
                    QVERIFY2(query.exec(statement), qPrintable(statement + query.lastError().text()));
                // Ends the last statement, so that the connection can close without leaving the
                // file busy for the program's own opening.
                query.finish();
                old.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("old"));
            db = RecordDatabase::open(path);
        }
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        QSqlQuery query((*db)->connection());
        // By id, the order in which the rows were inserted, so the marks line up with the list
        // above.
        QVERIFY(query.exec(QStringLiteral("SELECT retry FROM answers ORDER BY id")));
        QList<bool> marked;
        while (query.next())
            marked << (query.value(0).toInt() == 1);
        QList<bool> expected;
        QList<JudgedAnswer> multiply;
        QList<JudgedAnswer> add;
        for (const Row &row : rows) {
            expected << row.retry;
            // expected already holds this row, so its size less 1 is the row's position and the
            // milliseconds match those inserted.
            JudgedAnswer given = answer(operationFromText(QLatin1String(row.operation)), row.top, row.bottom,
                                        QLatin1String(row.verdict) == QLatin1String("correct") ? Verdict::Correct
                                        : QLatin1String(row.verdict) == QLatin1String("wrong") ? Verdict::Wrong
                                                                                               : Verdict::Empty,
                                        100 + expected.size() - 1);
            given.retry = row.retry;
            if (QLatin1String(row.operation) == QLatin1String("multiply"))
                multiply << given;
            else if (QLatin1String(row.operation) == QLatin1String("add"))
                add << given;
        }
        QCOMPARE(marked, expected);
        // The first tries at 6 x 7 are three wrong ones in session 1 and two right ones in session
        // 2, so the last three have two right. Had the first answer of session 2 been marked as a
        // retry, just one right one would be left among them and the fact would not be known.
        const FactSummary sixSeven = factSummaryOf({Operation::Multiply, 6, 7}, multiply);
        const FactSummary threeFour = factSummaryOf({Operation::Add, 3, 4}, add);
        QVERIFY(isKnown(threeFour.recent) && isKnown(sixSeven.recent));
        QCOMPARE(factRows((*db)->connection(), 1), QStringList({factRow(threeFour), factRow(sixSeven),
                                                                QStringLiteral("subtract 5 4 1 0 0:111 -:- -:-")}));
        // Every answer but the empty one counts for the day; known: 3 + 4,
        // and 6 x 7 after its two right first tries in the second session.
        QCOMPARE(dayRows((*db)->connection(), 1), QStringList {QStringLiteral("2026-03-01 12 7 2")});
    }

    // Three pupils, two groups (one with a pupil who has not answered
    // yet): the grid's counts over the class, a group, one pupil.
    void classGrid_data()
    {
        // One letter picks a pupil and a longer text a group, so the names of groups in this table
        // need at least two characters.
        QTest::addColumn<QString>("among"); // a group, a pupil (A, B, C), or all
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("server");
        // 2 + 2 was asked of all three: A has two right, B one of two, C three, so 3 asked and 2
        // known. 3 x 4 is known to A with right, wrong, right, and to B, whose -3 x 4 counts as
        // the same fact.
        bothBackends("the whole class", QString(),
                     QStringList {QStringLiteral("add 2 2: 3 asked, 2 known"),
                                  QStringLiteral("subtract 4 3: 1 asked, 0 known"),
                                  QStringLiteral("multiply 3 4: 2 asked, 2 known")});
        // C is left out, so 2 + 2 falls to 2 asked and 1 known; the other facts were never put to
        // C and stay as they are.
        bothBackends("a group", QStringLiteral("3A"),
                     QStringList {QStringLiteral("add 2 2: 2 asked, 1 known"),
                                  QStringLiteral("subtract 4 3: 1 asked, 0 known"),
                                  QStringLiteral("multiply 3 4: 2 asked, 2 known")});
        // The name without a child adds nothing to the counts, so these are C's alone.
        bothBackends("a group with a pupil who never answered", QStringLiteral("3B"),
                     QStringList {QStringLiteral("add 2 2: 1 asked, 1 known")});
        // B has one right and one wrong at 2 + 2, and a single try at 7 - 3, filed as "4 3";
        // neither is enough to be known.
        bothBackends("one pupil", QStringLiteral("B"),
                     QStringList {QStringLiteral("add 2 2: 1 asked, 0 known"),
                                  QStringLiteral("subtract 4 3: 1 asked, 0 known"),
                                  QStringLiteral("multiply 3 4: 1 asked, 1 known")});
    }
    // Beyond the counts, each row also takes the groups through their life: set, listed, changed,
    // emptied, and asked for once they are gone. The counts are read before the groups change.
    void classGrid()
    {
        QFETCH(QString, among);
        QFETCH(QStringList, grid);
        QFETCH(bool, server);
        const QList<QList<JudgedAnswer>> answers {
            {right(Operation::Add, 2, 2), right(Operation::Add, 2, 2), right(Operation::Multiply, 3, 4),
             wrong(Operation::Multiply, 3, 4), right(Operation::Multiply, 3, 4)},
            {wrong(Operation::Add, 2, 2), right(Operation::Add, 2, 2), right(Operation::Multiply, 3, 4),
             right(Operation::Multiply, -3, 4), right(Operation::Subtract, 7, 3)},
            {right(Operation::Add, 2, 2), right(Operation::Add, -2, -2), right(Operation::Add, 2, 2)},
        };
        Result<std::unique_ptr<ClassSource>> source = server ? classOnServer(answers) : classInFile(answers);
        QVERIFY2(source.ok(), qPrintable(source.ok() ? QString() : source.message()));
        const QStringList names = m_classNames;
        QVERIFY((*source)->setGroup(QStringLiteral("3A"), {names[0], names[1]}).ok());
        // The name with blanks around it, the pupil listed twice and the name without a child are
        // deliberate: below, the group is found as "3B", lists the pupil once and keeps zoe.
        QVERIFY((*source)->setGroup(QStringLiteral(" 3B "), {names[2], QStringLiteral("zoe"), names[2]}).ok());

        // Left empty for the whole class, which is how classFacts reads an empty list. A group
        // that does not exist must therefore be an error in groupPupils and not an empty list, or
        // its figures would be those of the whole class.
        QList<qint64> pupils;
        if (among.size() == 1) {
            // 'A' is index 0, so "B" picks the second pupil stored.
            pupils = {m_classIds[among.at(0).unicode() - u'A']};
        } else if (!among.isEmpty()) {
            Result<QList<qint64>> inGroup = (*source)->groupPupils(among);
            QVERIFY(inGroup.ok());
            pupils = *inGroup;
        }
        Result<QList<ClassFact>> facts = (*source)->classFacts(pupils);
        QVERIFY2(facts.ok(), qPrintable(facts.ok() ? QString() : facts.message()));
        QCOMPARE(gridRows(*facts), grid);

        // The class as the teacher lists it, by name; zoe only in a group.
        Result<QList<ClassPupil>> listed = (*source)->pupils();
        QVERIFY(listed.ok());
        QStringList rows;
        // An id of 0 marks a name that stands in a group but has no child. The list comes sorted
        // by name, which suits the padded pupil numbers, and zoe comes after them.
        for (const ClassPupil &pupil : *listed)
            rows << QStringLiteral("%1 %2: %3")
                        .arg(pupil.child.name)
                        .arg(pupil.child.id == 0 ? QStringLiteral("none") : QStringLiteral("child"))
                        .arg(pupil.groups.join(u','));
        QCOMPARE(rows, QStringList({names[0] + QStringLiteral(" child: 3A"), names[1] + QStringLiteral(" child: 3A"),
                                    names[2] + QStringLiteral(" child: 3B"), QStringLiteral("zoe none: 3B")}));
        QCOMPARE((*source)->groups().value(), QStringList({QStringLiteral("3A"), QStringLiteral("3B")}));
        QCOMPARE((*source)->groupMembers(QStringLiteral("3B")).value(), QStringList({names[2], QStringLiteral("zoe")}));

        // Groups change and go; what is not there is said so.
        QVERIFY((*source)->setGroup(QStringLiteral("3A"), {names[1]}).ok());
        QCOMPARE((*source)->groupMembers(QStringLiteral("3A")).value(), QStringList({names[1]}));
        // An empty list removes the group itself. Doing so a second time is NotFound, while a name
        // made of blanks is OutOfRange even when pupils are given.
        QVERIFY((*source)->setGroup(QStringLiteral("3A"), {}).ok());
        QCOMPARE((*source)->groupMembers(QStringLiteral("3A")).code(), ErrorCode::NotFound);
        QCOMPARE((*source)->groupPupils(QStringLiteral("3A")).code(), ErrorCode::NotFound);
        QCOMPARE((*source)->setGroup(QStringLiteral("3A"), {}).code(), ErrorCode::NotFound);
        QCOMPARE((*source)->setGroup(QStringLiteral("  "), {names[0]}).code(), ErrorCode::OutOfRange);
        QCOMPARE((*source)->groups().value(), QStringList({QStringLiteral("3B")}));
    }

    // The teacher's table: a retry (an answer to a problem still shown
    // after a wrong one, as the board marks it) is not a first try; the
    // week is from Monday.
    void pupilFigures_data()
    {
        QTest::addColumn<QList<JudgedAnswer>>("answers");
        // The first figure counts all answers of the week, retries included; the other two leave
        // the retries out.
        QTest::addColumn<QString>("figures"); // "answers first-tries right-at-first"
        QTest::addColumn<bool>("server");
        const JudgedAnswer w67 = wrong(Operation::Multiply, 6, 7);
        const JudgedAnswer r67 = right(Operation::Multiply, 6, 7);
        const JudgedAnswer w68 = wrong(Operation::Multiply, 6, 8);
        const JudgedAnswer r68 = right(Operation::Multiply, 6, 8);
        // The mark is set by hand here, since the tests store answers without the board that would
        // set it. A right answer that follows a wrong one without the mark counts as a first try.
        JudgedAnswer r67again = r67;
        r67again.retry = true;
        // Six answers, of which the three right ones are retries, so three first tries remain and
        // none is right.
        bothBackends("W R W R W R: three first tries, all wrong",
                     QList<JudgedAnswer> {w67, r67again, w67, r67again, w67, r67again}, QStringLiteral("6 3 0"));
        bothBackends("R R W: all first tries", QList<JudgedAnswer> {r67, r67, w67}, QStringLiteral("3 3 2"));
        bothBackends("right at another problem after a wrong one", QList<JudgedAnswer> {w67, r68},
                     QStringLiteral("2 2 1"));
        // None of the four carries the mark, so all are first tries, also the right 6 x 7 that
        // comes two answers after the wrong one.
        bothBackends("a wrong answer to another problem between", QList<JudgedAnswer> {w67, w68, r67, r68},
                     QStringLiteral("4 4 2"));
        // 20 February 2026 is a Friday, three days before the Monday from which the test counts,
        // so one of the two answers is left for the week.
        const JudgedAnswer lastWeek
            = answer(Operation::Multiply, 6, 7, Verdict::Correct, 1000, "2026-02-20T15:00:00.000Z");
        bothBackends("an answer of the week before", QList<JudgedAnswer> {lastWeek, r67}, QStringLiteral("1 1 1"));
    }
    void pupilFigures()
    {
        QFETCH(QList<JudgedAnswer>, answers);
        QFETCH(QString, figures);
        QFETCH(bool, server);
        Result<std::unique_ptr<ClassSource>> source = server ? classOnServer({answers}) : classInFile({answers});
        QVERIFY2(source.ok(), qPrintable(source.ok() ? QString() : source.message()));
        // The Monday is passed in, not taken from today's date, so the result does not depend on
        // when the test runs. The answers of 1 March fall on the Sunday that ends this week.
        Result<QList<PupilFigures>> read = (*source)->pupilFigures({m_classIds[0]}, QDate(2026, 2, 23));
        QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.message()));
        QCOMPARE(read->size(), 1);
        const PupilFigures &pupil = read->constFirst();
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(pupil.answersThisWeek).arg(pupil.firstTries).arg(pupil.firstTriesRight),
                 figures);
        // Holds for the whole table because each case has an answer at the default time; the
        // earlier one from February must not be taken for the last day.
        QCOMPARE(pupil.lastDay, QDate(2026, 3, 1));
    }

    // In a family's record the groups go with a child renamed or removed.
    void groupsFollowTheChildren()
    {
        const QString path = m_dir.filePath(QStringLiteral("r%1/record.sqlite").arg(++m_serial));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(db.ok());
        const RecordChild ann = RecordChildren(**db).add(QStringLiteral("Ann")).value();
        const RecordChild ben = RecordChildren(**db).add(QStringLiteral("Ben")).value();
        // The source takes over the connection; from here on the record is reached through
        // source.record(), and ann and ben are copies that stay valid.
        ClassSource source(std::move(*db));
        QVERIFY(source.setGroup(QStringLiteral("Doubles"), {QStringLiteral("Ann"), QStringLiteral("Anna")}).ok());
        QVERIFY(source.setGroup(QStringLiteral("Tables"), {QStringLiteral("Ann"), QStringLiteral("Ben")}).ok());
        // Anna is in Doubles already, as a name without a child.
        QVERIFY(RecordChildren(source.record()).rename(ann.id, QStringLiteral("Anna")).ok());
        QCOMPARE(source.groupMembers(QStringLiteral("Doubles")).value(), QStringList {QStringLiteral("Anna")});
        QCOMPARE(source.groupMembers(QStringLiteral("Tables")).value(),
                 QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));
        QCOMPARE(source.groupPupils(QStringLiteral("Doubles")).value(), QList<qint64> {ann.id});
        // Removing the child takes the name out of its group as well, and does not leave it behind
        // as a name without a child.
        QVERIFY(RecordChildren(source.record()).remove(ben.id).ok());
        QCOMPARE(source.groupMembers(QStringLiteral("Tables")).value(), QStringList {QStringLiteral("Anna")});
    }

    // The class's answers: every pupil's, oldest first across the pupils,
    // the pupil's name in the first column; or the chosen pupils' only.
    void classCsv_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void classCsv()
    {
        QFETCH(bool, server);
        // An empty press marked as a retry: it counts in no summary but does have its line in the
        // CSV, with nothing in the given column and a 1 at the end.
        JudgedAnswer retried = answer(Operation::Subtract, 7, -3, Verdict::Empty, 300, "2026-03-01T15:00:02.000Z");
        retried.retry = true;
        // The second pupil's answer lies one second after the first pupil's first and one second
        // before the other, so an export that went pupil by pupil would give the lines in the
        // wrong order.
        const QList<QList<JudgedAnswer>> answers {
            {answer(Operation::Add, 2, 2, Verdict::Correct, 900, "2026-03-01T15:00:00.000Z"), retried},
            {answer(std::nullopt, 99, 99, Verdict::Wrong, 1200, "2026-03-01T15:00:01.000Z")},
        };
        Result<std::unique_ptr<ClassSource>> source = server ? classOnServer(answers) : classInFile(answers);
        QVERIFY2(source.ok(), qPrintable(source.ok() ? QString() : source.message()));
        // The start of a pupil's lines, name and session. The names and session numbers depend on
        // the rows that ran before, so they are taken from the lists the class was built with.
        const QByteArray a = m_classNames[0].toUtf8() + ',' + QByteArray::number(m_classSessions[0]);
        const QByteArray b = m_classNames[1].toUtf8() + ',' + QByteArray::number(m_classSessions[1]);
        // Lines end in CR LF, the header's too. An answer without an operation leaves that field
        // empty and keeps its commas.
        const QByteArray header = "child,session,time,operation,top,bottom,given,verdict,millis,retry\r\n";
        QCOMPARE((*source)->classCsv().value(), header + a + ",2026-03-01T15:00:00.000Z,add,2,2,1,correct,900,0\r\n" + b
                                                    + ",2026-03-01T15:00:01.000Z,,99,99,1,wrong,1200,0\r\n" + a
                                                    + ",2026-03-01T15:00:02.000Z,subtract,7,-3,,empty,300,1\r\n");
        QCOMPARE((*source)->classCsv({m_classIds[1]}).value(),
                 header + b + ",2026-03-01T15:00:01.000Z,,99,99,1,wrong,1200,0\r\n");
    }

    // Who may do what with the summaries and the groups on the server.
    void serverRights()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        Result<std::unique_ptr<ClassSource>> teacher = classOnServer(
            {{right(Operation::Add, 1, 2)}, {right(Operation::Add, 3, 4), wrong(Operation::Add, 5, 6)}});
        QVERIFY2(teacher.ok(), qPrintable(teacher.ok() ? QString() : teacher.message()));
        const QString ann = m_classNames[0];
        const QString ben = m_classNames[1];
        QVERIFY((*teacher)->setGroup(QStringLiteral("3A"), {ann, ben}).ok());
        // The teacher reads each pupil's page.
        QCOMPARE((*teacher)->facts(m_classIds[0])->size(), 1);
        QCOMPARE((*teacher)->facts(m_classIds[1])->size(), 2);
        QCOMPARE((*teacher)->days(m_classIds[1])->first().answers, 2);

        // Opening the class is refused to a pupil at once, while opening the same database as a
        // pupil's record works.
        QCOMPARE(ClassSource::openServer(classUri(ann)).code(), ErrorCode::NotPermitted);
        Result<std::unique_ptr<RecordDatabase>> asAnn = RecordDatabase::openServer(classUri(ann));
        QVERIFY(asAnn.ok());
        QSqlQuery query((*asAnn)->connection());
        // Her own summaries, and nobody else's.
        for (const QString &table : {QStringLiteral("fact_summary"), QStringLiteral("day_summary")}) {
            // There is no WHERE here on purpose. The second pupil has rows in both tables, so it
            // has to be the server that holds them back and not the program's query.
            QVERIFY(query.exec(QStringLiteral("SELECT DISTINCT child FROM ") + table));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), m_classIds[0]);
            QVERIFY(!query.next());
        }
        // Some of these name the pupil's own child, because even her own summaries must not be
        // written by hand; the last tries to get there by calling chalkpad_summarise directly.
        const QStringList refused {
            QStringLiteral("SELECT * FROM class_groups"),
            QStringLiteral("SELECT * FROM group_members"),
            QStringLiteral("INSERT INTO group_members VALUES ('3A', 'mallory')"),
            QStringLiteral("INSERT INTO fact_summary VALUES (%1, 'add', 9, 9, 1, 1, 1, 1, 1, 1, 1, 1)")
                .arg(m_classIds[0]),
            QStringLiteral("UPDATE fact_summary SET last1_right = 1"),
            QStringLiteral("DELETE FROM day_summary"),
            QStringLiteral("SELECT chalkpad_summarise(%1, '2026-03-01T15:00:00.000Z', 'add', 9, 9, 'correct', 1)")
                .arg(m_classIds[0]),
        };
        for (const QString &statement : refused) {
            QVERIFY2(!query.exec(statement), qPrintable(statement));
            // 42501 is PostgreSQL's code for insufficient privilege. Without this check, a
            // statement that failed on a spelling mistake or a constraint would pass as refused.
            QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("42501"));
        }
        QCOMPARE((*teacher)->facts(m_classIds[0])->size(), 1);
        QCOMPARE((*teacher)->groupMembers(QStringLiteral("3A")).value(), QStringList({ann, ben}));
    }

    // chalkpad-records for the teacher: on the server named in the
    // system-wide file, as the account that runs it; on the record file
    // without one. One row after the other, on the same server and file.
    void commandLine_data()
    {
        // The rows depend on their order: the first creates the group that the next ones read, a
        // later one removes it, and the list after that must be empty. One row run by itself may
        // give another result.
        QTest::addColumn<QString>("account"); // empty: no server named
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("error"); // a part of standard error
        // The accounts tool_ann and tool_ben were created by initTestCase and have never connected
        // or answered, so a group can take them by name and its CSV is the header alone.
        const QString g = QStringLiteral("--group");
        const QString p = QStringLiteral("--pupils");
        QTest::newRow("teacher sets a group") << "teacher" << QStringList {g, "3A", p, "tool_ann, tool_ben"} << 0 << ""
                                              << "";
        QTest::newRow("teacher lists the groups")
            << "teacher" << QStringList {"--groups"} << 0 << "3A: tool_ann, tool_ben\n"
            << "";
        QTest::newRow("a group's CSV, nobody has answered")
            << "teacher" << QStringList {"--class-csv", "-", g, "3A"} << 0
            << "child,session,time,operation,top,bottom,given,verdict,millis,retry\r\n"
            << "";
        QTest::newRow("a group that is not there") << "teacher" << QStringList {"--class-csv", "-", g, "9Z"} << 2 << ""
                                                   << "9Z";
        QTest::newRow("a pupil lists the groups") << "tool_ann" << QStringList {"--groups"} << 2 << ""
                                                  << "chalkpad_teacher";
        QTest::newRow("a pupil sets a group") << "tool_ann" << QStringList {g, "3A", p, "tool_ann"} << 2 << ""
                                              << "chalkpad_teacher";
        QTest::newRow("teacher removes the group") << "teacher" << QStringList {g, "3A", p, ""} << 0 << ""
                                                   << "";
        QTest::newRow("no groups left") << "teacher" << QStringList {"--groups"} << 0 << ""
                                        << "";
        QTest::newRow("the family's file") << "" << QStringList {g, "Doubles", p, "Ann"} << 0 << ""
                                           << "";
        QTest::newRow("the family's groups") << "" << QStringList {"--groups"} << 0 << "Doubles: Ann\n"
                                             << "";
        QTest::newRow("group without pupils or csv") << "" << QStringList {g, "3A"} << 2 << ""
                                                     << "--pupils";
        QTest::newRow("pupils without group") << "" << QStringList {p, "Ann"} << 2 << ""
                                              << "--group";
        QTest::newRow("class and child options") << "" << QStringList {"--class-csv", "-", "--csv", "-"} << 2 << ""
                                                 << "two runs";
    }
    void commandLine()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, error);
        // Gives the tool an environment of its own, so that it neither reads nor writes the record
        // and settings of the person running the test. The data directory is the same for all
        // rows, which is how the group set for the family's file is still there to be listed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("cli")));
        // Keeps the messages in English, since parts of them are compared.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        // Two directories: the file that names the server is written into etc and would stay there
        // for later rows, so the rows without a server look into etc-none, where nothing is
        // written.
        const QString etc = m_dir.filePath(account.isEmpty() ? QStringLiteral("etc-none") : QStringLiteral("etc"));
        QDir().mkpath(etc);
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), etc);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home")));
        if (!account.isEmpty()) {
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
            QFile conf(etc + QStringLiteral("/chalkpad.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            // Keeps the address up to its first '&' and drops the parameters after it. The account
            // goes in PGUSER, from which libpq takes the user when the connection itself names
            // none.
            conf.write("[Records]\nServer=" + m_postgres.uri(account).section(u'&', 0, 0).toUtf8() + '\n');
            conf.close();
            environment.insert(QStringLiteral("PGUSER"), account);
        }
        QProcess tool;
        tool.setProcessEnvironment(environment);
        // The tool's path is a macro and has to be a string literal for QStringLiteral to accept
        // it.
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), arguments);
        QVERIFY(tool.waitForFinished(20000));
        const QString errorText = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), out);
        QCOMPARE(tool.exitCode(), status);
        // A row without an expected error demands that standard error stay empty, so a warning
        // from the tool fails it too; otherwise a part of the text is enough.
        if (error.isEmpty())
            QCOMPARE(errorText, QString());
        else
            QVERIFY2(errorText.contains(error), qPrintable(errorText));
    }

private:
    // A new number gives a directory that is not there yet, so the record starts empty.
    Result<std::unique_ptr<RecordDatabase>> fileRecord()
    {
        return RecordDatabase::open(m_dir.filePath(QStringLiteral("r%1/record.sqlite").arg(++m_serial)));
    }
    // All pupils opened here share the server's one chalkpad database; the classes get databases
    // of their own.
    Result<std::unique_ptr<RecordDatabase>> pupilConnection(const QString &pupil)
    {
        if (!m_serverError.isEmpty())
            return Failure {ErrorCode::Database, m_serverError};
        return RecordDatabase::openServer(m_postgres.uri(pupil));
    }
    // The answers in one session of the record's (on a server: the
    // account's) child; the child's id, or 0.
    static qint64 give(RecordDatabase &db, const QList<JudgedAnswer> &answers, const QString &name = QString(),
                       QList<qint64> *sessions = nullptr)
    {
        // On a server the child is the one that belongs to the connected account, and the name is
        // ignored. In a file, no name means the first child, created as Ann if need be, and a name
        // adds another child.
        Result<RecordChild> child = db.dialect() == RecordDialect::PostgreSQL ? RecordChildren(db).account()
                                    : name.isEmpty() ? RecordChildren(db).first(QStringLiteral("Ann"))
                                                     : RecordChildren(db).add(name);
        if (!child)
            return 0;
        // The session starts at the time of its first answer, so it fits the fixed dates of the
        // tests; the present time stands in when there are no answers and first() could not be
        // called.
        Result<qint64> session = RecordAnswers(db).startSession(
            child->id, answers.isEmpty() ? QDateTime::currentDateTimeUtc() : answers.first().at, QString());
        if (!session || !RecordAnswers(db).add(*session, child->id, answers))
            return 0;
        // Appended only when all answers are stored, so the list holds no session of a failed
        // attempt.
        if (sessions)
            sessions->append(*session);
        return child->id;
    }
    // The class of the answers (a pupil each) in a record file of its own:
    // m_classNames and m_classIds say who is who.
    Result<std::unique_ptr<ClassSource>> classInFile(const QList<QList<JudgedAnswer>> &answers)
    {
        const QString path = m_dir.filePath(QStringLiteral("r%1/record.sqlite").arg(++m_serial));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        if (!db)
            return db.failure();
        // The lists describe the class built last, so a test has to take its names and ids from
        // them before it builds another.
        m_classNames.clear();
        m_classIds.clear();
        m_classSessions.clear();
        for (const QList<JudgedAnswer> &pupil : answers) {
            m_classNames << QStringLiteral("pupil%1").arg(++m_pupils, 3, 10, QLatin1Char('0'));
            m_classIds << give(**db, pupil, m_classNames.last(), &m_classSessions);
        }
        // Closes the writing connection first, so that ClassSource opens the finished file by
        // itself and reads what was stored, not what an open connection still holds.
        db->reset();
        return ClassSource::open(path);
    }
    // The same on a database of its own on the server, so the class is
    // these pupils only, each with an account of their own, read by the
    // teacher.
    Result<std::unique_ptr<ClassSource>> classOnServer(const QList<QList<JudgedAnswer>> &answers)
    {
        if (!m_serverError.isEmpty())
            return Failure {ErrorCode::Database, m_serverError};
        // The counter is shared with the record directories and the old databases and is never set
        // back, so no name is used twice in a run.
        m_classDatabase = QStringLiteral("class%1").arg(++m_serial);
        // PostgreSQL does not run CREATE DATABASE inside a transaction block, so it is sent by
        // itself, and the setup then runs in the new database.
        if (const QString error = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                                 QStringLiteral("CREATE DATABASE ") + m_classDatabase);
            !error.isEmpty())
            return Failure {ErrorCode::Database, error};
        if (Result<void> setUp = setupRecordServer(classUri(QStringLiteral("postgres"))); !setUp)
            return setUp.failure();
        m_classNames.clear();
        m_classIds.clear();
        m_classSessions.clear();
        for (const QList<JudgedAnswer> &pupil : answers) {
            m_classNames << newPupil();
            // Each pupil's answers go in over the pupil's own login, so they are stored with the
            // rights a pupil has; the connection closes at the end of the round, before the
            // teacher's opens.
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(classUri(m_classNames.last()));
            if (!db)
                return db.failure();
            m_classIds << give(**db, pupil, QString(), &m_classSessions);
        }
        return ClassSource::openServer(classUri(QStringLiteral("teacher")));
    }
    // The address for a role, with the database replaced by the one in m_classDatabase; that
    // member has to be set beforehand and names the database created last.
    QString classUri(const QString &role) const
    {
        return m_postgres.uri(role).replace(QLatin1String("///chalkpad"), QStringLiteral("///") + m_classDatabase);
    }

    QString newPupil()
    {
        // Roles are shared by all databases of the server, so a number must never come back:
        // creating the same role twice would fail. The three digits keep the names in numeric
        // order when sorted as text, as pupil009 comes before pupil010.
        const QString name = QStringLiteral("pupil%1").arg(++m_pupils, 3, 10, QLatin1Char('0'));
        const QString error = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                             QStringLiteral("CREATE ROLE %1 LOGIN").arg(name));
        // A failure is only logged and the name is returned all the same; the login that needs the
        // role then fails and ends the test.
        if (!error.isEmpty())
            qWarning() << error;
        return name;
    }

    QTemporaryDir m_dir;
    // Numbers the record directories and the databases together, so "r3" and "class4" may follow
    // each other.
    int m_serial = 0;
    PrivatePostgres m_postgres;
    // Empty when the server is ready; otherwise the first error of initTestCase, repeated by each
    // test that needs the server.
    QString m_serverError;
    int m_pupils = 0;
    // This list and the two after it run in step, one entry for each pupil in the order of the
    // answers passed in: index 1 is the second pupil's name, id and session.
    QStringList m_classNames;
    QList<qint64> m_classIds;
    QList<qint64> m_classSessions;
    QString m_classDatabase;
};

int main(int argc, char *argv[])
{
    // Before anything asks for the local time, and for the server's
    // programs too.
    qputenv("TZ", "America/New_York");
    // Qt's SQL drivers are plugins and need an application object before a database is opened; no
    // window is shown, so the core application is enough.
    QCoreApplication app(argc, argv);
    TestClassReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_classreport.moc"
