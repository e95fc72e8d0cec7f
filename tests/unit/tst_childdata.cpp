// SPDX-License-Identifier: GPL-3.0-or-later
// A school's roster in (OneRoster CSV, on a private server and on a
// family's file), a child's data out and erased on both back ends, and the
// retention period's purge; the CSV reader underneath.
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recordcsv.h"
#include "record/recorddatabase.h"
#include "record/recordserver.h"
#include "record/roster.h"

#include "privatepostgres.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using Files = QMap<QString, QString>;
// Runs the record library and its command-line tool against real stores: SQLite files in a
// temporary folder and databases on a private PostgreSQL server. Rosters are held as maps from
// file name to CSV text, written out as a folder or a zip, imported, and then checked by reading
// the tables back with plain SQL turned into lines of text. The same text form is used to compare
// a record before and after an erasure, and a purged record with a freshly made one. The server is
// started once for the whole run, and the roster cases build on the state that earlier cases left
// there.
Q_DECLARE_METATYPE(Files)

namespace {

const QString manifestBulk = QStringLiteral("propertyName,value\nmanifest.version,1.0\noneroster.version,1.1\n"
                                            "file.users,bulk\nfile.classes,bulk\nfile.enrollments,bulk\n"
                                            "file.orgs,absent\nfile.academicSessions,absent\n");
// QString::replace changes the string it is called on, so it works on a copy and leaves
// manifestBulk alone. Only the three bulk entries turn into delta; the absent ones do not match.
// It must stay below manifestBulk, because constants in one source file are initialised in the
// order they are written.
const QString manifestDelta = QString(manifestBulk).replace(QStringLiteral(",bulk"), QStringLiteral(",delta"));
// Nine columns. Rows written for users.csv need as many fields in this order, with empty ones kept
// as bare commas, as dateLastModified is in the rows below.
const QString usersHeader = QStringLiteral("sourcedId,status,dateLastModified,enabledUser,orgSourcedIds,role,"
                                           "username,givenName,familyName\n");
const QString classesHeader = QStringLiteral("sourcedId,status,dateLastModified,title,classCode,schoolSourcedId\n");
// An enrollment ties a user to a class by their sourcedIds (u1, c1), not by username or title.
const QString enrollmentsHeader
    = QStringLiteral("sourcedId,status,dateLastModified,classSourcedId,schoolSourcedId,userSourcedId,role\n");

// The school of the tests: two classes, three pupils, a teacher.
Files school()
{
    return {
        {QStringLiteral("manifest.csv"), manifestBulk},
        {QStringLiteral("users.csv"), QString(QChar(0xFEFF)) + usersHeader
                                          + QStringLiteral("u1,active,,true,o1,student,r_ann,Ann,\"Smith, Jr.\"\n"
                                                           "u2,active,,true,o1,student,r_ben,Ben,B\n"
                                                           "u3,active,,true,o1,student,r_cy,Cy,C\n"
                                                           "t1,active,,true,o1,teacher,r_tess,Tess,T\n"
                                                           "p1,active,,true,o1,parent,r_pat,Pat,P\n")},
        {QStringLiteral("classes.csv"), classesHeader + QStringLiteral("c1,active,,3A,3a,o1\nc2,active,,3B,3b,o1\n")},
        {QStringLiteral("enrollments.csv"),
         enrollmentsHeader
             + QStringLiteral("e1,active,,c1,o1,u1,student\ne2,active,,c1,o1,u2,student\n"
                              "e3,active,,c2,o1,u3,student\ne4,active,,c1,o1,t1,teacher\n")},
    };
}

// The map is taken by value, so the caller's roster stays as it was and calls can be chained.
Files with(Files files, const QString &file, const QString &appended)
{
    // The text goes at the very end, so it must bring its own line end and the file before it must
    // finish with one. A file name not in the map would be created with just this text and no
    // header.
    files[file] += appended;
    return files;
}

// Without a given text, the answer typed is the sum, or the sum plus one for a wrong answer: 2 + 3
// gives "5" or "6". A given text replaces only what was typed; the verdict still follows the right
// flag, even when the two disagree.
JudgedAnswer answer(int top, int bottom, bool right, const QString &at, const QString &given = QString())
{
    JudgedAnswer a;
    a.operation = Operation::Add;
    a.top = top;
    a.bottom = bottom;
    a.given = given.isEmpty() ? QString::number(right ? top + bottom : top + bottom + 1) : given;
    a.verdict = right ? Verdict::Correct : Verdict::Wrong;
    a.millis = 1500;
    // The trailing Z in the texts makes these UTC times, so they read back the same in any time
    // zone.
    a.at = QDateTime::fromString(at, Qt::ISODateWithMs);
    return a;
}

// Each result row becomes one string, its fields joined by spaces, with NULL as an empty field.
QStringList rows(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // A failed statement returns the database's message as the only row, so the comparison in the
    // calling test fails and prints the reason.
    if (!query.exec(statement))
        return {query.lastError().text()};
    QStringList out;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        out << fields.join(u' ');
    }
    return out;
}

// The summaries as text, the ids left out.
QStringList summaries(QSqlDatabase &db)
{
    // Children are joined in by name because ids may differ between two records that should
    // otherwise be equal. The explicit order makes the lists independent of how rows were
    // inserted. The column called right is quoted because RIGHT is a keyword of SQL joins.
    return rows(db, QStringLiteral("SELECT c.name, s.operation, s.first, s.second, s.asked, s.\"right\","
                                   " s.last1_right, s.last2_right, s.last3_right FROM fact_summary s"
                                   " JOIN children c ON c.id = s.child ORDER BY 1, 2, 3, 4"))
           + rows(db, QStringLiteral("SELECT c.name, d.day, d.answers, d.\"right\", d.known_change FROM day_summary d"
                                     " JOIN children c ON c.id = d.child ORDER BY 1, 2"));
}

// Each table's rows per child: "table: child=count".
QStringList tableCounts(QSqlDatabase &db, bool file)
{
    // These four are counted on both back ends. A child without rows in a table yields no line for
    // it, since the inner join has nothing to group, so an erased child is absent from the list
    // rather than shown with a zero.
    QStringList tables {QStringLiteral("sessions"), QStringLiteral("answers"), QStringLiteral("fact_summary"),
                        QStringLiteral("day_summary")};
    // Only the file record is asked for these two tables; the server tests pass false.
    if (file)
        tables << QStringLiteral("practice_facts") << QStringLiteral("typing_checks");
    // The children's names come first, so a child left with no other rows still shows up.
    QStringList out = rows(db, QStringLiteral("SELECT name FROM children ORDER BY name"));
    for (const QString &table : tables)
        for (const QString &row :
             rows(db, QStringLiteral("SELECT c.name, COUNT(*) FROM %1 t JOIN children c ON c.id = t.child"
                                     " GROUP BY c.name ORDER BY c.name")
                          .arg(table)))
            out << table + QStringLiteral(": ") + row;
    // Memberships hold the pupil's name, not a child id, so they are read without the join and
    // listed last as "group pupil".
    out << rows(db, QStringLiteral("SELECT group_name, pupil FROM group_members ORDER BY 1, 2"));
    return out;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and some rely on it. The roster cases
// compare the whole children table of the shared server database with the roster's pupils, so they
// must run before eraseOnServer, which leaves a child of its own there. The retention cases use
// new databases and stand apart.
class TestChildData : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. A server that cannot be started or set up
    // does not fail here: the reason is kept, the tests on files still run, and those that need
    // the server fail with that text.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_serverError = m_postgres.start();
        if (m_serverError.isEmpty()) {
            if (Result<void> setUp = setupRecordServer(m_postgres.uri(QStringLiteral("postgres"))); !setUp)
                m_serverError = setUp.message();
        }
    }

    // The number before each expected record is the line on which the record starts in the input,
    // which is the number a roster message shows to the user.
    void readCsv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records"); // "line: field|field"
        QTest::newRow("plain, LF") << QByteArray("a,b\n1,2\n") << QStringList {"1: a|b", "2: 1|2"};
        // The mark must not become part of the first field, or a header lookup for id would miss.
        // A hex escape in a C++ literal takes as many hex digits as follow, so the text after BF
        // must not start with a digit or a letter from a to f.
        QTest::newRow("BOM, CRLF, no last line end")
            << QByteArray("\xEF\xBB\xBFid,name\r\n7,Ann") << QStringList {"1: id|name", "2: 7|Ann"};
        QTest::newRow("quoted comma, quote and line break")
            << QByteArray("x,\"a, \"\"b\"\"\nc\",y\nz,\"\"\n") << QStringList {"1: x|a, \"b\"\nc|y", "3: z|"};
        QTest::newRow("blank lines and empty fields") << QByteArray("\n,\n\na,,b\n") << QStringList {"2: |", "4: a||b"};
        // The whole input is refused, including the good first line, and the number is that of the
        // line where the open quote begins.
        QTest::newRow("a quote never closed") << QByteArray("a\n\"b,c\n") << QStringList {"bad 2"};
    }
    void readCsv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        int bad = 0;
        // The leading colons are needed: inside the class, the plain name means this test slot,
        // which hides the free function.
        const std::optional<QList<CsvRow>> read = ::readCsv(bytes, &bad);
        QStringList got;
        if (!read)
            got << QStringLiteral("bad %1").arg(bad);
        else
            for (const CsvRow &row : *read)
                got << QStringLiteral("%1: %2").arg(row.line).arg(row.fields.join(u'|'));
        QCOMPARE(got, records);
    }

    // One roster after the other on the server: after each, the logins,
    // the teachers and the groups. A refused roster leaves them as they were.
    void rosterOnServer_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<bool>("zip");
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<QString>("summary"); // the report's last line, or its first problem
        QTest::addColumn<QStringList>("state"); // logins; teachers; groups
        // The state after every refused roster as well, since a refusal must change nothing. The
        // first entry also serves for the children check at the end of rosterOnServer, which cuts
        // off its eight-character label and strips r_tess and r_tom; another teacher in a roster
        // would have to be stripped there too.
        const QStringList first {"logins: r_ann r_ben r_cy r_tess", "teachers: r_tess", "3A: r_ann r_ben", "3B: r_cy"};
        // The counts are those the real import would report, but no login, teacher or group exists
        // afterwards. With no groups the state has two entries only, and the joined empty lists
        // leave just the labels.
        QTest::newRow("a dry run") << school() << false << true
                                   << "pupils added: 3, teachers added: 1, groups made or changed: 2, rows refused: 0"
                                      " (a dry run: nothing was changed)"
                                   << QStringList {"logins: ", "teachers: "};
        QTest::newRow("bulk") << school() << false << false
                              << "pupils added: 3, teachers added: 1, groups made or changed: 2, rows refused: 0"
                              << first;
        // Importing the same roster twice is harmless: everything is found in place, so all counts
        // are zero.
        QTest::newRow("the same again") << school() << false << false
                                        << "pupils added: 0, teachers added: 0, groups made or changed: 0,"
                                           " rows refused: 0"
                                        << first;
        QTest::newRow("unknown role") << with(school(), "users.csv", "u9,active,,true,o1,wizard,r_wiz,W,W\n") << false
                                      << false << "users.csv:7: unknown role 'wizard'" << first;
        // The name is quoted in the CSV and carries a space and a semicolon. It has to be refused
        // before it becomes a server role.
        QTest::newRow("not a login name")
            << with(school(), "users.csv", "u9,active,,true,o1,student,\"r dan; DROP\",D,D\n") << false << false
            << "users.csv:7: username 'r dan; DROP' is not a valid login name" << first;
        QTest::newRow("a duplicate username")
            << with(school(), "users.csv", "u9,active,,true,o1,student,R_Ann,A,A\n") << false << false
            << "users.csv:7: a duplicate username 'R_Ann' (line 2)" << first;
        // The title is what must be unique, since it becomes the group's name; the new row has its
        // own sourcedId and class code and is refused all the same.
        QTest::newRow("a duplicate class") << with(school(), "classes.csv", "c3,active,,3A,3a2,o1\n") << false << false
                                           << "classes.csv:4: a duplicate class title '3A' (line 2)" << first;
        QTest::newRow("class id missing")
            << with(school(), "enrollments.csv", "e9,active,,c9,o1,u1,student\n") << false << false
            << "enrollments.csv:6: class id 'c9' missing from classes.csv" << first;
        QTest::newRow("manifest names a missing file")
            << with(school(), "manifest.csv", "file.orgs,bulk\n") << false << false
            << "manifest.csv:9: names orgs.csv, which is not in the roster" << first;
        // Builds on the state left by the bulk case: u4 is a new pupil placed in 3B, and t2 is a
        // teacher with no enrollment. The import therefore adds one of each and changes one group,
        // and r_tom becomes a teacher without appearing in any class.
        Files bigger = with(school(), "users.csv",
                            "u4,active,,true,o1,student,r_dee,D,D\nt2,active,,true,o1,teacher,r_tom,Tom,T\n");
        bigger = with(bigger, "enrollments.csv", "e5,active,,c2,o1,u4,student\n");
        bigger.remove(QStringLiteral("manifest.csv"));
        bigger.insert(QStringLiteral("manifest.csv"), manifestBulk);
        const QStringList second {"logins: r_ann r_ben r_cy r_dee r_tess r_tom", "teachers: r_tess r_tom",
                                  "3A: r_ann r_ben", "3B: r_cy r_dee"};
        QTest::newRow("a zip; a teacher without a class")
            << bigger << true << false
            << "pupils added: 1, teachers added: 1, groups made or changed: 1, rows refused: 0" << second;
        // A delta names only what changes, so r_ann, r_dee and the teachers, who are not in it,
        // must stay. Ben is marked for deletion as a user and loses his login and his place in 3A.
        // Cy stays active and loses only the enrollment e3, so r_cy keeps the login but leaves 3B.
        const Files delta {
            {QStringLiteral("manifest.csv"), manifestDelta},
            {QStringLiteral("users.csv"), usersHeader
                                              + QStringLiteral("u2,tobedeleted,,true,o1,student,r_ben,B,B\n"
                                                               "u3,active,,true,o1,student,r_cy,C,C\n")},
            {QStringLiteral("classes.csv"), classesHeader + QStringLiteral("c2,active,,3B,3b,o1\n")},
            {QStringLiteral("enrollments.csv"),
             enrollmentsHeader + QStringLiteral("e3,tobedeleted,,c2,o1,u3,student\n")},
        };
        // One group is counted as changed, 3B. That 3A also shrinks comes from the erasure, which
        // has its own count. The case needs the r_dee that the zip case added.
        QTest::newRow("delta: a pupil to be deleted, an enrollment ended")
            << delta << false << false
            << "pupils added: 0, teachers added: 0, groups made or changed: 1, rows refused: 0, pupils erased: 1"
            << QStringList {"logins: r_ann r_cy r_dee r_tess r_tom", "teachers: r_tess r_tom", "3A: r_ann",
                            "3B: r_dee"};
    }
    void rosterOnServer()
    {
        QFETCH(Files, files);
        QFETCH(bool, zip);
        QFETCH(bool, dryRun);
        QFETCH(QString, summary);
        QFETCH(QStringList, state);
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        const QString path = writeRoster(files, zip);
        QVERIFY(!path.isEmpty());
        // The import creates login roles, so it runs as the server's postgres role. In the uses
        // below, the first star opens the Result and the second the pointer in it, so success must
        // be checked before either.
        Result<std::unique_ptr<RecordDatabase>> admin
            = RecordDatabase::openServer(m_postgres.uri(QStringLiteral("postgres")));
        QVERIFY2(admin.ok(), qPrintable(admin.ok() ? QString() : admin.message()));
        Result<RosterReport> report = importRoster(**admin, path, dryRun);
        QVERIFY2(report.ok(), qPrintable(report.ok() ? QString() : report.message()));
        // An accepted roster is judged by the closing line of its report, a refused one by its
        // first problem.
        QCOMPARE(report->problems.isEmpty() ? report->lines().constLast() : report->problems.first().text(), summary);
        QSqlDatabase &db = (*admin)->connection();
        // The state is read from the server's own catalogs, not from the report. An underscore in
        // LIKE matches any character, so it is escaped to find only names that begin with r_;
        // other roles, such as those of eraseOnServer, stay out of the list.
        QStringList got {
            QStringLiteral("logins: ")
                + rows(db, QStringLiteral("SELECT rolname FROM pg_roles WHERE rolcanlogin AND rolname LIKE 'r\\_%'"
                                          " ORDER BY 1"))
                      .join(u' '),
            QStringLiteral("teachers: ")
                + rows(db, QStringLiteral("SELECT m.rolname FROM pg_auth_members a JOIN pg_roles m ON m.oid = a.member"
                                          " JOIN pg_roles g ON g.oid = a.roleid WHERE g.rolname = 'chalkpad_teacher'"
                                          " ORDER BY 1"))
                      .join(u' ')};
        // One entry per group in name order, so a group made by mistake lengthens the list and
        // fails the comparison. The name is put straight into the statement, so class titles in
        // the fixtures must not contain a single quote.
        for (const QString &group : rows(db, QStringLiteral("SELECT name FROM class_groups ORDER BY 1")))
            got << group + QStringLiteral(": ")
                       + rows(db, QStringLiteral("SELECT pupil FROM group_members WHERE group_name = '%1' ORDER BY 1")
                                      .arg(group))
                             .join(u' ');
        QCOMPARE(got, state);
        // Every pupil of the roster is a child of the record, so the class
        // page lists them before their first answer.
        if (!dryRun && report->problems.isEmpty())
            QCOMPARE(
                rows(db, QStringLiteral("SELECT name FROM children ORDER BY 1")),
                state.first().mid(8).remove(QStringLiteral(" r_tess")).remove(QStringLiteral(" r_tom")).split(u' '));
    }

    // On a family's file the roster makes children and groups only; the
    // tool reports a refused row with its file and line, and exits 2.
    void rosterOnFileAndTool()
    {
        // Teachers are server roles, so the same school that adds one teacher on the server adds
        // none here, and the teacher is no member of 3A either.
        const QString path = writeRoster(school(), false);
        QProcess tool;
        // All runs below share this one home, so each sees the record the previous one left.
        tool.setProcessEnvironment(toolEnvironment(QStringLiteral("roster-file")));
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--roster"), path});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(tool.readAllStandardOutput(),
                 QByteArray("pupils added: 3, teachers added: 0, groups made or changed: 2, rows refused: 0\n"));
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--groups")});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.readAllStandardOutput(), QByteArray("3A: r_ann, r_ben\n3B: r_cy\n"));
        // The good rows of this roster are already in the record from the first run; the refusal
        // is seen in the exit status, the problem line and the counts.
        const QString bad = writeRoster(with(school(), "users.csv", "u9,active,,true,o1,wizard,r_wiz,W,W\n"), false);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--roster"), bad});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 2);
        QCOMPARE(tool.readAllStandardOutput(),
                 QByteArray("users.csv:7: unknown role 'wizard'\npupils added: 0, teachers added: 0, groups made or"
                            " changed: 0, rows refused: 1 (nothing was changed)\n"));

        // Erasure asks first, and says 2 where nobody can answer.
        const QList<std::pair<QStringList, int>> runs {
            {{QStringLiteral("--erase-child"), QStringLiteral("r_ann")}, 2},
            {{QStringLiteral("--export-child"), QStringLiteral("r_ann")}, 2},
            {{QStringLiteral("--erase-child"), QStringLiteral("r_ann"), QStringLiteral("--yes")}, 0},
            {{QStringLiteral("--erase-child"), QStringLiteral("r_ann"), QStringLiteral("--yes")}, 2},
            {{QStringLiteral("--purge")}, 2},
        };
        // The order of the runs matters. The erasure without --yes and the export without a folder
        // come while r_ann still exists, so their status 2 is not about a missing child. The first
        // --yes erases her, and repeating it gives 2 because there is nobody left.
        for (const auto &[arguments, status] : runs) {
            tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), arguments);
            QVERIFY(tool.waitForFinished(20000));
            QVERIFY2(tool.exitCode() == status, qPrintable(arguments.join(u' ')));
        }
        // The erasure took her group membership too, while r_ben and the other class are
        // untouched. None of the refused runs changed the groups.
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL), {QStringLiteral("--groups")});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.readAllStandardOutput(), QByteArray("3A: r_ben\n3B: r_cy\n"));
    }

    // Everything about Ann out, then Ann erased: her rows in no table, Ben's
    // all there, and neither her name nor her answer in the file's bytes.
    void exportThenEraseFile()
    {
        // A name unlikely to occur in a database file by chance, since the file's raw bytes are
        // searched for it at the end.
        const QString name = QStringLiteral("Annabelle Quux");
        const QString path = m_dir.filePath(QStringLiteral("erase/record.sqlite"));
        {
            // The inner scope closes this connection before eraseChildEverywhere opens the same
            // file by its path.
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QVERIFY(db.ok());
            const RecordChild ann = RecordChildren(**db).add(name).value();
            const RecordChild ben = RecordChildren(**db).add(QStringLiteral("Ben")).value();
            for (const RecordChild &child : {ann, ben}) {
                const qint64 session
                    = RecordAnswers(**db)
                          .startSession(child.id, QDateTime::currentDateTimeUtc(), QStringLiteral("Zoom=100"))
                          .value();
                RecordBatch batch;
                // The tops run from 0 to 9 with a bottom of 3, so 500 answers make ten facts, all
                // on one day: hence 10 rows in fact_summary and 1 in day_summary per child. Answer
                // 7 of Annabelle gets a typed text found nowhere else, which can be traced into
                // the export and out of the erased file.
                for (int i = 0; i < 500; ++i)
                    batch.answers << answer(i % 10, 3, i % 3 != 0, QStringLiteral("2026-03-01T15:00:00.000Z"),
                                            child.id == ann.id && i == 7 ? QStringLiteral("8675309") : QString());
                FactProgress progress;
                progress.showings = 2;
                // One fact in progress and one typing check per child give the single rows
                // expected in those tables.
                batch.progress[Fact {Operation::Add, 2, 3}] = progress;
                batch.typingChecks << TypingCheck {QDateTime::currentDateTimeUtc(), 400};
                QVERIFY(RecordAnswers(**db).write(session, child.id, batch).ok());
            }
            QSqlQuery query((*db)->connection());
            QVERIFY(query.exec(QStringLiteral("INSERT INTO class_groups VALUES ('3A')")));
            QVERIFY(
                query.exec(QStringLiteral("INSERT INTO group_members VALUES ('3A', '%1'), ('3A', 'Ben')").arg(name)));
            // Checks that every table has rows for both children before the erasure; otherwise
            // their absence afterwards would prove nothing.
            QCOMPARE(tableCounts((*db)->connection(), true),
                     QStringList({name, "Ben", "sessions: " + name + " 1", "sessions: Ben 1",
                                  "answers: " + name + " 500", "answers: Ben 500", "fact_summary: " + name + " 10",
                                  "fact_summary: Ben 10", "day_summary: " + name + " 1", "day_summary: Ben 1",
                                  "practice_facts: " + name + " 1", "practice_facts: Ben 1",
                                  "typing_checks: " + name + " 1", "typing_checks: Ben 1", "3A " + name, "3A Ben"}));
            Result<ChildExport> out = exportChild(**db, ann, m_dir.filePath(QStringLiteral("out")));
            QVERIFY(out.ok());
            QCOMPARE(out->answers, 500);
        }
        QFile json(m_dir.filePath(QStringLiteral("out/child.json")));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject about = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(about.value(QStringLiteral("version")).toInt(), childExportVersion);
        QCOMPARE(about.value(QStringLiteral("child")).toObject().value(QStringLiteral("name")).toString(), name);
        for (const char *file : {"sessions.csv", "answers.csv", "fact_summary.csv", "day_summary.csv",
                                 "practice_facts.csv", "typing_checks.csv", "groups.csv", "child.csv"})
            QVERIFY2(QFile::exists(m_dir.filePath(QStringLiteral("out/") + QLatin1String(file))), file);
        QFile answers(m_dir.filePath(QStringLiteral("out/answers.csv")));
        QVERIFY(answers.open(QIODevice::ReadOnly));
        const QByteArray csv = answers.readAll();
        // A header and 500 answers, each ended by a line break.
        QCOMPARE(csv.count('\n'), 501);
        QVERIFY(csv.contains("8675309"));

        Result<QStringList> erased = eraseChildEverywhere(name, path, QString());
        QVERIFY2(erased.ok(), qPrintable(erased.ok() ? QString() : erased.message()));
        // A second erasure finds nobody and says so, instead of reporting success again.
        QCOMPARE(eraseChildEverywhere(name, path, QString()).code(), ErrorCode::NotFound);
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QVERIFY(db.ok());
            // Ben had the same amount of data as Annabelle, so an erasure that reached too far
            // would show in his counts.
            QCOMPARE(tableCounts((*db)->connection(), true),
                     QStringList({"Ben", "sessions: Ben 1", "answers: Ben 500", "fact_summary: Ben 10",
                                  "day_summary: Ben 1", "practice_facts: Ben 1", "typing_checks: Ben 1", "3A Ben"}));
        }
        QByteArray bytes;
        // SQLite can leave deleted content in unused parts of the file and in its write-ahead log
        // or rollback journal, so querying the tables is not enough. A side file that does not
        // exist is simply skipped.
        for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-journal")}) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll();
        }
        // Makes sure something was read; with no bytes the two searches below would pass without
        // testing anything.
        QVERIFY(bytes.size() > 4096);
        QVERIFY(!bytes.contains(name.toUtf8()));
        QVERIFY(!bytes.contains("8675309"));
    }

    // On the server a teacher erases a pupil whose board is writing at that
    // moment: the erasure waits for the board's transaction and takes its
    // answers too. The tool says 2 for a pupil who is not there.
    void eraseOnServer()
    {
        // The roles begin with e_ to keep clear of the roster's r_ names. The teacher is made one
        // by membership in chalkpad_teacher, the same role the roster test looks up.
        QVERIFY2(m_serverError.isEmpty(), qPrintable(m_serverError));
        QVERIFY(m_postgres
                    .sql(QStringLiteral("postgres"), QStringLiteral("chalkpad"),
                         QStringLiteral("CREATE ROLE e_pupil LOGIN; CREATE ROLE e_other LOGIN;"
                                        " CREATE ROLE e_teacher LOGIN IN ROLE chalkpad_teacher"))
                    .isEmpty());
        // Each pupil connects under their own login, and account() gives the child that belongs to
        // it. The second pupil is there to show that the erasure leaves others alone.
        for (const QString &pupil : {QStringLiteral("e_pupil"), QStringLiteral("e_other")}) {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::openServer(m_postgres.uri(pupil));
            QVERIFY(db.ok());
            const RecordChild child = RecordChildren(**db).account().value();
            const qint64 session
                = RecordAnswers(**db).startSession(child.id, QDateTime::currentDateTimeUtc(), QString()).value();
            QVERIFY(RecordAnswers(**db)
                        .add(session, child.id,
                             {answer(2, 3, true, QStringLiteral("2026-03-01T15:00:00.000Z")),
                              answer(4, 3, false, QStringLiteral("2026-03-01T15:00:01.000Z"))})
                        .ok());
        }
        // A second connection as the pupil plays the board, so its transaction can be held open
        // while the tool works from another process.
        Result<std::unique_ptr<RecordDatabase>> sending = RecordDatabase::openServer(m_postgres.uri("e_pupil"));
        QVERIFY(sending.ok());
        const RecordChild pupil = RecordChildren(**sending).account().value();
        Result<std::unique_ptr<RecordDatabase>> admin = RecordDatabase::openServer(m_postgres.uri("postgres"));
        QVERIFY(admin.ok());
        QSqlDatabase &db = (*admin)->connection();
        // Taken before the board starts sending, so it is the committed state that the erasure
        // must reduce to everyone else's rows.
        const QStringList before = tableCounts(db, false);
        QVERIFY(before.contains(QStringLiteral("answers: e_pupil 2")));

        // The board is in the middle of sending when the teacher erases.
        QSqlQuery board((*sending)->connection());
        QVERIFY(board.exec(QStringLiteral("BEGIN")));
        // RETURNING hands back the new session's id as a result row, which is why the execution is
        // followed by next(). The answer inserted below needs that id.
        board.prepare(QStringLiteral("INSERT INTO sessions (child, started, options, origin) VALUES (?, ?, '', ?)"
                                     " RETURNING id"));
        board.addBindValue(pupil.id);
        board.addBindValue(QStringLiteral("2026-03-02T15:00:00.000Z"));
        board.addBindValue(QStringLiteral("sending"));
        QVERIFY(board.exec() && board.next());
        const qint64 session = board.value(0).toLongLong();
        // The day differs from that of the earlier answers, so the last check can look for exactly
        // this row.
        board.prepare(QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict,"
                                     " millis) VALUES (?, ?, '2026-03-02T15:00:00.000Z', 'add', 1, 1, '2', 'correct',"
                                     " 900)"));
        board.addBindValue(session);
        board.addBindValue(pupil.id);
        QVERIFY(board.exec());
        QProcess tool;
        QProcessEnvironment environment = toolEnvironment(QStringLiteral("erase-server"), QStringLiteral("e_teacher"));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL),
                   {QStringLiteral("--erase-child"), QStringLiteral("e_pupil"), QStringLiteral("--yes")});
        // Rows of an uncommitted transaction are invisible to other connections, so a tool that
        // went ahead now would miss them. It has to be still running after 700 ms, and only the
        // commit below lets it finish.
        QVERIFY(!tool.waitForFinished(700)); // waits for the board's rows
        QVERIFY(board.exec(QStringLiteral("COMMIT")));
        QVERIFY(tool.waitForFinished(20000));
        const QByteArray said = tool.readAllStandardError();
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY2(said.contains("erased e_pupil"), said.constData());
        QStringList after = before;
        // Dropping every line that names the pupil from the earlier counts gives the exact state
        // expected: nothing left of e_pupil, and all other children, answers and groups as before.
        after.removeIf([](const QString &row) { return row.contains(QLatin1String("e_pupil")); });
        QCOMPARE(tableCounts(db, false), after);
        QCOMPARE(rows(db, QStringLiteral("SELECT COUNT(*) FROM answers WHERE given = '2' AND at LIKE '2026-03-02%'")),
                 QStringList {"0"});

        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL),
                   {QStringLiteral("--erase-child"), QStringLiteral("e_pupil"), QStringLiteral("--yes")});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 2);
        tool.start(QStringLiteral(CHALKPAD_RECORDS_TOOL),
                   {QStringLiteral("--export-child"), QStringLiteral("e_other"), m_dir.filePath("server-out")});
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.exitCode(), 0);
        // The server's data lies in a server folder inside the one named, whereas exportChild on a
        // file record wrote straight into its folder.
        QFile answers(m_dir.filePath(QStringLiteral("server-out/server/answers.csv")));
        QVERIFY(answers.open(QIODevice::ReadOnly));
        // The header and the two answers of e_other, exported by the teacher's account.
        QCOMPARE(answers.readAll().count('\n'), 3);
    }

    // Answers before the first kept day go; the summaries are those of a
    // record that only ever had the answers that stay.
    void retention_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void retention()
    {
        QFETCH(bool, server);
        // The first three lie before 10 January. For 2 + 3 the full history is right, wrong,
        // right, right, and what stays is right, right, so both its totals and its last-answers
        // columns must be worked out again from the remaining rows.
        const QList<JudgedAnswer> all {
            answer(2, 3, true, QStringLiteral("2026-01-05T12:00:00.000Z")),
            answer(2, 3, false, QStringLiteral("2026-01-09T12:00:00.000Z")),
            answer(4, 5, true, QStringLiteral("2026-01-09T13:00:00.000Z")),
            answer(2, 3, true, QStringLiteral("2026-01-10T12:00:00.000Z")),
            answer(2, 3, true, QStringLiteral("2026-01-11T12:00:00.000Z")),
            answer(6, 1, false, QStringLiteral("2026-01-12T12:00:00.000Z")),
        };
        // Must match the purge date below: the answers from 10 January on.
        const QList<JudgedAnswer> kept = all.mid(3);
        Result<std::unique_ptr<RecordDatabase>> purged = freshRecord(server, all);
        Result<std::unique_ptr<RecordDatabase>> fresh = freshRecord(server, kept);
        QVERIFY2(purged.ok(), qPrintable(purged.ok() ? QString() : purged.message()));
        QVERIFY2(fresh.ok(), qPrintable(fresh.ok() ? QString() : fresh.message()));
        // The date is the first day kept, so the answer given on 10 January itself stays.
        Result<PurgeResult> done = purgeAnswers(**purged, QDate(2026, 1, 10));
        QVERIFY2(done.ok(), qPrintable(done.ok() ? QString() : done.message()));
        QCOMPARE(done->answers, 3);
        QCOMPARE(done->children, 1);
        QCOMPARE(rows((*purged)->connection(), QStringLiteral("SELECT at FROM answers ORDER BY id")),
                 QStringList({"2026-01-10T12:00:00.000Z", "2026-01-11T12:00:00.000Z", "2026-01-12T12:00:00.000Z"}));
        // The purged record must equal one that was given only the remaining answers. Both use the
        // same child name, which is all that identifies the child in this comparison.
        QCOMPARE(summaries((*purged)->connection()), summaries((*fresh)->connection()));
        // Purging again with the same date finds nothing more to remove.
        QCOMPARE(purgeAnswers(**purged, QDate(2026, 1, 10))->answers, 0);
        // Today counts as one of the kept days: three days up to 12 January are the 10th, 11th and
        // 12th.
        QCOMPARE(firstKeptDay(QDate(2026, 1, 12), 3), QDate(2026, 1, 10));
    }

    // The board's record writer deletes what is past the period once it has
    // opened the record, on its own thread.
    void retentionAtTheBoardsStart()
    {
        const QString path = m_dir.filePath(QStringLiteral("board/record.sqlite"));
        // Taken once, so the times stored and the time expected at the end come from the same
        // instant.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        {
            Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
            QVERIFY(db.ok());
            const RecordChild child = RecordChildren(**db).first(QStringLiteral("Child")).value();
            // One answer is ten days old and one a day old, on either side of the three-day period
            // set below.
            const qint64 session = RecordAnswers(**db).startSession(child.id, now.addDays(-10), QString()).value();
            QVERIFY(RecordAnswers(**db)
                        .add(session, child.id,
                             {answer(1, 1, true, recordTimeText(now.addDays(-10))),
                              answer(2, 2, true, recordTimeText(now.addDays(-1)))})
                        .ok());
        }
        RecordWriterSettings session {path, 0, QString()};
        // No wait before the record is opened, so the purge happens soon enough for the timeout.
        session.openDelayMs = 0;
        session.keepDays = 3;
        {
            LearningRecord record(session);
            // The deletion happens on the writer's thread, so the count is polled for up to five
            // seconds. The record object has to stay alive while this waits.
            QTRY_COMPARE_WITH_TIMEOUT(answerTimes(path).size(), 1, 5000);
        }
        // Read again after the writer is gone, to check that the recent answer is the one that
        // stayed.
        QCOMPARE(answerTimes(path), QStringList {recordTimeText(now.addDays(-1))});
    }

private:
    QStringList answerTimes(const QString &path)
    {
        Result<QList<JudgedAnswer>> read = readRecordAnswers(path, 1);
        QStringList times;
        // A failed read counts as no answers, so the polling caller just tries again. The
        // conditional yields a temporary list, which the range-based for keeps alive until the
        // loop ends.
        for (const JudgedAnswer &a : read.ok() ? *read : QList<JudgedAnswer>())
            times << recordTimeText(a.at);
        return times;
    }

    // The files in a folder of their own, or zipped; the path.
    QString writeRoster(const Files &files, bool zip)
    {
        // A new number for every roster keeps the files of an earlier one out of this folder,
        // which matters where a test leaves a file out. An empty return means that writing or
        // zipping failed.
        const QString folder = m_dir.filePath(QStringLiteral("roster%1").arg(++m_serial));
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            // Declared inside the loop, so each file is closed and its content written out before
            // zip or the importer reads it.
            QFile file(QDir(folder).filePath(it.key()));
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(it.value().toUtf8());
        }
        if (!zip)
            return folder;
        QProcess zipper;
        // Zip runs inside the folder and gets bare file names, so the entries are stored as
        // users.csv and not under a path. The archive itself is placed beside the folder and so
        // cannot contain itself.
        zipper.setWorkingDirectory(folder);
        zipper.start(QStringLiteral("zip"), QStringList {QStringLiteral("-q"), folder + QStringLiteral(".zip")}
                                                + QDir(folder).entryList(QDir::Files));
        if (!zipper.waitForFinished(20000) || zipper.exitCode() != 0)
            return QString();
        return folder + QStringLiteral(".zip");
    }

    QProcessEnvironment toolEnvironment(const QString &home, const QString &account = QString())
    {
        // The tool gets the caller's environment with its data and settings folders moved under
        // the test folder, so it never touches the user's own record. Calls with the same home
        // share a record.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(home + QStringLiteral("/data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(home + QStringLiteral("/config")));
        // The tests compare the tool's messages word for word, so the language is fixed.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        const QString etc = m_dir.filePath(home + QStringLiteral("/etc"));
        QDir().mkpath(etc);
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), etc);
        // Without an account the tool works on a file record. With one, a settings file in the
        // system-wide configuration folder names the server.
        if (!account.isEmpty()) {
            QFile conf(etc + QStringLiteral("/chalkpad.conf"));
            if (conf.open(QIODevice::WriteOnly))
                conf.write("[Records]\nServer=" + m_postgres.uri(account).section(u'&', 0, 0).toUtf8() + '\n');
            environment.insert(QStringLiteral("PGUSER"), account);
        }
        return environment;
    }

    // A record (a file, or a database of its own on the server) with the
    // answers, in one session of one child.
    Result<std::unique_ptr<RecordDatabase>> freshRecord(bool server, const QList<JudgedAnswer> &answers)
    {
        // Starts out as the server's failure, so asking for a server record when none could be set
        // up falls through both branches and returns that reason.
        Result<std::unique_ptr<RecordDatabase>> db = Failure {ErrorCode::Database, m_serverError};
        if (!server) {
            db = RecordDatabase::open(m_dir.filePath(QStringLiteral("keep%1/record.sqlite").arg(++m_serial)));
        } else if (m_serverError.isEmpty()) {
            // A database of its own keeps these summaries apart from the roster and erasure data.
            // The name goes unquoted into the statement, so it is kept to small letters and
            // digits.
            const QString name = QStringLiteral("keep%1").arg(++m_serial);
            if (const QString error = m_postgres.sql(QStringLiteral("postgres"), QStringLiteral("postgres"),
                                                     QStringLiteral("CREATE DATABASE ") + name);
                !error.isEmpty())
                return Failure {ErrorCode::Database, error};
            // Swaps the database name inside the address and relies on the address containing
            // ///chalkpad; otherwise the record would be opened in the shared database.
            const QString uri
                = m_postgres.uri(QStringLiteral("postgres")).replace(QLatin1String("///chalkpad"), "///" + name);
            if (Result<void> setUp = setupRecordServer(uri); !setUp)
                return setUp.failure();
            db = RecordDatabase::openServer(uri);
        }
        if (!db)
            return db;
        Result<RecordChild> child = RecordChildren(**db).add(QStringLiteral("kim"));
        if (!child)
            return child.failure();
        // The session starts at the time of the first answer, so the list must not be empty.
        Result<qint64> session = RecordAnswers(**db).startSession(child->id, answers.first().at, QString());
        if (!session)
            return session.failure();
        if (Result<void> added = RecordAnswers(**db).add(*session, child->id, answers); !added)
            return added.failure();
        return db;
    }

    // Holds every file the tests write and is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
    // Numbers roster folders, record files and databases alike. It is raised before each use and
    // never reset, so no name comes twice in a run.
    int m_serial = 0;
    PrivatePostgres m_postgres;
    // Empty while the server is usable; otherwise the reason it is not, which the server tests
    // show when they fail.
    QString m_serverError;
};

// Written out instead of using a Qt Test macro so that the time zone can be set before anything
// asks for the local time. With UTC, days in the summaries and the retention period begin at the
// same moment on every machine. Nothing here opens a window, so a QCoreApplication is enough.
int main(int argc, char *argv[])
{
    qputenv("TZ", "UTC");
    QCoreApplication app(argc, argv);
    TestChildData test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_childdata.moc"
