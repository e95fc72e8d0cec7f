// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record: answers into rows, the schema's steps from every
// earlier version, the files that are not what they should be, a full disk,
// a locked record, the children and the CSV export; the same answers on a
// school's server of the test's own, what a pupil may see there, and the
// server going away and coming back.
#include "common/logging.h"
#include "record/learningrecord.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"
#include "record/recordserver.h"
#include "record/serversync.h"

#include "privatepostgres.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

Q_DECLARE_METATYPE(QList<JudgedAnswer>)

namespace {

// The warnings of chalkpad.records, from whichever thread wrote them.
QMutex warningsMutex;
QStringList recordWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category
        && QLatin1String(context.category) == QLatin1String("chalkpad.records")) {
        QMutexLocker lock(&warningsMutex);
        recordWarnings << message;
    }
    previousHandler(type, context, message);
}

QStringList takeWarnings()
{
    QMutexLocker lock(&warningsMutex);
    return std::exchange(recordWarnings, {});
}

QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs);
}

JudgedAnswer answer(std::optional<Operation> operation, int top, int bottom, const QString &given, Verdict verdict,
                    qint64 millis, const char *when = "2026-03-01T08:15:02.250Z")
{
    return JudgedAnswer {operation, top, bottom, given, verdict, millis, at(when)};
}

// The answers of the record as "operation top bottom 'given' verdict millis time".
QStringList answerRows(RecordDatabase &db)
{
    QSqlQuery query(db.connection());
    query.exec(QStringLiteral("SELECT operation, top, bottom, given, verdict, millis, at, operation IS NULL"
                              " FROM answers ORDER BY id"));
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 '%4' %5 %6 %7")
                    .arg(query.value(7).toBool() ? QStringLiteral("NULL") : query.value(0).toString(),
                         query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toString(), query.value(5).toString(), query.value(6).toString());
    return rows;
}

QStringList answerRows(const QString &path)
{
    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
    if (!db)
        return {QStringLiteral("cannot open: ") + db.message()};
    return answerRows(**db);
}

// The same, as one role of the server sees them.
QStringList serverAnswerRows(const QString &uri)
{
    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(uri);
    if (!db)
        return {QStringLiteral("cannot connect: ") + db.message()};
    return answerRows(**db);
}

// The local day started so recently that "30 s before it" is still today's
// first minute in another reading of the clock: too close to call.
bool yesterdayIsToday(const QDateTime &now)
{
    return now.toLocalTime().time() < QTime(0, 1);
}

// The rows of a table in the file, read on a connection of its own that
// makes nothing; 0 while there is no record.
int rowsIn(const QString &path, const QString &table)
{
    if (!QFileInfo::exists(path))
        return 0;
    const QString name = QStringLiteral("count");
    int answers = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next())
                answers = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answers;
}

int answersIn(const QString &path)
{
    return rowsIn(path, QStringLiteral("answers"));
}

qint64 count(QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return query.next() ? query.value(0).toLongLong() : -1;
}

// A case of the answers' table, added once for the family's file and once
// for the school's server.
struct BothBackends {
    explicit BothBackends(const char *name) : name(name) { }
    ~BothBackends()
    {
        QTest::addRow("%s, file", name) << answers << rows << false;
        QTest::addRow("%s, server", name) << answers << rows << true;
    }
    BothBackends &operator<<(const QList<JudgedAnswer> &given)
    {
        answers = given;
        return *this;
    }
    BothBackends &operator<<(const QStringList &expected)
    {
        rows = expected;
        return *this;
    }
    const char *name;
    QList<JudgedAnswer> answers;
    QStringList rows;
};

JudgedAnswer retried(JudgedAnswer answer)
{
    answer.retry = true;
    return answer;
}

RecordWriterSettings sessionAt(const QString &path)
{
    RecordWriterSettings session;
    session.path = path;
    session.options = QStringLiteral("mnuAdd=True");
    session.flushDelayMs = 10;
    return session;
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(collectWarnings);
        QVERIFY(m_dir.isValid());
        // The administrator's file, and a pupil's own that tries to name
        // another server; set before anything asks QSettings for its folders.
        QDir().mkpath(m_dir.filePath(QStringLiteral("etc")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("etc"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        m_serverError = m_postgres.start();
        if (m_serverError.isEmpty()) {
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                m_serverError = setUp.message();
        }
        if (m_serverError.isEmpty())
            m_serverError = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                           QStringLiteral("CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher"));
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }
    void init() { takeWarnings(); }

    void answersBecomeRows_data()
    {
        QTest::addColumn<QList<JudgedAnswer>>("answers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("server");
        BothBackends("none") << QList<JudgedAnswer> {} << QStringList {};
        BothBackends("right at once") << QList<JudgedAnswer> {
            answer(Operation::Add, 3, 4, QStringLiteral("7"), Verdict::Correct,
                   1830)} << QStringList {QStringLiteral("add 3 4 '7' correct 1830 2026-03-01T08:15:02.250Z")};
        BothBackends("wrong, then right, in order")
            << QList<JudgedAnswer> {answer(Operation::Multiply, 6, 7, QStringLiteral("48"), Verdict::Wrong, 4000,
                                           "2026-03-01T08:15:02.000Z"),
                                    answer(Operation::Multiply, 6, 7, QStringLiteral("42"), Verdict::Correct, 9500,
                                           "2026-03-01T08:15:07.500Z")}
            << QStringList {QStringLiteral("multiply 6 7 '48' wrong 4000 2026-03-01T08:15:02.000Z"),
                            QStringLiteral("multiply 6 7 '42' correct 9500 2026-03-01T08:15:07.500Z")};
        // Go! with nothing typed and an answer beyond 16 bits are answers too.
        BothBackends("empty and refused")
            << QList<JudgedAnswer> {answer(Operation::Divide, 12, 3, QString(), Verdict::Empty, 700),
                                    answer(Operation::Divide, 12, 3, QStringLiteral("99999"), Verdict::Refused, 800)}
            << QStringList {QStringLiteral("divide 12 3 '' empty 700 2026-03-01T08:15:02.250Z"),
                            QStringLiteral("divide 12 3 '99999' refused 800 2026-03-01T08:15:02.250Z")};
        // The board's opening 99 / 99 has no operation yet.
        BothBackends("before an operation")
            << QList<JudgedAnswer> {answer(std::nullopt, 99, 99, QStringLiteral("0"), Verdict::Correct, 12)}
            << QStringList {QStringLiteral("NULL 99 99 '0' correct 12 2026-03-01T08:15:02.250Z")};
        BothBackends("as typed, negatives, local time stored as UTC")
            << QList<JudgedAnswer> {JudgedAnswer {Operation::Subtract, -5, 8, QStringLiteral("--13"), Verdict::Wrong,
                                                  65000,
                                                  QDateTime(QDate(2026, 3, 1), QTime(9, 15, 2, 250), QTimeZone(3600))}}
            << QStringList {QStringLiteral("subtract -5 8 '--13' wrong 65000 2026-03-01T08:15:02.250Z")};
    }
    void answersBecomeRows()
    {
        QFETCH(QList<JudgedAnswer>, answers);
        QFETCH(QStringList, rows);
        QFETCH(bool, server);
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        QString pupil;
        if (server) {
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
            pupil = newPupil();
            session.server = m_postgres.uri(pupil);
        }
        qint64 child = 0;
        {
            RecordWriter writer(session);
            QVERIFY2(writer.open().ok(), "the record did not open");
            child = writer.child().id;
            for (const JudgedAnswer &judged : answers)
                writer.enqueue(judged);
            QVERIFY(writer.flush().ok());
            QCOMPARE(writer.pendingCount(), 0);
            writer.finish();
        }
        QCOMPARE(answerRows(path), rows);
        if (server) {
            ServerSender sender(path, session.server);
            const Result<int> sent = sender.sendOnce();
            QVERIFY2(sent.ok(), qPrintable(sent.ok() ? QString() : sent.message()));
            QCOMPARE(*sent, rows.size());
            QCOMPARE(serverAnswerRows(session.server), rows);
            // The session is on the server whole, so it leaves the outbox.
            QCOMPARE(*sender.sendOnce(), 0);
        }
        QVERIFY(takeWarnings().isEmpty());

        // What the practice reads back at the next start: the same answers.
        const Result<QList<JudgedAnswer>> back = readRecordAnswers(path, child);
        QVERIFY2(back.ok(), back.ok() ? "" : qPrintable(back.message()));
        QCOMPARE(back->size(), answers.size());
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QCOMPARE(back->at(i).operation, answers[i].operation);
            QCOMPARE(back->at(i).top, answers[i].top);
            QCOMPARE(back->at(i).bottom, answers[i].bottom);
            QCOMPARE(back->at(i).given, answers[i].given);
            QCOMPARE(back->at(i).verdict, answers[i].verdict);
            QCOMPARE(back->at(i).millis, answers[i].millis);
            QCOMPARE(back->at(i).at, answers[i].at);
        }
        QVERIFY(readRecordAnswers(path, child + 1)->isEmpty()); // nobody else's
    }

    // An answer dated more than a day ahead of the clock is left out of the
    // family's file, with a word; the others of its batch are kept. One that
    // is in the file already (an older program's, or one the family wrote)
    // stays there but does not hold the rest back from the school's server,
    // nor does an answer typed longer than the server takes.
    void answersFarAheadAreLeftOut()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.server = m_postgres.uri(newPupil());
        {
            RecordWriter writer(session);
            QVERIFY(writer.open().ok());
            for (const QDateTime &when : {now.addSecs(-60), now.addDays(2), now.addSecs(23 * 3600)})
                writer.enqueue(JudgedAnswer {Operation::Add, 2, 2, QStringLiteral("4"), Verdict::Correct, 1, when});
            QVERIFY(writer.flush().ok());
            writer.finish();
        }
        QStringList warnings = takeWarnings();
        QVERIFY2(warnings.size() == 1 && warnings.first().contains(recordTimeText(now.addDays(2)))
                     && warnings.first().contains(QLatin1String("ahead")),
                 qPrintable(warnings.join(u'\n')));
        QCOMPARE(answerRows(path),
                 QStringList({QStringLiteral("add 2 2 '4' correct 1 ") + recordTimeText(now.addSecs(-60)),
                              QStringLiteral("add 2 2 '4' correct 1 ") + recordTimeText(now.addSecs(23 * 3600))}));
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QSqlQuery query((*db)->connection());
            QVERIFY2(query.exec(
                         QStringLiteral(
                             "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
                             " VALUES (1, 1, '9999-12-31T23:59:59.999Z', 'add', 3, 3, '6', 'correct', 1),"
                             " (1, 1, 'yesterday', 'add', 3, 3, '', 'empty', 1),"
                             " (1, 1, '%1', 'add', 3, 3, '%2', 'wrong', 1)")
                             .arg(recordTimeText(now), QString(100, u'6'))),
                     qPrintable(query.lastError().text()));
        }
        ServerSender sender(path, session.server);
        const Result<int> sent = sender.sendOnce();
        QVERIFY2(sent.ok(), qPrintable(sent.ok() ? QString() : sent.message()));
        QCOMPARE(*sent, 3);
        const QStringList onServer = serverAnswerRows(session.server);
        QCOMPARE(onServer.size(), 3);
        QCOMPARE(onServer.last(),
                 QStringLiteral("add 3 3 '%1' wrong 1 %2").arg(QString(serverGivenLimit, u'6'), recordTimeText(now)));
        warnings = takeWarnings();
        QVERIFY2(warnings.size() == 1 && warnings.first().startsWith(QLatin1String("2 answer(s)")),
                 qPrintable(warnings.join(u'\n')));
    }

    // The board's way: a thread of its own, answers handed over one by one,
    // all of them written once the record is gone, with the session closed.
    void threadedRecordKeepsEverything()
    {
        const QString path = freshPath();
        {
            LearningRecord record(sessionAt(path));
            for (int i = 0; i < 500; ++i)
                record.addAnswer(answer(Operation::Add, i, 1, QString::number(i + 1), Verdict::Correct, i));
        }
        QCOMPARE(answerRows(path).size(), 500);
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(db.ok());
        QSqlQuery query((*db)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT options, ended IS NOT NULL FROM sessions")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("mnuAdd=True"));
        QVERIFY2(query.value(1).toBool(), "the session has no end");
    }

    // Within a second of Go!, without the record being closed.
    void answersAreDurableSoon()
    {
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.flushDelayMs = 250;
        LearningRecord record(session);
        QSignalSpy flushed(record.writer(), &RecordWriter::flushed);
        record.addAnswer(answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 5));
        QTRY_COMPARE_WITH_TIMEOUT(answerRows(path).size(), 1, 1000);
    }

    void schemaFromEveryEarlierVersion_data()
    {
        QTest::addColumn<int>("from");
        for (int version = 0; version < recordSchemaVersion; ++version)
            QTest::addRow("from version %d", version) << version;
    }
    void schemaFromEveryEarlierVersion()
    {
        QFETCH(int, from);
        const QString path = freshPath();
        {
            const QString name = QStringLiteral("old");
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            old.setDatabaseName(path);
            QVERIFY(old.open());
            QSqlQuery query(old);
            for (int step = 1; step <= from; ++step)
                for (const QString &statement : recordSchemaStep(step))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(from)));
            // What every version since the first holds must come through.
            if (from >= 1) {
                QVERIFY(query.exec(
                    QStringLiteral("INSERT INTO children VALUES (1, 'Ann', 1, '2026-01-01T00:00:00.000Z')")));
                QVERIFY(query.exec(QStringLiteral("INSERT INTO sessions (id, child, started, ended, options)"
                                                  " VALUES (1, 1, '2026-01-01T00:00:00.000Z', NULL, 'mnuAdd=True')")));
                QVERIFY(query.exec(
                    QStringLiteral("INSERT INTO answers (id, session, child, at, operation, top, bottom, given,"
                                   " verdict, millis) VALUES (1, 1, 1, '2026-01-01T00:00:01.000Z',"
                                   " 'add', 2, 3, '5', 'correct', 900)")));
            }
            query.finish();
            old.close();
            old = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY2(db.ok(), db.ok() ? "" : qPrintable(db.message()));
        QCOMPARE(recordFileVersion((*db)->connection()).value(), recordSchemaVersion);
        QCOMPARE(count((*db)->connection(), QStringLiteral("answers")), from >= 1 ? 1 : 0);
        // And the newest tables take an answer.
        Result<RecordChild> child = RecordChildren(**db).first(QStringLiteral("Ann"));
        QVERIFY(child.ok());
        Result<qint64> session = RecordAnswers(**db).startSession(child->id, at("2026-03-01T08:00:00.000Z"), QString());
        QVERIFY(session.ok());
        QVERIFY(RecordAnswers(**db)
                    .add(*session, child->id, {answer(Operation::Add, 1, 2, QStringLiteral("3"), Verdict::Correct, 1)})
                    .ok());
        // The summaries' trigger outlives the later steps, and the answer
        // kept from before them is summed up once.
        QCOMPARE(count((*db)->connection(), QStringLiteral("fact_summary")), from >= 1 ? 2 : 1);
        // The practice starts from what the summaries knew: 2 + 3 right
        // within the quick time at its only showing is known. A record that
        // had the practice's table already keeps what the board wrote there.
        const Result<PracticeHistory> history
            = RecordAnswers(**db).practiceHistory(child->id, at("2026-03-01T09:00:00.000Z"));
        QVERIFY(history.ok());
        if (from >= 1 && from < 6) {
            QCOMPARE(history->facts.size(), std::size_t(1));
            const FactProgress seeded = history->facts.at(Fact {Operation::Add, 2, 3});
            QCOMPARE(seeded.showings, 1);
            QVERIFY(seeded.known);
            QVERIFY(!seeded.knownSince.isValid());
        } else {
            QVERIFY(history->facts.empty());
        }
    }

    // The practice's memory: each fact's latest progress, the typing checks
    // and the retries go in with the answers and come back at the next start,
    // with today's practice time (pauses over a minute left out).
    void practiceMemoryComesBack()
    {
        const QString path = freshPath();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto ago = [&now](int minutes) { return now.addSecs(-60 * minutes); };
        FactProgress first;
        first.showings = 1;
        first.recent = 1;
        first.recentCount = 1;
        first.known = true;
        first.knownSince = ago(20);
        first.lastShown = ago(20);
        FactProgress later = first;
        later.showings = 2;
        later.recent = 2;
        later.recentCount = 2;
        later.known = false;
        later.keptAfterWeek = false;
        later.lastShown = ago(2);
        FactProgress other;
        other.showings = 3;
        other.recent = 5;
        other.recentCount = 3;
        const Fact sevenEight {Operation::Multiply, 7, 8};
        const Fact twoThree {Operation::Add, 2, 3};
        qint64 childId = 0;
        {
            LearningRecord record(sessionAt(path));
            JudgedAnswer wrong = answer(Operation::Multiply, 7, 8, QStringLiteral("54"), Verdict::Wrong, 4000);
            wrong.at = ago(3);
            JudgedAnswer retry = answer(Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 2000);
            retry.at = ago(2);
            retry.retry = true;
            JudgedAnswer yesterday = answer(Operation::Add, 2, 3, QStringLiteral("5"), Verdict::Correct, 900);
            yesterday.at = now.toLocalTime().date().startOfDay().toUTC().addSecs(-30);
            JudgedAnswer beforePause = answer(Operation::Add, 2, 3, QStringLiteral("5"), Verdict::Correct, 900);
            beforePause.at = ago(10);
            record.addAnswer(yesterday);
            record.addAnswer(beforePause);
            record.addAnswer(wrong);
            record.addAnswer(retry);
            record.addFactProgress(sevenEight, first);
            record.addFactProgress(twoThree, other);
            record.addTypingCheck(1800, ago(40));
            record.addTypingCheck(1500, ago(30));
            record.addFactProgress(sevenEight, later);
            QTRY_VERIFY(record.writer()->child().id != 0);
            childId = record.writer()->child().id;
        }
        Result<PracticeHistory> history = readPracticeHistory(path, childId, now);
        QVERIFY2(history.ok(), history.ok() ? "" : qPrintable(history.message()));
        QCOMPARE(history->facts.size(), std::size_t(2));
        QVERIFY(history->facts.at(sevenEight) == later);
        QVERIFY(history->facts.at(twoThree) == other);
        QCOMPARE(history->typingMillis, std::optional<qint64>(1500));
        QCOMPARE(history->typingCheckedAt, ago(30));
        // Today: 10 minutes ago, a pause of seven minutes, then a minute
        // between the wrong answer and its retry. Yesterday's answer is not
        // today's, whatever the time zone.
        if (yesterdayIsToday(now))
            QSKIP("the local day began less than half a minute ago");
        QCOMPARE(history->practisedTodayMillis, qint64(60 * 1000));
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(db.ok());
        QSqlQuery query((*db)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT retry FROM answers ORDER BY id")));
        QList<int> retries;
        while (query.next())
            retries << query.value(0).toInt();
        QCOMPARE(retries, QList<int>({0, 0, 0, 1}));
        // No record yet: no past to start from.
        QCOMPARE(readPracticeHistory(freshPath(), 1, now).value().facts.size(), std::size_t(0));
    }

    void practisedTimeLeavesPausesOut_data()
    {
        QTest::addColumn<QList<int>>("seconds");
        QTest::addColumn<qint64>("millis");
        QTest::addRow("none") << QList<int> {} << qint64(0);
        QTest::addRow("one answer") << QList<int> {0} << qint64(0);
        QTest::addRow("steady") << QList<int> {0, 5, 12, 20} << qint64(20000);
        QTest::addRow("a minute is no pause") << QList<int> {0, 60} << qint64(60000);
        QTest::addRow("a minute and a second is") << QList<int> {0, 61, 70} << qint64(9000);
        QTest::addRow("out of order") << QList<int> {10, 5, 20} << qint64(15000);
    }
    void practisedTimeLeavesPausesOut()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(qint64, millis);
        QList<QDateTime> times;
        for (int second : seconds)
            times << at("2026-03-01T08:00:00.000Z").addSecs(second);
        QCOMPARE(practisedMillis(times), millis);
    }

    // Row security on the real server: a pupil adds and reads their own
    // child, sessions and answers only, the teacher reads the class.
    void pupilSeesOnlyTheirOwn()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString ann = newPupil();
        const QString ben = newPupil();
        for (const QString &pupil : {ann, ben}) {
            const QString path = freshPath();
            RecordWriterSettings session = sessionAt(path);
            session.server = m_postgres.uri(pupil);
            RecordWriter writer(session);
            QVERIFY(writer.open().ok());
            writer.enqueue(answer(Operation::Add, 2, 2, pupil, Verdict::Wrong, 10));
            QVERIFY(writer.flush().ok());
            ServerSender sender(path, session.server);
            QCOMPARE(*sender.sendOnce(), 1);
        }
        QStringList annSees = serverAnswerRows(m_postgres.uri(ann));
        QCOMPARE(annSees.size(), 1);
        QVERIFY2(annSees.first().contains(u'\'' + ann + u'\''), qPrintable(annSees.first()));
        const QStringList teacherSees = serverAnswerRows(m_postgres.uri(QStringLiteral("teacher")));
        QVERIFY(teacherSees.filter(u'\'' + ann + u'\'').size() == 1
                && teacherSees.filter(u'\'' + ben + u'\'').size() == 1);

        // What Ann may not do with her own connection.
        Result<std::unique_ptr<RecordDatabase>> asAnn = RecordDatabase::openServer(m_postgres.uri(ann));
        QVERIFY(asAnn.ok());
        QSqlQuery query((*asAnn)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM children")) && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(query.exec(QStringLiteral("SELECT id FROM sessions")) && query.next());
        const qint64 annSession = query.value(0).toLongLong();
        Result<std::unique_ptr<RecordDatabase>> asTeacher
            = RecordDatabase::openServer(m_postgres.uri(QStringLiteral("teacher")));
        QVERIFY(asTeacher.ok());
        const Result<RecordChild> benChild = RecordChildren(**asTeacher).find(ben);
        QVERIFY(benChild.ok());
        QVERIFY(!RecordChildren(**asAnn).find(ben).ok());
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM answers WHERE child = %1").arg(benChild->id))
                && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        const QStringList refused {
            // an answer under Ben's name in her own session
            QStringLiteral("INSERT INTO answers (session, child, at, top, bottom, given, verdict, millis)"
                           " VALUES (%1, %2, 'x', 1, 1, '2', 'correct', 1)")
                .arg(annSession)
                .arg(benChild->id),
            QStringLiteral("INSERT INTO sessions (child, started, options) VALUES (%1, 'x', '')").arg(benChild->id),
            QStringLiteral("INSERT INTO children (name, position, created) VALUES ('%1', 9, 'x')").arg(ben),
            QStringLiteral("UPDATE answers SET verdict = 'correct'"),
            QStringLiteral("DELETE FROM answers"),
            QStringLiteral("DROP TABLE answers"),
        };
        for (const QString &statement : refused) {
            // Refused, or (an UPDATE, a DELETE) finding none of the rows
            // it may not touch.
            const bool done = query.exec(statement);
            QVERIFY2(!done || query.numRowsAffected() == 0, qPrintable(statement));
        }
        QSqlQuery teacher((*asTeacher)->connection());
        QVERIFY(!teacher.exec(QStringLiteral("DELETE FROM answers")));

        // Her own rows, written by hand: the server numbers them, and a
        // time or a typed answer it would not have from the board is
        // refused. Ids taken ahead would be every other pupil's next ones.
        QVERIFY(query.exec(QStringLiteral("SELECT id FROM children")) && query.next());
        const QString annChild = query.value(0).toString();
        const QString now = recordTimeText(QDateTime::currentDateTimeUtc());
        const auto answerRow = [&](const QString &id, const QString &when, const QString &given) {
            return QStringLiteral("INSERT INTO answers (%1session, child, at, operation, top, bottom, given, verdict,"
                                  " millis) %2 VALUES (%3%4, %5, '%6', 'add', 1, 1, '%7', 'correct', 1)")
                .arg(id.isEmpty() ? QString() : QStringLiteral("id, "),
                     id == QLatin1String("always") ? QStringLiteral("OVERRIDING SYSTEM VALUE") : QString(),
                     id.isEmpty() ? QString() : QStringLiteral("1000000, "), QString::number(annSession), annChild,
                     when, given);
        };
        const QList<std::pair<QString, bool>> ownRows {
            {answerRow(QString(), now, QString(serverGivenLimit, u'7')), true},
            {answerRow(QString(), recordTimeText(QDateTime::currentDateTimeUtc().addSecs(23 * 3600)), QString()), true},
            {answerRow(QStringLiteral("id"), now, QStringLiteral("2")), false},
            {answerRow(QStringLiteral("always"), now, QStringLiteral("2")), false},
            {QStringLiteral("INSERT INTO sessions (id, child, started, options, origin)"
                            " SELECT g, %1, 'x', '', 'ahead-' || g FROM generate_series(1000000, 1000100) g")
                 .arg(annChild),
             false},
            {QStringLiteral("INSERT INTO sessions (id, child, started, options, origin) OVERRIDING SYSTEM VALUE"
                            " VALUES (1000000, %1, 'x', '', 'ahead')")
                 .arg(annChild),
             false},
            {answerRow(QString(), QStringLiteral("9999-12-31T23:59:59.999Z"), QStringLiteral("2")), false},
            {answerRow(QString(), recordTimeText(QDateTime::currentDateTimeUtc().addSecs(25 * 3600)),
                       QStringLiteral("2")),
             false},
            {answerRow(QString(), now, QString(serverGivenLimit + 1, u'7')), false},
        };
        int annAdded = 0;
        for (const auto &[statement, taken] : ownRows) {
            QVERIFY2(query.exec(statement) == taken, qPrintable(statement + u'\n' + query.lastError().text()));
            annAdded += taken ? 1 : 0;
        }
        QCOMPARE(serverAnswerRows(m_postgres.uri(ann)).size(), 1 + annAdded);

        // Ben's next answers still arrive.
        {
            const QString path = freshPath();
            RecordWriterSettings session = sessionAt(path);
            session.server = m_postgres.uri(ben);
            RecordWriter writer(session);
            QVERIFY(writer.open().ok());
            writer.enqueue(answer(Operation::Add, 3, 3, QStringLiteral("6"), Verdict::Correct, 10));
            QVERIFY(writer.flush().ok());
            writer.finish();
            ServerSender sender(path, session.server);
            const Result<int> sent = sender.sendOnce();
            QVERIFY2(sent.ok(), qPrintable(sent.ok() ? QString() : sent.message()));
            QCOMPARE(*sent, 1);
        }
        QCOMPARE(serverAnswerRows(m_postgres.uri(ben)).size(), 2);
    }

    // The server goes away during practice and comes back: every answer
    // reaches it once, in order, and the board's answers are never held up.
    void serverAwayAndBack()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString pupil = newPupil();
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.server = m_postgres.uri(pupil);
        session.sendIntervalMs = 20;
        const int total = 60;
        {
            LearningRecord record(session);
            int given = 0;
            const auto practise = [&](int count) {
                for (int i = 0; i < count; ++i, ++given) {
                    record.addAnswer(
                        answer(Operation::Add, given, 1, QString::number(given + 1), Verdict::Correct, given));
                    QTest::qWait(5);
                }
            };
            practise(20);
            QTRY_COMPARE_WITH_TIMEOUT(serverAnswerRows(session.server).size(), 20, 5000);
            QVERIFY(m_postgres.stopServer().isEmpty());
            practise(20);
            QTRY_COMPARE_WITH_TIMEOUT(answerRows(path).size(), 40, 5000);
            QVERIFY(m_postgres.startServer().isEmpty());
            practise(20);
            QTRY_COMPARE_WITH_TIMEOUT(serverAnswerRows(session.server).size(), total, 10000);
        }
        QStringList expected;
        for (int i = 0; i < total; ++i)
            expected << QStringLiteral("add %1 1 '%2' correct %1 2026-03-01T08:15:02.250Z").arg(i).arg(i + 1);
        QCOMPARE(serverAnswerRows(session.server), expected);
        QCOMPARE(answerRows(path), expected);
        // The session's end went too, and nothing is left to send.
        Result<std::unique_ptr<RecordDatabase>> server = RecordDatabase::openServer(session.server);
        QVERIFY(server.ok());
        QSqlQuery query((*server)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM sessions WHERE ended IS NOT NULL")) && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        Result<std::unique_ptr<RecordDatabase>> local = RecordDatabase::open(path);
        QCOMPARE(count((*local)->connection(), QStringLiteral("sessions WHERE outbox = 1")), 0);
        const QStringList warnings = takeWarnings();
        QVERIFY2(warnings.size() == 1 && warnings.first().contains(QLatin1String("until the school's server is back")),
                 qPrintable(warnings.join(u'\n')));
    }

    // An answer already on the server is not sent again, even when the
    // sender never heard that it arrived (a connection lost after COMMIT).
    void lostAcknowledgementSendsNothingTwice()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.server = m_postgres.uri(newPupil());
        RecordWriter writer(session);
        QVERIFY(writer.open().ok());
        for (int i = 0; i < 3; ++i)
            writer.enqueue(answer(Operation::Multiply, i, 2, QString::number(2 * i), Verdict::Correct, i));
        QVERIFY(writer.flush().ok());
        for (int round = 0; round < 2; ++round) {
            // A sender of its own each time: no memory of what went before.
            ServerSender sender(path, session.server);
            QCOMPARE(*sender.sendOnce(), round == 0 ? 3 : 0);
        }
        QCOMPARE(serverAnswerRows(session.server).size(), 3);
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<int>("code");
        QTest::newRow("password in the address")
            << "postgresql://ann:secret@localhost/chalkpad" << int(ErrorCode::Unsupported);
        QTest::newRow("password as a parameter")
            << "postgresql:///chalkpad?host=/tmp&password=secret" << int(ErrorCode::Unsupported);
        QTest::newRow("password as a parameter in capitals")
            << "postgresql:///chalkpad?host=/tmp&PASSWORD=secret" << int(ErrorCode::Unsupported);
        QTest::newRow("not a postgresql address")
            << "mysql://localhost/chalkpad?password=secret" << int(ErrorCode::Unsupported);
        QTest::newRow("no server there, a secret in the query")
            << "postgresql:///chalkpad?host=/nonexistent&sslpassword=secret" << int(ErrorCode::Database);
        QTest::newRow("no server there") << "postgresql:///chalkpad?host=/nonexistent" << int(ErrorCode::Database);
        QTest::newRow("server not set up") << "SERVER:postgres" << int(ErrorCode::Unsupported);
    }
    void serverAddresses()
    {
        QFETCH(QString, uri);
        QFETCH(int, code);
        if (uri.startsWith(QLatin1String("SERVER:"))) {
            QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
            uri = m_postgres.uri(uri.mid(7)).replace(QLatin1String("///chalkpad"), QLatin1String("///postgres"));
        }
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(uri);
        QVERIFY(!db.ok());
        QCOMPARE(int(db.code()), code);
        QVERIFY2(!db.message().contains(QLatin1String("secret")), qPrintable(db.message()));
    }

    // The session takes this computer's time zone with the log-in, beside
    // what the address's own options ask for; a zone the server does not
    // know leaves the server's own, and the connection is still made.
    void serverSessionTimeZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("known");
        QTest::newRow("a zone the server knows") << QByteArray("Asia/Kathmandu") << true;
        QTest::newRow("one it does not") << QByteArray("Chalkpad/Nowhere") << false;
    }
    void serverSessionTimeZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(bool, known);
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QByteArray before = qgetenv("TZ");
        const auto restore = qScopeGuard([&] { qputenv("TZ", before); });
        qputenv("TZ", zone);
        QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::connectServer(
            m_postgres.uri(QStringLiteral("postgres")) + QStringLiteral("&options=-c%20work_mem%3D5MB"));
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        QSqlQuery query((*db)->connection());
        QVERIFY(query.exec(QStringLiteral("SELECT current_setting('TimeZone'), current_setting('work_mem')")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString() == QString::fromLatin1(zone), known);
        QCOMPARE(query.value(1).toString(), QStringLiteral("5MB"));
    }

    // A server that takes the connection and never answers: the board's
    // process ends soon after its window closed, whatever wait the address
    // asks for, and the answers stay in the outbox; the teacher's tool ends
    // too when the address asks to wait forever.
    void serverThatNeverAnswers()
    {
        const int pit = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(pit >= 0);
        const auto closePit = qScopeGuard([pit] { ::close(pit); });
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        QVERIFY(::bind(pit, reinterpret_cast<sockaddr *>(&address), size) == 0 && ::listen(pit, 64) == 0
                && ::getsockname(pit, reinterpret_cast<sockaddr *>(&address), &size) == 0);
        const QString server
            = QStringLiteral("postgresql://127.0.0.1:%1/chalkpad?connect_timeout=").arg(ntohs(address.sin_port));

        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.server = server + u'9';
        session.sendIntervalMs = 20;
        QElapsedTimer clock;
        {
            LearningRecord record(session);
            record.addAnswer(answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 5));
            QTRY_COMPARE_WITH_TIMEOUT(answerRows(path).size(), 1, 5000);
            QTest::qWait(1500); // a connection under way when the board closes
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QStringLiteral("%1 ms after the close").arg(clock.elapsed())));
        Result<std::unique_ptr<RecordDatabase>> local = RecordDatabase::open(path);
        QCOMPARE(count((*local)->connection(), QStringLiteral("sessions WHERE outbox = 1")), 1);

        const QString etc = m_dir.filePath(QStringLiteral("pit-etc"));
        QDir().mkpath(etc);
        QFile conf(etc + QStringLiteral("/chalkpad.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Records]\nServer=" + server.toUtf8() + "0\n");
        conf.close();
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), etc);
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--groups")});
        const bool ended = tool.waitForFinished(15000);
        if (!ended)
            tool.kill();
        QVERIFY2(ended, "chalkpad-records --groups waits for the server forever");
        QCOMPARE(tool.exitCode(), 1);
        const QString errorText = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(!errorText.contains(QLatin1String("connect_timeout")), qPrintable(errorText));
    }

    // Only the administrator's file names the server.
    void serverComesFromTheSystemSettings()
    {
        const auto write = [](const QString &file, const QByteArray &text) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
        };
        write(m_dir.filePath(QStringLiteral("home/chalkpad.conf")), "[Records]\nServer=postgresql://pupils-own/x\n");
        QCOMPARE(recordServerSetting(), QString());
        write(m_dir.filePath(QStringLiteral("etc/chalkpad.conf")),
              "[Records]\nServer=postgresql:///chalkpad?host=/run/postgresql\n");
        QCOMPARE(recordServerSetting(), QStringLiteral("postgresql:///chalkpad?host=/run/postgresql"));
    }

    // The server's tables from every earlier version: the administrator's
    // setup run brings them up and keeps what they hold.
    void serverSchemaFromEveryEarlierVersion_data() { schemaFromEveryEarlierVersion_data(); }
    void serverSchemaFromEveryEarlierVersion()
    {
        QFETCH(int, from);
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString database = QStringLiteral("old%1").arg(from);
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE ") + database),
                 QString());
        QStringList statements;
        for (int step = 1; step <= from; ++step)
            statements << recordSchemaStep(step, RecordDialect::PostgreSQL);
        if (from >= 1)
            statements << QStringLiteral("INSERT INTO chalkpad_schema VALUES (%1)").arg(from)
                       << QStringLiteral("INSERT INTO children (name, position, created) VALUES ('postgres', 1, 'x')")
                       << QStringLiteral("INSERT INTO sessions (child, started, options)"
                                         " SELECT id, 'x', 'mnuAdd=True' FROM children")
                       << QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given,"
                                         " verdict, millis) SELECT id, child, '2026-01-01T00:00:01.000Z', 'add',"
                                         " 2, 3, '5', 'correct', 900"
                                         " FROM sessions");
        // ids a pupil took ahead of the numbering while they could
        if (from >= 1 && from < 5)
            statements << QStringLiteral("INSERT INTO sessions (id, child, started, options)"
                                         " SELECT g, (SELECT id FROM children), 'x', '' FROM generate_series(2, 20) g");
        if (!statements.isEmpty())
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), database, statements.join(QStringLiteral(";\n"))),
                     QString());
        const QString uri = m_postgres.uri(QStringLiteral("postgres"))
                                .replace(QLatin1String("///chalkpad"), QStringLiteral("///") + database);
        const Result<void> setUp = setupRecordServer(uri);
        QVERIFY2(setUp.ok(), qPrintable(setUp.ok() ? QString() : setUp.message()));
        // Twice does no harm.
        QVERIFY(setupRecordServer(uri).ok());
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(uri);
        QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.message()));
        QCOMPARE(count((*db)->connection(), QStringLiteral("answers")), from >= 1 ? 1 : 0);
        Result<RecordChild> child = RecordChildren(**db).account();
        QVERIFY(child.ok());
        Result<qint64> session = RecordAnswers(**db).startSession(child->id, at("2026-03-01T08:00:00.000Z"), QString());
        QVERIFY(session.ok());
        QVERIFY(RecordAnswers(**db)
                    .add(*session, child->id, {answer(Operation::Add, 1, 2, QStringLiteral("3"), Verdict::Correct, 1)})
                    .ok());
        // The answer kept from before the summaries is summed up once, the
        // new one by the trigger.
        QCOMPARE(count((*db)->connection(), QStringLiteral("fact_summary")), from >= 1 ? 2 : 1);
        QCOMPARE(count((*db)->connection(), QStringLiteral("day_summary")), from >= 1 ? 2 : 1);
    }

    // The server keeps its summaries once per statement: the rows are those
    // the trigger of version 4 gives answer by answer, for statements of one
    // answer and of many, mixed facts, empty and refused answers, numbers at
    // the ends of INTEGER; and one statement of many answers of one fact
    // takes time in proportion to them.
    void serverSummariesAsBefore()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString setUp
            = QStringLiteral("INSERT INTO children (name, position, created) VALUES ('a', 1, 'x'), ('b', 2, 'x');"
                             "INSERT INTO sessions (child, started, options) VALUES (1, 'x', '');");
        QStringList statements;
        const QString insert = QStringLiteral(
            "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
            " SELECT 1, 1 + g %% 2, '2026-03-0' || (1 + g %% 3) || 'T2' || (g %% 4) || ':00:00.000Z',"
            " (ARRAY['add', 'subtract', 'multiply', 'divide', NULL])[1 + g %% 5], (g * 7) %% 17 - 3,"
            " (g * 5) %% 13 - 1, '', (ARRAY['correct', 'wrong', 'correct', 'empty', 'refused', 'correct'])[1 + (g * 3)"
            " %% 6], g FROM generate_series(%1, %2) g");
        statements << insert.arg(1).arg(400);
        for (int k = 0; k < 40; ++k)
            statements << insert.arg(1000 + 7 * k).arg(1000 + 7 * k + k % 4);
        statements << QStringLiteral(
            "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis) VALUES"
            " (1, 1, '2026-03-02T08:00:00.000Z', 'subtract', 2147483647, -2147483648, '', 'correct', 1),"
            " (1, 1, '2026-03-02T08:00:00.000Z', 'divide', -2147483648, -1, '', 'wrong', 2),"
            " (1, 2, '2026-03-02T08:00:00.000Z', 'add', -2147483648, 0, '', 'correct', 3)");
        statements
            << QStringLiteral(
                   "INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)"
                   " SELECT 1, 2, '2026-03-04T08:00:00.000Z', 'multiply', 6, 7, '42', CASE WHEN g %% 3 = 0 THEN 'wrong'"
                   " ELSE 'correct' END, g FROM generate_series(1, 3000) g")
                   .replace(QLatin1String("%%"), QLatin1String("%"));
        for (QString &statement : statements)
            statement.replace(QLatin1String("%%"), QLatin1String("%"));
        QMap<QString, QStringList> summaries;
        for (const QString &database : {QStringLiteral("summaries4"), QStringLiteral("summaries_now")}) {
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                    QStringLiteral("CREATE DATABASE ") + database),
                     QString());
            QStringList steps;
            for (int step = 1; step <= 4; ++step)
                steps << recordSchemaStep(step, RecordDialect::PostgreSQL);
            steps << QStringLiteral("INSERT INTO chalkpad_schema VALUES (4)");
            // A refused press counts for its day and, since version 8, for no
            // fact: the reference takes it as an answer that has none.
            if (database == QLatin1String("summaries4"))
                steps << QStringLiteral("CREATE FUNCTION refused_has_no_fact() RETURNS trigger LANGUAGE plpgsql AS $$"
                                        " BEGIN IF NEW.verdict = 'refused' THEN NEW.operation := NULL; END IF;"
                                        " RETURN NEW; END $$")
                      << QStringLiteral("CREATE TRIGGER refused_has_no_fact BEFORE INSERT ON answers FOR EACH ROW"
                                        " EXECUTE FUNCTION refused_has_no_fact()");
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), database, steps.join(QStringLiteral(";\n"))),
                     QString());
            if (database != QLatin1String("summaries4")) {
                const Result<void> updated = setupRecordServer(databaseUri(database));
                QVERIFY2(updated.ok(), qPrintable(updated.ok() ? QString() : updated.message()));
            }
            QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), database, setUp), QString());
            for (const QString &statement : statements)
                QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), database, statement), QString());
            summaries[database] << serverRows(database,
                                              QStringLiteral("SELECT * FROM fact_summary ORDER BY 1, 2, 3, 4"))
                                << serverRows(database, QStringLiteral("SELECT * FROM day_summary ORDER BY 1, 2"));
        }
        QVERIFY(summaries.first().size() > 100);
        QCOMPARE(summaries.last(), summaries.first());

        // The issue's case, a third as large: minutes with the row trigger.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("summaries_now"),
                                QString(statements.last()).replace(QLatin1String("3000"), QLatin1String("30000"))),
                 QString());
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(serverRows(QStringLiteral("summaries_now"),
                            QStringLiteral("SELECT asked, \"right\" FROM fact_summary WHERE child = 2 AND first = 6"
                                           " AND second = 7 AND operation = 'multiply'")),
                 QStringList {QStringLiteral("33000|22000")});
    }

    // The administrator's run: the server named in the system-wide file is
    // set up; without one the tool says where to name it.
    void setupServerFromTheCommandLine()
    {
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        QCOMPARE(m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                QStringLiteral("CREATE DATABASE school")),
                 QString());
        const QString uri = m_postgres.uri(QStringLiteral("postgres"))
                                .replace(QLatin1String("///chalkpad"), QLatin1String("///school"));
        const QString etc = m_dir.filePath(QStringLiteral("admin-etc"));
        QDir().mkpath(etc);
        const auto runTool = [&](QString *errorText) {
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), etc);
            environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
            tool.setProcessEnvironment(environment);
            tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--setup-server")});
            tool.waitForFinished(20000);
            *errorText = QString::fromUtf8(tool.readAllStandardError());
            return tool.exitCode();
        };
        QString errorText;
        QCOMPARE(runTool(&errorText), 2);
        QVERIFY2(errorText.contains(etc + QStringLiteral("/chalkpad.conf")), qPrintable(errorText));
        QFile conf(etc + QStringLiteral("/chalkpad.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Records]\nServer=" + uri.toUtf8() + '\n');
        conf.close();
        QCOMPARE(runTool(&errorText), 0);
        QCOMPARE(errorText, QString());
        QVERIFY(RecordDatabase::openServer(uri).ok());
    }

    // A record from a newer program is not taken apart, nor written into.
    void newerSchemaIsLeftAlone()
    {
        const QString path = freshPath();
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QVERIFY(db.ok());
            QSqlQuery query((*db)->connection());
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(recordSchemaVersion + 1)));
        }
        const QByteArray before = fileBytes(path);
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(!db.ok());
        QCOMPARE(db.code(), ErrorCode::Unsupported);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("damaged")),
                 QStringList());
        QCOMPARE(fileBytes(path), before);
    }

    // Whatever stands in place of the record, the board's answers are taken
    // without a box and without waiting: the record comes up fresh where it
    // can, and a warning says why where it cannot.
    void oddFilesLeaveTheDrillRunning_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("recorded"); // a fresh record took the answers
        QTest::addColumn<QString>("warning"); // a part of the warning
        QTest::newRow("text file") << "text" << true << "damaged";
        QTest::newRow("cut-off database") << "cut" << true << "damaged";
        QTest::newRow("garbage after a database header") << "garbage" << true << "damaged";
        QTest::newRow("FIFO") << "fifo" << false << "is a FIFO";
        QTest::newRow("device") << "device" << false << "device";
        QTest::newRow("folder") << "folder" << false << "is a folder";
        QTest::newRow("folder that cannot be written") << "readonly" << false << "no learning record";
    }
    void oddFilesLeaveTheDrillRunning()
    {
        QFETCH(QString, kind);
        QFETCH(bool, recorded);
        QFETCH(QString, warning);
        QString path = freshPath();
        const QString folder = QFileInfo(path).absolutePath();
        QByteArray content;
        if (kind == QLatin1String("text")) {
            content = "this is not a database\n";
        } else if (kind == QLatin1String("cut") || kind == QLatin1String("garbage")) {
            {
                RecordWriter writer(sessionAt(path));
                QVERIFY(writer.open().ok());
                writer.enqueue(answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1));
                QVERIFY(writer.flush().ok());
            }
            content = fileBytes(path);
            QVERIFY(content.size() >= 4096);
            if (kind == QLatin1String("cut"))
                content.truncate(100);
            else
                content = content.left(16) + QByteArray(content.size() - 16, '\x5a');
            QFile::remove(path + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-shm"));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("readonly")) {
            if (::geteuid() == 0) {
                // Root writes through file modes; sysfs refuses it anyway.
                path = QStringLiteral("/sys/kernel/chalkpad-record.sqlite");
                QVERIFY(!QFileInfo::exists(path));
            } else {
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            }
        }
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }

        QElapsedTimer clock;
        clock.start();
        {
            LearningRecord record(sessionAt(path));
            for (int i = 0; i < 3; ++i)
                record.addAnswer(answer(Operation::Add, i, 2, QString::number(i + 2), Verdict::Correct, 1));
            QVERIFY2(clock.elapsed() < 50, "the answers waited for the record");
        }
        QVERIFY2(clock.elapsed() < 5000, "the record held the board up");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QStringList warnings = takeWarnings();
        QVERIFY2(warnings.join(u'\n').contains(warning), qPrintable(warnings.join(u'\n')));

        if (recorded) {
            QCOMPARE(answerRows(path).size(), 3);
            // The damaged file is kept, under a dated name that the warning gives.
            const QStringList aside
                = QDir(folder).entryList({QStringLiteral("record-damaged-2*Z.sqlite")}, QDir::Files);
            QCOMPARE(aside.size(), 1);
            QCOMPARE(fileBytes(folder + u'/' + aside.first()), content);
            QVERIFY2(warnings.join(u'\n').contains(folder + u'/' + aside.first()), qPrintable(warnings.join(u'\n')));
            QVERIFY2(warnings.join(u'\n').contains(path), qPrintable(warnings.join(u'\n')));
        } else {
            // Nothing was moved, made or written over.
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*damaged*")}, QDir::Files), QStringList());
            if (kind == QLatin1String("fifo")) {
                struct stat st;
                QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
                QVERIFY(S_ISFIFO(st.st_mode));
            }
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        }
    }

    // A full disk (here a file size limit) fails the write, not the
    // program; the answers wait and go in once there is room again.
    void fullDiskKeepsTheAnswersForLater()
    {
        const QString path = freshPath();
        RecordWriter writer(sessionAt(path));
        QVERIFY(writer.open().ok());
        writer.enqueue(answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1));
        QVERIFY(writer.flush().ok());

        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit old;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit tight = old;
        tight.rlim_cur = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() + 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        for (int i = 0; i < 200; ++i)
            writer.enqueue(
                answer(Operation::Add, i, 1, QString(200, u'7'), Verdict::Wrong, i)); // more than the room left
        const Result<void> full = writer.flush();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        QVERIFY(!full.ok());
        QCOMPARE(writer.pendingCount(), 200);
        QVERIFY2(takeWarnings().join(u'\n').contains(QLatin1String("kept for the next try")), "no warning");

        QVERIFY(writer.flush().ok());
        QCOMPARE(writer.pendingCount(), 0);
        writer.finish();
        QCOMPARE(answerRows(path).size(), 201);
    }

    // A record out of reach when the board opens it (another program's
    // lock past the busy timeout, a full disk) costs the run nothing: the
    // answers wait in memory, the opening is tried again as a write would
    // be, and at the close once more. So does a record locked later, once
    // the board has opened it: the writes are tried again.
    void recordOutOfReachAtTheStart_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("untilTheClose"); // no try between the release and the close
        QTest::addColumn<bool>("afterTheOpening"); // blocked once the record is open
        QTest::newRow("locked (write-ahead log), free again during the run") << "wal" << false << false;
        QTest::newRow("locked (rollback journal), free again during the run") << "rollback" << false << false;
        QTest::newRow("locked until the close") << "wal" << true << false;
        QTest::newRow("full disk, room again during the run") << "full" << false << false;
        QTest::newRow("locked after the opening, free again during the run") << "wal" << false << true;
        QTest::newRow("locked after the opening until the close") << "wal" << true << true;
    }
    void recordOutOfReachAtTheStart()
    {
        QFETCH(QString, block);
        QFETCH(bool, untilTheClose);
        QFETCH(bool, afterTheOpening);
        const QString path = freshPath();
        std::unique_ptr<RecordDatabase> holder;
        std::optional<QSqlQuery> lock;
        struct rlimit old;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        const auto blockIt = [&] {
            if (block == QLatin1String("full")) {
                struct rlimit none = old;
                none.rlim_cur = 0;
                QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
            } else {
                RecordDatabase::OpenOptions options;
                options.journal = block == QLatin1String("rollback") ? JournalMode::Rollback : JournalMode::WriteAhead;
                Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path, options);
                QVERIFY(db.ok());
                holder = std::move(*db);
                lock.emplace(holder->connection());
                QVERIFY(lock->exec(QStringLiteral("BEGIN EXCLUSIVE")));
            }
        };
        if (!afterTheOpening)
            blockIt();
        const auto release = [&] {
            if (lock) {
                lock->exec(QStringLiteral("COMMIT"));
                lock.reset();
                holder.reset();
            }
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, previous);
        };
        auto cleanup = qScopeGuard(release);

        RecordWriterSettings session = sessionAt(path);
        session.openDelayMs = 0;
        session.busyTimeoutMs = 50;
        session.retryDelayMs = untilTheClose ? 600000 : 50;
        {
            LearningRecord record(session);
            if (afterTheOpening) {
                QTRY_COMPARE(rowsIn(path, QStringLiteral("sessions")), 1);
                blockIt();
            }
            for (int i = 0; i < 3; ++i)
                record.addAnswer(answer(Operation::Add, i, 1, QString::number(i + 1), Verdict::Correct, i));
            const QLatin1String told
                = afterTheOpening ? QLatin1String("kept for the next try") : QLatin1String("tried again");
            QString warned;
            QTRY_VERIFY_WITH_TIMEOUT((warned += takeWarnings().join(u'\n')).contains(told), 5000);
            if (afterTheOpening)
                QCOMPARE(answersIn(path), 0);
            QTest::qWait(200); // a few more tries, and no answer lost by them
            release();
            if (!untilTheClose)
                QTRY_COMPARE_WITH_TIMEOUT(answersIn(path), 3, 5000);
            for (int i = 3; i < 6; ++i)
                record.addAnswer(answer(Operation::Add, i, 1, QString::number(i + 1), Verdict::Correct, i));
        }
        QCOMPARE(answerRows(path).size(), 6);
        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(db.ok());
        QCOMPARE(count((*db)->connection(), QStringLiteral("sessions")), 1); // the tries started no second one
        QCOMPARE(count((*db)->connection(), QStringLiteral("sessions WHERE ended IS NOT NULL")), 1);
    }

    // The run that finds its record damaged: the file goes aside, what can
    // still be read of it comes into the fresh record, and the run's own
    // answers go to its child, found by number or, when the children could
    // not be read, made again by name.
    void damagedRecordComesBack_data()
    {
        QTest::addColumn<QString>("damaged"); // the table one of whose pages is overwritten
        QTest::newRow("a page of answers") << "answers";
        QTest::newRow("a page of sessions") << "sessions";
        QTest::newRow("the children's page") << "children";
    }
    void damagedRecordComesBack()
    {
        QFETCH(QString, damaged);
        const QString path = freshPath();
        const QString folder = QFileInfo(path).absolutePath();
        constexpr int given = 3000;
        qint64 mia = 0;
        qint64 lost = 0; // the answers on the damaged page
        {
            Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
            QVERIFY(opened.ok());
            RecordDatabase &db = **opened;
            QVERIFY(RecordChildren(db).add(QStringLiteral("Leo")).ok());
            mia = RecordChildren(db).add(QStringLiteral("Mia"))->id;
            QList<JudgedAnswer> answers;
            for (int i = 0; i < given; ++i)
                answers << answer(Operation::Multiply, i % 10, 7, QString::number(i % 10 * 7), Verdict::Correct, 900);
            // Sessions enough to fill several pages: one in ten has the answers.
            for (int i = 0; i < 300; ++i) {
                const qint64 session
                    = RecordAnswers(db).startSession(mia, at("2026-03-01T08:00:00.000Z"), QString(200, u'o')).value();
                if (i % 10 == 9)
                    QVERIFY(RecordAnswers(db).add(session, mia, answers.mid(i / 10 * 100, 100)).ok());
                QVERIFY(RecordAnswers(db).endSession(session, at("2026-03-01T09:00:00.000Z")).ok());
            }
        }
        // The page: one in the middle of the table, as dbstat places it.
        qint64 page = 0;
        int pageSize = 0;
        {
            const QString name = QStringLiteral("damage");
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_size")) && query.next());
            pageSize = query.value(0).toInt();
            QVERIFY(query.exec(QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE name = '%1'"
                                              " AND pagetype = 'leaf' ORDER BY pageno")
                                   .arg(damaged)));
            QList<std::pair<qint64, qint64>> leaves;
            while (query.next())
                leaves.append({query.value(0).toLongLong(), query.value(1).toLongLong()});
            QVERIFY(!leaves.isEmpty());
            page = leaves.at(leaves.size() / 2).first;
            // Answers are lost with their page, or with the session or
            // children's page they need.
            if (damaged == QLatin1String("answers")) {
                lost = leaves.at(leaves.size() / 2).second;
            } else if (damaged == QLatin1String("children")) {
                lost = given;
            }
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek((page - 1) * pageSize));
            QCOMPARE(file.write(QByteArray(pageSize, '\x5a')), qint64(pageSize));
        }

        RecordWriterSettings session = sessionAt(path);
        session.childId = mia;
        session.childName = QStringLiteral("Mia");
        {
            LearningRecord record(session);
            for (int i = 0; i < 3; ++i)
                record.addAnswer(answer(Operation::Add, i, 2, QString::number(i + 2), Verdict::Correct, 1));
        }
        const QString warnings = takeWarnings().join(u'\n');
        QCOMPARE(QDir(folder).entryList({QStringLiteral("record-damaged-2*Z.sqlite")}, QDir::Files).size(), 1);
        Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
        QVERIFY(opened.ok());
        RecordDatabase &db = **opened;
        const qint64 back = count(db.connection(), QStringLiteral("answers")) - 3;
        QVERIFY2(warnings.contains(QStringLiteral("%1 answers").arg(back)), qPrintable(warnings));
        if (damaged == QLatin1String("sessions")) {
            // The sessions on the page are lost, their answers are not.
            QCOMPARE(back, qint64(given));
        } else {
            QCOMPARE(back, given - lost);
        }
        Result<RecordChild> child = RecordChildren(db).find(QStringLiteral("Mia"));
        QVERIFY(child.ok());
        if (damaged != QLatin1String("children"))
            QCOMPARE(child->id, mia); // the options file child-ID.conf still belongs to her
        QSqlQuery query(db.connection());
        QVERIFY(
            query.exec(
                QStringLiteral("SELECT COUNT(*) FROM answers WHERE child = %1 AND operation = 'add'").arg(child->id))
            && query.next());
        QCOMPARE(query.value(0).toInt(), 3);
        // The summaries follow the answers that came back, and every session has an end.
        QVERIFY(query.exec(QStringLiteral("SELECT SUM(answers) FROM day_summary")) && query.next());
        QCOMPARE(query.value(0).toLongLong(), back + 3);
        QCOMPARE(count(db.connection(), QStringLiteral("sessions WHERE ended IS NULL")), 0);
        QCOMPARE(count(db.connection(), QStringLiteral("answers a WHERE NOT EXISTS"
                                                       " (SELECT 1 FROM sessions s WHERE s.id = a.session)")),
                 0);
    }

    // A board killed mid-run never ends its session; the next one to start
    // ends it at its last answer (or its start). A board still running gets
    // its session back with its next answer, and in the outbox if it was.
    void sessionsLeftOpenAreClosed()
    {
        const QString path = freshPath();
        Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
        QVERIFY(opened.ok());
        RecordDatabase &db = **opened;
        const qint64 child = RecordChildren(db).first(QStringLiteral("Child"))->id;
        const qint64 killed
            = RecordAnswers(db).startSession(child, at("2026-03-01T08:00:00.000Z"), QString(), true).value();
        QVERIFY(RecordAnswers(db)
                    .add(killed, child,
                         {answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1,
                                 "2026-03-01T08:01:00.000Z"),
                          answer(Operation::Add, 1, 2, QStringLiteral("3"), Verdict::Correct, 1,
                                 "2026-03-01T08:02:30.500Z")})
                    .ok());
        const qint64 silent = RecordAnswers(db).startSession(child, at("2026-03-01T09:00:00.000Z"), QString()).value();
        const qint64 ended = RecordAnswers(db).startSession(child, at("2026-03-01T07:00:00.000Z"), QString()).value();
        QVERIFY(RecordAnswers(db).endSession(ended, at("2026-03-01T07:30:00.000Z")).ok());

        RecordWriter writer(sessionAt(path));
        QVERIFY(writer.open().ok());
        const auto endOf = [&](qint64 session) {
            QSqlQuery query(db.connection());
            query.exec(QStringLiteral("SELECT ended, outbox FROM sessions WHERE id = %1").arg(session));
            return query.next() ? QStringLiteral("%1 %2").arg(query.value(0).toString(), query.value(1).toString())
                                : QStringLiteral("none");
        };
        QCOMPARE(endOf(killed), QStringLiteral("2026-03-01T08:02:30.500Z 1"));
        QCOMPARE(endOf(silent), QStringLiteral("2026-03-01T09:00:00.000Z 0"));
        QCOMPARE(endOf(ended), QStringLiteral("2026-03-01T07:30:00.000Z 0"));
        // The writer's own session, the newest, runs on.
        QSqlQuery newest(db.connection());
        QVERIFY(newest.exec(QStringLiteral("SELECT MAX(id) FROM sessions")) && newest.next());
        QCOMPARE(endOf(newest.value(0).toLongLong()), QStringLiteral(" 0"));

        // The "killed" board was alive: the sender saw the end and took the
        // session out of the outbox; its next answers bring both back.
        QSqlQuery sent(db.connection());
        QVERIFY(sent.exec(QStringLiteral("UPDATE sessions SET outbox = 0 WHERE id = %1").arg(killed)));
        QVERIFY(RecordAnswers(db)
                    .add(killed, child, {answer(Operation::Add, 2, 2, QStringLiteral("4"), Verdict::Correct, 1)}, true)
                    .ok());
        QCOMPARE(endOf(killed), QStringLiteral(" 1"));
    }

    // Two boards on one account: while one holds the record, the other's
    // answers wait (busy_timeout, then the next try) and none is lost.
    void lockedRecordWaitsItsTurn()
    {
        const QString path = freshPath();
        RecordWriterSettings session = sessionAt(path);
        session.busyTimeoutMs = 100;
        RecordWriter first(session);
        RecordWriter second(session);
        QVERIFY(first.open().ok());
        QVERIFY(second.open().ok());
        QCOMPARE(first.child().id, second.child().id);

        Result<std::unique_ptr<RecordDatabase>> other = RecordDatabase::open(path);
        QVERIFY(other.ok());
        QSqlQuery lock((*other)->connection());
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        second.enqueue(answer(Operation::Add, 2, 2, QStringLiteral("4"), Verdict::Correct, 1));
        QVERIFY(!second.flush().ok());
        QCOMPARE(second.pendingCount(), 1);
        QVERIFY2(takeWarnings().join(u'\n').contains(QLatin1String("locked")), "no warning names the lock");
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));

        for (int i = 0; i < 10; ++i) {
            first.enqueue(answer(Operation::Add, i, 0, QString::number(i), Verdict::Correct, 1));
            second.enqueue(answer(Operation::Add, 0, i, QString::number(i), Verdict::Correct, 1));
            QVERIFY(first.flush().ok());
            QVERIFY(second.flush().ok());
        }
        QCOMPARE(count((*other)->connection(), QStringLiteral("answers")), 21);
        QCOMPARE(count((*other)->connection(), QStringLiteral("sessions")), 2);

        // A lock held for less than busy_timeout is simply waited for.
        RecordWriter patient(sessionAt(path)); // the program's five seconds
        QVERIFY(patient.open().ok());
        std::promise<void> locked;
        std::thread holder([&] {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QSqlQuery hold((*db)->connection());
            hold.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            hold.exec(QStringLiteral("COMMIT"));
        });
        locked.get_future().wait();
        patient.enqueue(answer(Operation::Add, 3, 3, QStringLiteral("6"), Verdict::Correct, 1));
        const Result<void> waited = patient.flush();
        holder.join();
        QVERIFY2(waited.ok(), waited.ok() ? "" : qPrintable(waited.message()));
        QVERIFY(takeWarnings().isEmpty());
        QCOMPARE(count((*other)->connection(), QStringLiteral("answers")), 22);
    }

    // The board's writer and the school sender open the same new record at
    // the same moment on every pupil's first run (so do two boards): both
    // must get it, or the run's answers go nowhere.
    void newRecordOpenedTwiceAtOnce()
    {
        for (int round = 0; round < 300; ++round) {
            const QString path = freshPath();
            std::promise<void> go;
            std::shared_future<void> start = go.get_future().share();
            std::array<QString, 2> problems;
            std::array<std::thread, 2> openers;
            for (int i = 0; i < 2; ++i)
                openers[i] = std::thread([&, i] {
                    start.wait();
                    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
                    if (!db)
                        problems[i] = db.message();
                });
            go.set_value();
            for (std::thread &opener : openers)
                opener.join();
            QVERIFY2(problems[0].isEmpty() && problems[1].isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2 | %3").arg(round).arg(problems[0], problems[1])));
        }
        takeWarnings();
    }

    // What the board reads before its window: never a write, never a wait
    // on a FIFO, and no wait for a board that is writing.
    void childrenReadForTheStart()
    {
        const QString path = freshPath();
        Result<QList<RecordChild>> none = readRecordChildren(path);
        QVERIFY(none.ok());
        QVERIFY(none->isEmpty());
        QVERIFY2(!QFileInfo::exists(path), "reading made the record");

        Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
        QVERIFY(db.ok());
        QVERIFY(RecordChildren(**db).add(QStringLiteral("Ann")).ok());
        QVERIFY(RecordChildren(**db).add(QStringLiteral("Ben")).ok());
        QSqlQuery writing((*db)->connection());
        QVERIFY(writing.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(writing.exec(QStringLiteral("INSERT INTO children VALUES (9, 'Cy', 9, '')")));
        Result<QList<RecordChild>> two = readRecordChildren(path);
        QVERIFY2(two.ok(), two.ok() ? "" : qPrintable(two.message()));
        QCOMPARE(two->size(), 2);
        QCOMPARE(two->at(1).name, QStringLiteral("Ben"));
        QVERIFY(writing.exec(QStringLiteral("ROLLBACK")));

        const QString fifo = freshPath();
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(readRecordChildren(fifo).code(), ErrorCode::NotRegularFile);
        const QString text = freshPath();
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a database, no\n") > 0);
        file.close();
        QVERIFY(!readRecordChildren(text).ok());
        QCOMPARE(fileBytes(text), QByteArray("not a database, no\n"));
    }

    // What a network folder gets: the rollback journal, no log beside the
    // file, and a second writer still waits its turn.
    void rollbackJournalWorks()
    {
        const QString path = freshPath();
        RecordDatabase::OpenOptions options;
        options.journal = JournalMode::Rollback;
        options.busyTimeoutMs = 2000;
        Result<std::unique_ptr<RecordDatabase>> first = RecordDatabase::open(path, options);
        Result<std::unique_ptr<RecordDatabase>> second = RecordDatabase::open(path, options);
        QVERIFY(first.ok() && second.ok());
        QSqlQuery mode((*first)->connection());
        QVERIFY(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("delete"));
        mode.finish();
        const qint64 child = RecordChildren(**first).first(QStringLiteral("Child"))->id;
        const qint64 session
            = RecordAnswers(**first).startSession(child, at("2026-03-01T08:00:00.000Z"), QString()).value();
        for (RecordDatabase *db : {first->get(), second->get()})
            QVERIFY(RecordAnswers(*db)
                        .add(session, child, {answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1)})
                        .ok());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        QCOMPARE(count((*second)->connection(), QStringLiteral("answers")), 2);
    }

    void networkFoldersKeepTheRollbackJournal_data()
    {
        QTest::addColumn<long>("type");
        QTest::addColumn<bool>("rollback");
        QTest::newRow("NFS") << 0x6969L << true;
        QTest::newRow("SMB") << 0x517BL << true;
        QTest::newRow("CIFS") << long(0xFF534D42L) << true;
        // statfs's f_type is signed on some systems: the same magic, sign-extended.
        QTest::newRow("CIFS, negative") << long(qint32(0xFF534D42u)) << true;
        QTest::newRow("SMB2") << long(0xFE534D42L) << true;
        QTest::newRow("ext4") << 0xEF53L << false;
        QTest::newRow("tmpfs") << 0x01021994L << false;
        QTest::newRow("btrfs") << long(0x9123683EL) << false;
    }
    void networkFoldersKeepTheRollbackJournal()
    {
        QFETCH(long, type);
        QFETCH(bool, rollback);
        QCOMPARE(journalModeForFileSystem(type) == JournalMode::Rollback, rollback);
    }

    void children()
    {
        const QString path = freshPath();
        Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
        QVERIFY(opened.ok());
        RecordDatabase &db = **opened;
        Result<RecordChild> first = RecordChildren(db).first(QStringLiteral("Child"));
        QVERIFY(first.ok());
        QCOMPARE(RecordChildren(db).first(QStringLiteral("Other"))->id, first->id); // made once
        Result<RecordChild> ben = RecordChildren(db).add(QStringLiteral("  Ben "));
        QVERIFY(ben.ok());
        QCOMPARE(ben->name, QStringLiteral("Ben"));
        QCOMPARE(RecordChildren(db).add(QStringLiteral("Ben")).code(), ErrorCode::Exists);
        QCOMPARE(RecordChildren(db).add(QStringLiteral("  ")).code(), ErrorCode::OutOfRange);
        QCOMPARE(RecordChildren(db).rename(first->id, QStringLiteral("Ben")).code(), ErrorCode::Exists);
        QVERIFY(RecordChildren(db).rename(first->id, QStringLiteral("Ann")).ok());
        QCOMPARE(RecordChildren(db).find(QStringLiteral("Child")).code(), ErrorCode::NotFound);

        for (const RecordChild &child : {*first, *ben}) {
            Result<qint64> session
                = RecordAnswers(db).startSession(child.id, at("2026-03-01T08:00:00.000Z"), QString());
            QVERIFY(session.ok());
            QVERIFY(
                RecordAnswers(db)
                    .add(*session, child.id, {answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1)})
                    .ok());
        }
        QVERIFY(RecordChildren(db).remove(first->id).ok());
        Result<QList<RecordChild>> left = RecordChildren(db).list();
        QVERIFY(left.ok());
        QCOMPARE(left->size(), 1);
        QCOMPARE(left->first().name, QStringLiteral("Ben"));
        QCOMPARE(count(db.connection(), QStringLiteral("answers")), 1);
        QCOMPARE(count(db.connection(), QStringLiteral("sessions")), 1);
        QVERIFY(RecordChildren(db).clear(ben->id).ok());
        QCOMPARE(count(db.connection(), QStringLiteral("answers")), 0);
        QCOMPARE(RecordChildren(db).list()->size(), 1);
    }

    // What a child may be called: one line, at most 64 characters, and not
    // the name of another child in other capitals or other code points.
    void childNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code"); // -1: accepted
        QTest::addColumn<QString>("kept");
        const int ok = -1;
        QTest::newRow("trimmed") << " Ann\t" << ok << "Ann";
        QTest::newRow("composed") << QStringLiteral("Le\u0301o") << ok << QStringLiteral("L\u00e9o");
        QTest::newRow("64 characters") << QString(64, u'x') << ok << QString(64, u'x');
        QTest::newRow("64 characters beyond the BMP")
            << QString::fromUcs4(std::u32string(64, U'\U0001F98A').c_str()) << ok
            << QString::fromUcs4(std::u32string(64, U'\U0001F98A').c_str());
        QTest::newRow("65 characters") << QString(65, u'x') << int(ErrorCode::TooLarge) << "";
        QTest::newRow("empty") << "  " << int(ErrorCode::OutOfRange) << "";
        QTest::newRow("a line break") << "Ann\nBen" << int(ErrorCode::NotText) << "";
        QTest::newRow("a tab inside") << "Ann\tBen" << int(ErrorCode::NotText) << "";
        QTest::newRow("a line separator") << QStringLiteral("Ann\u2028Ben") << int(ErrorCode::NotText) << "";
        QTest::newRow("an escape") << "Ann\x1b[31m" << int(ErrorCode::NotText) << "";
        QTest::newRow("taken: other capitals") << QStringLiteral("Z\u00d6E") << int(ErrorCode::Exists) << "";
        QTest::newRow("taken: decomposed") << QStringLiteral("Zo\u0308e") << int(ErrorCode::Exists) << "";
        QTest::newRow("taken: full-width") << QStringLiteral("\uff3a\u00f6\uff45") << int(ErrorCode::Exists) << "";
        QTest::newRow("not taken: without the accent") << "Zoe" << ok << "Zoe";
    }
    void childNames()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, kept);
        const int ok = -1;
        Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(freshPath());
        QVERIFY(opened.ok());
        RecordDatabase &db = **opened;
        const qint64 zoe = RecordChildren(db).add(QStringLiteral("Z\u00f6e")).value().id;
        const qint64 other = RecordChildren(db).add(QStringLiteral("Other")).value().id;
        const Result<RecordChild> added = RecordChildren(db).add(name);
        const Result<void> renamed = RecordChildren(db).rename(other, name);
        if (code == ok) {
            QVERIFY2(added.ok(), added.ok() ? "" : qPrintable(added.message()));
            QCOMPARE(added->name, kept);
            QCOMPARE(RecordChildren(db).find(kept)->id, added->id);
            QCOMPARE(renamed.code(), ErrorCode::Exists); // the one just added has it
        } else {
            QCOMPARE(added.code(), ErrorCode(code));
            QCOMPARE(renamed.code(), ErrorCode(code));
        }
        if (code == int(ErrorCode::Exists))
            QCOMPARE(RecordChildren(db).find(name)->id, zoe); // found under the name it was given
        // A child may change the capitals of their own name.
        QVERIFY(RecordChildren(db).rename(zoe, QStringLiteral("Z\u00d6E")).ok());
    }

    // The board makes a child by itself only when it starts with none; the
    // parents' first child (the tool, the Children page) then takes that
    // child's place while it has no answers, instead of coming second.
    void automaticChildMakesWayForTheParents_data()
    {
        QTest::addColumn<QStringList>("before"); // "*" after a name: with an answer
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("the board's child, no answers") << QStringList {"Child"} << "Mia" << QStringList {"Mia"};
        QTest::newRow("in other capitals") << QStringList {"child"} << "Mia" << QStringList {"Mia"};
        QTest::newRow("the board's child has answered")
            << QStringList {"Child*"} << "Mia" << QStringList {"Child", "Mia"};
        QTest::newRow("a child the parents named") << QStringList {"Leo"} << "Mia" << QStringList {"Leo", "Mia"};
        QTest::newRow("two children") << QStringList {"Child", "Leo"} << "Mia" << QStringList {"Child", "Leo", "Mia"};
        QTest::newRow("none") << QStringList {} << "Mia" << QStringList {"Mia"};
    }
    void automaticChildMakesWayForTheParents()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        const QString home = QFileInfo(freshPath()).absolutePath();
        const QString path = home + QStringLiteral("/chalkpad/record.sqlite");
        qint64 first = 0;
        {
            Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
            QVERIFY(opened.ok());
            for (QString name : before) {
                const bool answered = name.endsWith(u'*');
                name.remove(u'*');
                const qint64 child = RecordChildren(**opened).add(name)->id;
                first = first ? first : child;
                if (answered) {
                    const qint64 session = RecordAnswers(**opened)
                                               .startSession(child, at("2026-03-01T08:00:00.000Z"), QString())
                                               .value();
                    QVERIFY(RecordAnswers(**opened)
                                .add(session, child, {answer(Operation::Add, 1, 1, "2", Verdict::Correct, 1)})
                                .ok());
                }
            }
        }
        // As the parents do it: chalkpad-records --add-child.
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--add-child"), added});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        Result<QList<RecordChild>> children = readRecordChildren(path);
        QVERIFY(children.ok());
        QStringList names;
        for (const RecordChild &child : *children)
            names << child.name;
        QCOMPARE(names, after);
        if (after.size() == before.size() && first != 0)
            QCOMPARE(children->first().id, first); // the same child: their options file stays theirs
    }

    // Cells a spreadsheet would run as formulas get a ' in front; numbers,
    // negative ones too, stay numbers.
    void csvFormulas_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("a command") << "=cmd|' /C calc'!A0" << QByteArray("'=cmd|' /C calc'!A0");
        QTest::newRow("a link, quoted for its comma")
            << "=HYPERLINK(\"http://example.invalid/?\"&A1,\"click\")"
            << QByteArray("\"'=HYPERLINK(\"\"http://example.invalid/?\"\"&A1,\"\"click\"\")\"");
        QTest::newRow("plus") << "+1+1" << QByteArray("'+1+1");
        QTest::newRow("minus, a sum") << "-1+2" << QByteArray("'-1+2");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        QTest::newRow("a negative number") << "-3" << QByteArray("-3");
        QTest::newRow("a number with its sign") << "+7" << QByteArray("+7");
        QTest::newRow("a name") << "Ann" << QByteArray("Ann");
        QTest::newRow("empty") << "" << QByteArray("");
    }
    void csvFormulas()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, cell);
        QCOMPARE(csvRecord({field, QStringLiteral("-8")}), cell + ",-8\r\n");
    }

    // A known record, byte for byte: header, CRLF, quotes only where needed,
    // UTF-8, the child's own answers only, oldest first.
    void csvExport()
    {
        const QString path = freshPath();
        Result<std::unique_ptr<RecordDatabase>> opened = RecordDatabase::open(path);
        QVERIFY(opened.ok());
        RecordDatabase &db = **opened;
        Result<RecordChild> zoe = RecordChildren(db).add(QStringLiteral("Zoë \"Z\", 2nd"));
        Result<RecordChild> other = RecordChildren(db).add(QStringLiteral("Other"));
        QVERIFY(zoe.ok() && other.ok());
        const qint64 session
            = RecordAnswers(db).startSession(zoe->id, at("2026-03-01T08:15:00.000Z"), QString()).value();
        const qint64 otherSession
            = RecordAnswers(db).startSession(other->id, at("2026-03-01T08:15:00.000Z"), QString()).value();
        QVERIFY(RecordAnswers(db)
                    .add(session, zoe->id,
                         {answer(std::nullopt, 99, 99, QStringLiteral("0"), Verdict::Correct, 1500,
                                 "2026-03-01T08:15:01.000Z"),
                          answer(Operation::Subtract, 7, -3, QStringLiteral("4"), Verdict::Wrong, 2250,
                                 "2026-03-01T08:15:03.250Z"),
                          retried(answer(Operation::Subtract, 7, -3, QString(), Verdict::Empty, 3000,
                                         "2026-03-01T08:15:06.250Z"))})
                    .ok());
        QVERIFY(
            RecordAnswers(db)
                .add(otherSession, other->id, {answer(Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1)})
                .ok());
        QVERIFY(RecordAnswers(db)
                    .add(session, zoe->id,
                         {answer(Operation::Divide, 8, 2, QStringLiteral("4"), Verdict::Correct, 40,
                                 "2026-03-01T08:15:07.000Z")})
                    .ok());
        const QByteArray expected
            = "child,session,time,operation,top,bottom,given,verdict,millis,retry\r\n"
              "\"Zo\xc3\xab \"\"Z\"\", 2nd\",1,2026-03-01T08:15:01.000Z,,99,99,0,correct,1500,0\r\n"
              "\"Zo\xc3\xab \"\"Z\"\", 2nd\",1,2026-03-01T08:15:03.250Z,subtract,7,-3,4,wrong,2250,0\r\n"
              "\"Zo\xc3\xab \"\"Z\"\", 2nd\",1,2026-03-01T08:15:06.250Z,subtract,7,-3,,empty,3000,1\r\n"
              "\"Zo\xc3\xab \"\"Z\"\", 2nd\",1,2026-03-01T08:15:07.000Z,divide,8,2,4,correct,40,0\r\n";
        QCOMPARE(answersCsv(db, *zoe).value(), expected);
        QCOMPARE(csvRecord({QStringLiteral("a\nb"), QStringLiteral("c\rd"), QString()}),
                 QByteArray("\"a\nb\",\"c\rd\",\r\n"));
    }

    // chalkpad-records, run as a script would.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // standard output, whole
        QTest::addColumn<QString>("error"); // a part of the one line on standard error
        QTest::newRow("list: no child is made by the list") << QStringList {} << 0 << ""
                                                            << "";
        QTest::newRow("add") << QStringList {QStringLiteral("--add-child"), QStringLiteral("Ben")} << 0 << ""
                             << "";
        QTest::newRow("add again") << QStringList {QStringLiteral("--add-child"), QStringLiteral("Ben")} << 2 << ""
                                   << "Ben";
        QTest::newRow("add again, in capitals")
            << QStringList {QStringLiteral("--add-child"), QStringLiteral("BEN")} << 2 << ""
            << "Ben";
        QTest::newRow("add a name of two lines")
            << QStringList {QStringLiteral("--add-child"), QStringLiteral("Cy\nDi")} << 2 << ""
            << "control";
        QTest::newRow("add a second") << QStringList {QStringLiteral("--add-child"), QStringLiteral(" Cy ")} << 0 << ""
                                      << "";
        QTest::newRow("list two") << QStringList {} << 0 << "Ben\nCy\n"
                                  << "";
        QTest::newRow("csv of one of two, unnamed")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("-")} << 2 << ""
            << "--child";
        QTest::newRow("csv of an unknown child") << QStringList {QStringLiteral("--csv"), QStringLiteral("-"),
                                                                 QStringLiteral("--child"), QStringLiteral("Nobody")}
                                                 << 2 << ""
                                                 << "Nobody";
        QTest::newRow("csv of a named child")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("-"), QStringLiteral("--child"),
                            QStringLiteral("Ben")}
            << 0 << "child,session,time,operation,top,bottom,given,verdict,millis,retry\r\n"
            << "";
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--csvv")} << 2 << ""
                                        << "csvv";
        QTest::newRow("child without csv") << QStringList {QStringLiteral("--child"), QStringLiteral("Ben")} << 2 << ""
                                           << "--csv";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, error);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("cli")));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), arguments);
        QVERIFY(tool.waitForFinished(20000));
        const QString errorText = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), out);
        QCOMPARE(tool.exitCode(), status);
        if (error.isEmpty()) {
            QCOMPARE(errorText, QString());
        } else {
            QVERIFY2(errorText.contains(error), qPrintable(errorText));
            QCOMPARE(errorText.count(u'\n'), 1);
        }
    }

private:
    // A database role of its own for each pupil a test needs.
    QString newPupil()
    {
        const QString name = QStringLiteral("pupil%1").arg(++m_pupils);
        const QString error = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                                             QStringLiteral("CREATE ROLE %1 LOGIN").arg(name));
        if (!error.isEmpty())
            qWarning() << error;
        return name;
    }

    // The administrator's address of another database of the private server.
    QString databaseUri(const QString &database) const
    {
        return m_postgres.uri(QStringLiteral("postgres"))
            .replace(QLatin1String("///chalkpad"), QStringLiteral("///") + database);
    }

    // What a query on one database of the private server gives, a row a
    // line, as the administrator; a failure as its text.
    QStringList serverRows(const QString &database, const QString &select) const
    {
        const QString name = QStringLiteral("rows");
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QUrlQuery(QUrl(m_postgres.uri(QStringLiteral("postgres"))))
                               .queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(database);
            QSqlQuery query(db);
            if (!db.open() || !query.exec(select))
                rows << db.lastError().text() + query.lastError().text();
            while (query.next()) {
                QStringList cells;
                for (int column = 0; column < query.record().count(); ++column)
                    cells << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
                rows << cells.join(u'|');
            }
        }
        QSqlDatabase::removeDatabase(name);
        return rows;
    }

    QString freshPath()
    {
        const QString folder = m_dir.filePath(QStringLiteral("r%1").arg(++m_serial));
        QDir().mkpath(folder);
        return folder + QStringLiteral("/record.sqlite");
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    int m_serial = 0;
    PrivatePostgres m_postgres;
    QString m_serverError; // why there is no server for the tests; empty when there is
    int m_pupils = 0;
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
