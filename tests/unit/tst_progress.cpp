// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' Progress page: each fact's state from its last answers, the
// problems' places in the grids (the record's trigger and the page agree),
// a cell's details, the days and the weeks, a record written before the
// summaries, the empty record, and the PDF read back with pdftotext.
#include <QTest>

#include "common/translations.h"
#include "parents/progresspage.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordschema.h"
#include "record/recordservice.h"
#include "report/progresssource.h"
#include "report/progresssummary.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Reads a time as the record writes it; the closing Z makes it UTC, whatever the zone of the
// machine.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// One answer in short form. The tests fill it by position, so the order of the fields matters, and
// the two with defaults stay last so that they can be left out. An empty operation stands for a
// board with none chosen.
struct Given {
    std::optional<Operation> operation;
    int top;
    int bottom;
    QString given;
    Verdict verdict;
    qint64 millis;
    QString when = QStringLiteral("2026-03-02T10:00:00.000Z");
    bool retry = false;
};

// A record at path with one child and these answers, oldest first.
RecordChild fill(RecordDatabase &db, const QString &name, const QList<Given> &answers)
{
    // Looked up before it is added, so a test may add the child itself or fill the same child
    // again without making a second one.
    Result<RecordChild> child = RecordChildren(db).find(name);
    if (!child)
        child = RecordChildren(db).add(name);
    // The session starts a day before the default time of an answer. Its id ties the answers below
    // to this child.
    const qint64 session
        = RecordAnswers(db).startSession(child->id, at(QStringLiteral("2026-03-01T08:00:00.000Z")), {}).value();
    QList<JudgedAnswer> judged;
    // Copied in list order, and that order counts: answers made from a script share one time, so
    // only their sequence tells "right then wrong" from "wrong then right".
    for (const Given &g : answers)
        judged.append({g.operation, g.top, g.bottom, g.given, g.verdict, g.millis, at(g.when), g.retry});
    // QVERIFY returns from the function it stands in without a value, which a helper with a result
    // cannot do, so a record that cannot be written ends the whole program.
    if (!RecordAnswers(db).add(session, child->id, judged))
        qFatal("cannot write the answers");
    return *child;
}

std::unique_ptr<RecordDatabase> openRecord(const QString &path)
{
    Result<std::unique_ptr<RecordDatabase>> db = RecordDatabase::open(path);
    if (!db)
        qFatal("%s", qPrintable(db.message()));
    // Hands the caller sole ownership. Most tests move it on into a RecordProgressSource, so
    // whatever is written through it has to be written before that.
    return std::move(*db);
}

// Answers to 7 x 8, each right or wrong with its time: "R1000 W500".
QList<Given> sevenEights(const QString &script)
{
    // Each step is a letter and a time in milliseconds: "W500" becomes a wrong answer after 500
    // ms. E is an empty Go! press, and a letter other than R or E counts as wrong. Only right
    // answers carry a text, "56"; the others leave it null.
    QList<Given> answers;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = step.front();
        const Verdict verdict = kind == u'R' ? Verdict::Correct : kind == u'E' ? Verdict::Empty : Verdict::Wrong;
        answers.append({Operation::Multiply, 7, 8, verdict == Verdict::Correct ? QStringLiteral("56") : QString(),
                        verdict, step.mid(1).toLongLong()});
    }
    return answers;
}

// Chooses the child once the page has read its children, and waits until
// the page shows them.
bool showChild(ProgressPage &page, const QString &name)
{
    // The spy has to exist before the child is chosen, or a signal sent during selectChild would
    // be missed and the wait below would run out.
    QSignalSpy shown(&page, &ProgressPage::childShown);
    QElapsedTimer clock;
    clock.start();
    // selectChild fails as long as the page has not read its children, so it is tried again for up
    // to ten seconds, with the event loop running in between.
    while (!page.selectChild(name)) {
        if (clock.elapsed() > 10000)
            return false;
        QTest::qWait(10);
    }
    // The service may hand a quick read back before the call returns.
    return !shown.isEmpty() || shown.wait(10000);
}

QString pdfText(const QString &file)
{
    // The "-" sends the text to standard output. When the tool cannot be started, fails or takes
    // over 30 seconds, its error comes back as the text, so a test that prints the text on failure
    // shows the reason.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Dates and numbers as a test in UTC and US English expects them, until
// the guard goes.
auto inUtcAndEnglish()
{
    // Times are shown by the zone and the default locale, both of which belong to the whole
    // process. The caller has to keep the returned guard in a variable: a guard that is dropped
    // undoes the settings at once.
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return qScopeGuard([] {
        qunsetenv("TZ");
        QLocale::setDefault(QLocale::system());
    });
}

} // namespace

// The tests share one temporary folder, and each one builds its own record there. What a record
// should say is then asked of the source, the grid models, the page, the PDF or the command line
// program.
class TestProgress : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counted up for each path, so records never share a file, not even those of two data rows of
    // one test: record-1.sqlite, record-2.sqlite and so on.
    int m_files = 0;
    QString freshPath() { return m_dir.filePath(QStringLiteral("record-%1.sqlite").arg(++m_files)); }

private slots:
    // The edges of "two of the last three" and of the quick time, through
    // the record's own bookkeeping of the last three answers.
    void factStates_data()
    {
        // Each row is a script for 7 x 8 with the state expected at a quick limit of 3 s and at
        // one of 6 s. Two right among the last three make a fact known; with fewer, a wrong last
        // answer gives MissedRecently and a right one Learning.
        QTest::addColumn<QString>("answers");
        QTest::addColumn<FactMastery>("within3s");
        QTest::addColumn<FactMastery>("within6s");
        const auto row = [](const char *name, const char *answers, FactMastery three, FactMastery six) {
            QTest::newRow(name) << QString::fromLatin1(answers) << three << six;
        };
        row("never asked", "", FactMastery::NeverAsked, FactMastery::NeverAsked);
        row("one wrong", "W900", FactMastery::MissedRecently, FactMastery::MissedRecently);
        row("one right is not known", "R900", FactMastery::Learning, FactMastery::Learning);
        row("right then wrong", "R900 W900", FactMastery::MissedRecently, FactMastery::MissedRecently);
        row("wrong then right", "W900 R900", FactMastery::Learning, FactMastery::Learning);
        // The limit itself is still quick: 3000 ms passes at 3 s, while the 3001 ms of the next
        // row does not.
        row("two right at 3 s exactly", "R3000 R3000", FactMastery::KnownQuick, FactMastery::KnownQuick);
        row("one of two right just over 3 s", "R3000 R3001", FactMastery::Known, FactMastery::KnownQuick);
        row("two right just over 6 s", "R6001 R6001", FactMastery::Known, FactMastery::Known);
        row("right right wrong", "R900 R900 W900", FactMastery::KnownQuick, FactMastery::KnownQuick);
        row("right wrong right", "R900 W900 R900", FactMastery::KnownQuick, FactMastery::KnownQuick);
        // The last three are wrong, right, wrong: one right, so the fact is not known. Counting
        // all four answers would give two.
        row("an old right drops out", "R900 W900 R900 W900", FactMastery::MissedRecently, FactMastery::MissedRecently);
        row("two wrong then right", "R900 R900 W900 W900 R900", FactMastery::Learning, FactMastery::Learning);
        // The wrong answer's 100 ms must not help. Of the two right ones, 100 and 4000 ms, one is
        // within 3 s and both are within 6 s.
        row("quick only among the right ones", "W100 R100 R4000", FactMastery::Known, FactMastery::KnownQuick);
        row("the slow old answer is out", "R9000 R900 R900 R900", FactMastery::KnownQuick, FactMastery::KnownQuick);
        row("two quick of three right", "R900 R5000 R900", FactMastery::KnownQuick, FactMastery::KnownQuick);
        // If the empty presses counted, the last three would be one right and two empty, and the
        // fact would not be known.
        row("empty Go! presses do not count", "R900 R900 E0 E0", FactMastery::KnownQuick, FactMastery::KnownQuick);
    }
    void factStates()
    {
        QFETCH(QString, answers);
        QFETCH(FactMastery, within3s);
        QFETCH(FactMastery, within6s);
        auto db = openRecord(freshPath());
        const RecordChild child = fill(*db, QStringLiteral("Ann"), sevenEights(answers));
        // The source takes over the open record, so the answers have to be in it by now.
        RecordProgressSource source(std::move(db));
        FactGridModel grid(Operation::Multiply);
        grid.setFacts(source.facts(child.id).value(), 10);
        QCOMPARE(grid.state(7, 8), within3s);
        // Only the limit changes here. The grid must work out the state again from the facts it
        // already holds, without a new setFacts.
        grid.setQuickMillis(youngChildQuickMillis);
        QCOMPARE(grid.state(7, 8), within6s);
        // 8 x 7 is a fact of its own; answers to 7 x 8 must not colour its cell.
        QCOMPARE(grid.state(8, 7), FactMastery::NeverAsked);
    }

    // Where a problem on the board lands: the record's trigger and the
    // page's own reading agree, and a cell's details find its answers.
    void problemsLandInTheirCells_data()
    {
        // The operation travels as a number because a row also needs "none", which the enumeration
        // does not offer; the test turns -1 back into an empty optional.
        QTest::addColumn<int>("operation"); // -1: none chosen
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("row"); // -1: in no grid
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char *name, int op, int top, int bottom, int r, int c, const char *problem) {
            QTest::newRow(name) << op << top << bottom << r << c << QString::fromUtf8(problem);
        };
        row("3 + 4", int(Operation::Add), 3, 4, 3, 4, "3 + 4");
        // A subtraction sits at the number taken away and the difference: 7 - 3 = 4 goes to row 3,
        // column 4, the cell where 3 + 4 stands in the addition grid.
        row("7 - 3 where 3 + 4 is", int(Operation::Subtract), 7, 3, 3, 4, "7 − 3");
        row("7 - 4 where 4 + 3 is", int(Operation::Subtract), 7, 4, 4, 3, "7 − 4");
        row("18 - 9", int(Operation::Subtract), 18, 9, 9, 9, "18 − 9");
        row("5 - 0", int(Operation::Subtract), 5, 0, 0, 5, "5 − 0");
        row("7 x 8", int(Operation::Multiply), 7, 8, 7, 8, "7 × 8");
        // A division sits at divisor and quotient: 56 / 8 = 7 goes to row 8, column 7.
        row("56 / 8 where 8 x 7 is", int(Operation::Divide), 56, 8, 8, 7, "56 ÷ 8");
        row("0 / 3", int(Operation::Divide), 0, 3, 3, 0, "0 ÷ 3");
        row("12 x 12", int(Operation::Multiply), 12, 12, 12, 12, "12 × 12");
        // Signs do not make a new fact. The expected text is the plain problem, since that is what
        // the cell stands for.
        row("-7 x 8 is 7 x 8", int(Operation::Multiply), -7, 8, 7, 8, "7 × 8");
        row("-56 / -8 is 56 / 8", int(Operation::Divide), -56, -8, 8, 7, "56 ÷ 8");
        row("signed subtraction -1 - 3 is 5 - 3", int(Operation::Subtract), -1, 3, 3, 2, "5 − 3");
        // Rows with -1 must leave no fact at all: 7 / 2 has no whole quotient, a division by 0 has
        // no result, and 13 lies past the last row.
        row("uneven division", int(Operation::Divide), 7, 2, -1, -1, "");
        row("division by 0", int(Operation::Divide), 5, 0, -1, -1, "");
        row("13 + 1 beyond the grids", int(Operation::Add), 13, 1, -1, -1, "");
        row("no operation chosen", -1, 99, 99, -1, -1, "");
    }
    void problemsLandInTheirCells()
    {
        QFETCH(int, operation);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, problem);
        const std::optional<Operation> op
            = operation < 0 ? std::nullopt : std::optional<Operation>(Operation(operation));
        auto db = openRecord(freshPath());
        // A single wrong answer is enough: it creates the summary if the problem belongs to a
        // fact, and it can be found again in the details.
        const RecordChild child
            = fill(*db, QStringLiteral("Ann"), {{op, top, bottom, QStringLiteral("1"), Verdict::Wrong, 700}});
        RecordProgressSource source(std::move(db));
        // These facts were put together by the record as the answer was stored, while
        // factOfProblem below works on the two numbers alone. The two are independent, so a change
        // to one of them shows up here.
        const QList<FactSummary> facts = source.facts(child.id).value();
        const std::optional<Fact> fact = op ? factOfProblem(*op, top, bottom) : std::nullopt;
        // Both readings have to turn the problem down. If only one did, answers would be counted
        // for a cell that the page cannot name.
        if (row < 0) {
            QVERIFY(facts.isEmpty());
            QVERIFY(!fact);
            return;
        }
        QCOMPARE(facts.size(), 1);
        QVERIFY(fact);
        QVERIFY(facts.constFirst().fact == *fact);
        const FactCell cell = cellOfFact(*fact);
        QCOMPARE(cell.row, row);
        QCOMPARE(cell.column, column);
        // The way back from the cell to the fact has to be the exact inverse, because a cell that
        // is looked at asks for its details by fact.
        QVERIFY(factOfCell(*op, row, column) == *fact);
        QCOMPARE(factProblemText(*fact), problem);
        // The details are asked for by the plain fact, although the stored problem may carry
        // signs: for -7 x 8 the lookup for 7 x 8 must still find the answer.
        const FactDetails details = source.factDetails(child.id, *fact).value();
        QCOMPARE(details.asked, 1);
        QCOMPARE(details.wrongAnswers, (QList<std::pair<QString, int>> {{QStringLiteral("1"), 1}}));
    }

    // A cell's details: the counts (the state's from the first tries, the
    // retries apart), the wrong answers most frequent first, the median of
    // the right answers' times, and nothing of other facts.
    void detailsOfAFact()
    {
        auto db = openRecord(freshPath());
        // Six answers count for 7 x 8, with or without a sign; the empty press, 8 x 7 and 7 + 8
        // must stay out. The right ones took 4000, 1000 and 2000 ms, so the median is 2000.
        QList<Given> answers {{Operation::Multiply, 7, 8, QStringLiteral("54"), Verdict::Wrong, 100},
                              {Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 4000},
                              {Operation::Multiply, 7, 8, QStringLiteral("48"), Verdict::Wrong, 100},
                              {Operation::Multiply, -7, 8, QStringLiteral("54"), Verdict::Wrong, 100},
                              {Operation::Multiply, -7, 8, QStringLiteral("-56"), Verdict::Correct, 1000},
                              {Operation::Multiply, 7, 8, QString(), Verdict::Empty, 50},
                              {Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 2000},
                              {Operation::Multiply, 8, 7, QStringLiteral("1"), Verdict::Wrong, 100},
                              {Operation::Add, 7, 8, QStringLiteral("2"), Verdict::Wrong, 100}};
        // The right answers that directly follow a wrong one are retries. That leaves four first
        // tries, wrong, wrong, wrong and right, and two answers told apart from them.
        answers[1].retry = true;
        answers[4].retry = true;
        const RecordChild child = fill(*db, QStringLiteral("Ann"), answers);
        RecordProgressSource source(std::move(db));
        const FactDetails details = source.factDetails(child.id, {Operation::Multiply, 7, 8}).value();
        QCOMPARE(details.asked, 6);
        QCOMPARE(details.right, 3);
        // "54" was given once to 7 x 8 and once to -7 x 8, and the two count together; it
        // therefore comes before "48".
        QCOMPARE(details.wrongAnswers,
                 (QList<std::pair<QString, int>> {{QStringLiteral("54"), 2}, {QStringLiteral("48"), 1}}));
        QCOMPARE(details.medianMillis, std::optional<qint64>(2000));
        FactGridModel grid(Operation::Multiply);
        grid.setFacts(source.facts(child.id).value(), 10);
        grid.setDetails({Operation::Multiply, 7, 8}, source.factDetails(child.id, {Operation::Multiply, 7, 8}));
        const QString text = grid.details(7, 8);
        // The last three first tries are wrong, wrong, right, hence "learning". With the retries
        // counted in, the fact would have three right answers and a different state.
        QVERIFY2(text.contains(QStringLiteral("54 (2×)")) && text.contains(QStringLiteral("2.0 s"))
                     && text.contains(QStringLiteral("learning; first tries: 4, right: 1, wrong: 3; then 2 more"
                                                     " answer(s) after a wrong one")),
                 qPrintable(text));
    }

    // A cell's details come from the record once the cell is pointed at or
    // moved to, never from data(): painting and a screen reader read every
    // role and ask nothing; the tooltip, the accessible description and the
    // line under the grid show the details when they arrive; a cell looked
    // at again, or a cell of a fact never asked, asks nothing more.
    void cellDetailsArriveWhenLookedAt()
    {
        // The block closes the test's own connection before the service opens the same file.
        const QString path = freshPath();
        {
            auto db = openRecord(path);
            fill(*db, QStringLiteral("Ann"),
                 {{Operation::Multiply, 7, 8, QStringLiteral("54"), Verdict::Wrong, 100},
                  {Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 2000},
                  {Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 2000}});
        }
        auto service = RecordService::forFile(path);
        ProgressPage page(*service);
        page.resize(900, 760);
        // The window has to be on the screen, or the mouse move further down would not reach the
        // grid.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        FactGridModel *model = page.grid(Operation::Multiply);
        auto *view = page.findChild<QTableView *>(QStringLiteral("grid%1").arg(int(Operation::Multiply)));
        auto *line = page.findChild<QLabel *>(QStringLiteral("lblDetails"));
        QVERIFY(view && line);
        // Counts the requests the grid makes; nearly every step below is judged by this number.
        QSignalSpy wanted(model, &FactGridModel::detailsWanted);
        const QModelIndex cell = model->index(7, 8);
        // Reads the roles that painting, a tooltip and a screen reader use. The results are
        // dropped; what matters is that none of these reads sends a request.
        for (int role : {int(Qt::ToolTipRole), int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole),
                         int(FactGridModel::StateRole), int(Qt::DisplayRole)})
            model->data(cell, role);
        QCOMPARE(wanted.count(), 0);
        QVERIFY(!model->hasDetails(7, 8));
        QVERIFY(model->data(cell, Qt::AccessibleDescriptionRole).toString().isEmpty());
        // Before the details arrive the tooltip already has the counts, which come with the facts,
        // but not the wrong answers given.
        const QString before = model->data(cell, Qt::ToolTipRole).toString();
        QVERIFY2(before.contains(QStringLiteral("first tries: 3, right: 2")) && !before.contains(QStringLiteral("54")),
                 qPrintable(before));

        // The pointer goes to the middle of the cell. The request and its reply both come through
        // the event loop, so the next two checks are tried until they hold.
        QTest::mouseMove(view->viewport(), view->visualRect(cell).center());
        QTRY_COMPARE(wanted.count(), 1);
        QTRY_VERIFY(model->hasDetails(7, 8));
        const QString after = model->data(cell, Qt::ToolTipRole).toString();
        QVERIFY2(after.contains(QStringLiteral("(answered 54)")) && after.contains(QStringLiteral("2.0 s")),
                 qPrintable(after));
        // The accessible description, the tooltip and the line under the grid must carry the same
        // text.
        QCOMPARE(model->data(cell, Qt::AccessibleDescriptionRole).toString(), after);
        QCOMPARE(line->text(), after);

        // Never asked, then the same cell again by the keyboard: nothing to ask.
        view->setCurrentIndex(model->index(1, 1));
        // 1 x 1 was never asked, so there is nothing to fetch and the line can say so straight
        // away.
        QVERIFY2(line->text().contains(QStringLiteral("never asked")), qPrintable(line->text()));
        view->setCurrentIndex(cell);
        QCOMPARE(line->text(), after);
        // Gives a request that is sent late time to show up; without the pause the count could be
        // read too early and pass by mistake.
        QTest::qWait(50);
        QCOMPARE(wanted.count(), 1);

        // Read again, the grid keeps none of the details from before.
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        // Showing the child again reads the facts anew. Details kept from the earlier reading
        // could then disagree with the new counts, so they have to go.
        QVERIFY(!model->hasDetails(7, 8));
    }

    // Days in local time with their answers, and the weeks with the facts
    // known at their end, an empty week between included.
    void daysAndWeeks()
    {
        // Answers are sorted into days by local time. In UTC the answer of 23:59:59 on 2 March
        // stays on that day; in a zone further east it would fall on the 3rd.
        qputenv("TZ", "UTC");
        auto db = openRecord(freshPath());
        QList<Given> answers;
        // Monday 2 March: 3 x 4 known (two right), 2 x 2 missed.
        answers << Given {Operation::Multiply,
                          3,
                          4,
                          QStringLiteral("12"),
                          Verdict::Correct,
                          1000,
                          QStringLiteral("2026-03-02T10:00:00.000Z")}
                << Given {Operation::Multiply,
                          3,
                          4,
                          QStringLiteral("12"),
                          Verdict::Correct,
                          3000,
                          QStringLiteral("2026-03-02T10:00:05.000Z")}
                << Given {Operation::Multiply,
                          2,
                          2,
                          QStringLiteral("5"),
                          Verdict::Wrong,
                          2000,
                          QStringLiteral("2026-03-02T23:59:59.000Z")};
        // Tuesday 17 March, two weeks on: 3 x 4 forgotten, 2 x 2 and 5 x 5 known.
        for (const char *when : {"2026-03-17T08:00:00.000Z", "2026-03-17T08:00:01.000Z"}) {
            // The loop gives each of the three facts two answers. 3 x 4 ends with right, wrong,
            // wrong and is lost, 2 x 2 with wrong, right, right and is known, and 5 x 5 with two
            // right and is known.
            answers << Given {Operation::Multiply, 3, 4, QStringLiteral("7"), Verdict::Wrong, 500, QLatin1String(when)}
                    << Given {Operation::Multiply, 2, 2, QStringLiteral("4"), Verdict::Correct, 500,
                              QLatin1String(when)}
                    << Given {Operation::Multiply, 5, 5, QStringLiteral("25"), Verdict::Correct, 500,
                              QLatin1String(when)};
        }
        const RecordChild child = fill(*db, QStringLiteral("Ann"), answers);
        RecordProgressSource source(std::move(db));
        const QList<DaySummary> days = source.days(child.id).value();
        // Days without an answer are not listed, so two weeks apart still make two entries.
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].day, QDate(2026, 3, 2));
        QCOMPARE(days[0].answers, 3);
        QCOMPARE(days[0].right, 2);
        QCOMPARE(days[1].day, QDate(2026, 3, 17));
        const DayDetails first = source.dayDetails(child.id, QDate(2026, 3, 2)).value();
        QCOMPARE(first.answers, 3);
        QCOMPARE(first.right, 2);
        QCOMPARE(first.medianMillis, std::optional<qint64>(2000));
        // A day on which nothing was answered is no error; it comes back with a count of 0.
        QCOMPARE(source.dayDetails(child.id, QDate(2026, 3, 3)).value().answers, 0);
        const QList<WeekPoint> weeks = weeklyProgress(days);
        // The weeks begin on the Mondays 2, 9 and 16 March, and 17 March belongs to the last of
        // them.
        QCOMPARE(weeks.size(), 3);
        QCOMPARE(weeks[0].monday, QDate(2026, 3, 2));
        QCOMPARE(weeks[0].answers, 3);
        QCOMPARE(weeks[0].known, 1);
        QCOMPARE(weeks[1].answers, 0);
        // The empty week carries over the number known at the end of the week before.
        QCOMPARE(weeks[1].known, 1);
        QCOMPARE(weeks[2].monday, QDate(2026, 3, 16));
        // One known, minus 3 x 4, plus 2 x 2 and 5 x 5, makes 2.
        QCOMPARE(weeks[2].known, 2);
        qunsetenv("TZ");
    }

    // The curve's weeks from the days: a pause up to a year shows as empty
    // weeks, a longer one is left out, and only the latest weeks are kept,
    // with the facts known counted from the first day.
    void weeksOfTheCurve_data()
    {
        // Days as "day answers knownChange"; weeks as "monday answers known".
        QTest::addColumn<QStringList>("days");
        // The count is that of the weeks expected, while first and last give the two ends of the
        // curve in the form Monday, answers, known.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Wednesday 4 March counts for the week of the 2nd and 18 March for that of the 16th; with
        // the empty week between them that makes three. The changes 1 and 1 add up to 2 known.
        QTest::newRow("an empty week between")
            << QStringList {QStringLiteral("2026-03-04 2 1"), QStringLiteral("2026-03-18 1 1")} << 3
            << QStringLiteral("2026-03-02 2 1") << QStringLiteral("2026-03-16 1 2");
        // From 2 March 2026 to 8 March 2027 is 371 days, 53 weeks, so 52 empty weeks lie between:
        // the longest pause that is still drawn.
        QTest::newRow("a pause of a year is drawn")
            << QStringList {QStringLiteral("2026-03-02 1 1"), QStringLiteral("2027-03-08 1 1")} << 2 + longestPauseShown
            << QStringLiteral("2026-03-02 1 1") << QStringLiteral("2027-03-08 1 2");
        // One week more and 53 empty weeks would lie between. None of them is drawn, but the count
        // of facts known still goes on from 1 to 2.
        QTest::newRow("a longer pause is left out")
            << QStringList {QStringLiteral("2026-03-02 1 1"), QStringLiteral("2027-03-15 1 1")} << 2
            << QStringLiteral("2026-03-02 1 1") << QStringLiteral("2027-03-15 1 2");
        // Ten weeks more than are kept, each with one answer and one more fact known.
        QStringList weekly;
        for (int i = 0; i < mostWeeksShown + 10; ++i)
            weekly << QDate(2020, 1, 6).addDays(7 * i).toString(Qt::ISODate) + QStringLiteral(" 1 1");
        // The first ten weeks fall off, so the curve begins 70 days in. That week already shows 11
        // known, because the dropped weeks still count. For the last week, chopped(2) takes off
        // the change " 1" and the total number of weeks takes its place.
        QTest::newRow("the latest weeks")
            << weekly << mostWeeksShown << QDate(2020, 1, 6).addDays(70).toString(Qt::ISODate) + QStringLiteral(" 1 11")
            << weekly.constLast().chopped(2) + QStringLiteral(" %1").arg(weekly.size());
    }

    // Works on hand-made days alone, without a record, so long spans cost nothing to set up.
    void weeksOfTheCurve()
    {
        QFETCH(QStringList, days);
        QFETCH(int, count);
        QList<DaySummary> summaries;
        for (const QString &day : days) {
            const QStringList parts = day.split(u' ');
            // The four values are the day, its answers, its right answers and the change in facts
            // known; the right ones are left at 0, as the checks do not look at them.
            summaries.append({QDate::fromString(parts[0], Qt::ISODate), parts[1].toInt(), 0, parts[2].toInt()});
        }
        const QList<WeekPoint> weeks = weeklyProgress(summaries);
        const auto text = [](const WeekPoint &w) {
            return QStringLiteral("%1 %2 %3").arg(w.monday.toString(Qt::ISODate)).arg(w.answers).arg(w.known);
        };
        QCOMPARE(weeks.size(), count);
        // QTEST compares with the column of that name in the current row.
        QTEST(text(weeks.constFirst()), "first");
        QTEST(text(weeks.constLast()), "last");
    }

    // An answer dated far ahead (a wrong clock, stored before the writer
    // refused such times) adds one week to the curve, not one per week
    // between, on the page and in the PDF; weeks with the same short date
    // four centuries apart keep a label each.
    void answerFarAhead_data()
    {
        // The second date is exactly 400 years on. The calendar repeats after that time, so 2
        // March 2426 is a Monday too, and with a two-digit year its short date reads like that of
        // 2026.
        QTest::addColumn<QString>("later");
        QTest::addColumn<QDate>("lastMonday");
        QTest::newRow("the last day there is") << QStringLiteral("9999-12-31T23:59:59.999Z") << QDate(9999, 12, 27);
        QTest::newRow("four centuries on") << QStringLiteral("2426-03-02T10:00:00.000Z") << QDate(2426, 3, 2);
    }

    // The same record is followed through the weeks worked out, the chart on the page and the
    // printed report.
    void answerFarAhead()
    {
        QFETCH(QString, later);
        const auto restore = inUtcAndEnglish();
        const QString path = freshPath();
        auto db = openRecord(path);
        const RecordChild child = fill(*db, QStringLiteral("Ann"),
                                       {{Operation::Add, 3, 4, QStringLiteral("7"), Verdict::Correct, 1000,
                                         QStringLiteral("2026-03-02T10:00:00.000Z")}});
        // Straight into the table, as an older program wrote it.
        QSqlQuery query(db->connection());
        // Copies the one answer there is and changes only its time. The usual way through
        // RecordAnswers is left out on purpose, since it refuses such a time.
        query.prepare(QStringLiteral("INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict,"
                                     " millis) SELECT session, child, ?, operation, top, bottom, given, verdict, millis"
                                     " FROM answers"));
        query.addBindValue(later);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        // Ends the statement before the connection is moved into the source.
        query.finish();
        auto source = std::make_shared<RecordProgressSource>(std::move(db));
        const QList<WeekPoint> weeks = weeklyProgress(source->days(child.id).value());
        // Between the two dates 400 years apart lie more than 20,000 weeks; filling them in would
        // show up here as a huge count.
        QCOMPARE(weeks.size(), 2);
        QTEST(weeks.constLast().monday, "lastMonday");

        auto service = RecordService::forFile(path);
        ProgressPage page(*service);
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        // This tab is built when it is first shown, so the chart cannot be found before the
        // switch.
        page.findChild<QTabWidget *>()->setCurrentIndex(2); // Over Time
        const auto *view = page.findChild<QChartView *>(QStringLiteral("chartWeeks"));
        QVERIFY(view);
        const QList<QAbstractAxis *> axes = view->chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        // A category axis keeps each label once. If both weeks were labelled with the same short
        // date, it would count 1 instead of 2.
        QCOMPARE(static_cast<QBarCategoryAxis *>(axes.constFirst())->count(), 2);

        const QString file = m_dir.filePath(QStringLiteral("ahead.pdf"));
        // Writing the report has to end as well, and the child's name in the text shows that the
        // file is readable.
        QVERIFY(writeProgressPdf(source->queries(), {child}, defaultQuickMillis, file).ok());
        QVERIFY(pdfText(file).contains(QStringLiteral("Ann")));
    }

    // The Over Time tab is made when first shown: the weeks and the curve
    // that came before are in it then, and another child's follow while it
    // is shown.
    void overTimeShowsWhatCameBefore()
    {
        // The expected rows are written in the default locale, as are the page's, so it must stay
        // the same for the whole test.
        const auto restore = inUtcAndEnglish();
        const QString path = freshPath();
        auto db = openRecord(path);
        // Two answers in the first week, none in the second and one in the third. 3 x 4 becomes
        // known with its second right answer on 17 March.
        const RecordChild ann = fill(*db, QStringLiteral("Ann"),
                                     {{Operation::Add, 3, 4, QStringLiteral("7"), Verdict::Correct, 1000,
                                       QStringLiteral("2026-03-02T10:00:00.000Z")},
                                      {Operation::Multiply, 3, 4, QStringLiteral("12"), Verdict::Correct, 1000,
                                       QStringLiteral("2026-03-03T10:00:00.000Z")},
                                      {Operation::Multiply, 3, 4, QStringLiteral("12"), Verdict::Correct, 1000,
                                       QStringLiteral("2026-03-17T10:00:00.000Z")}});
        const RecordChild ben = fill(*db, QStringLiteral("Ben"),
                                     {{Operation::Add, 1, 1, QStringLiteral("2"), Verdict::Correct, 1000,
                                       QStringLiteral("2026-03-02T10:00:00.000Z")}});
        RecordProgressSource source(std::move(db));
        // Works out the expected rows from the record, in the same three columns as the table on
        // the page, so that both can be compared as text.
        const auto weeksOf = [&source](const RecordChild &child) {
            QStringList rows;
            for (const WeekPoint &week : weeklyProgress(source.days(child.id).value()))
                rows << QStringLiteral("%1 %2 %3")
                            .arg(QLocale().toString(week.monday, QLocale::ShortFormat))
                            .arg(week.answers)
                            .arg(week.known);
            return rows;
        };
        QCOMPARE(weeksOf(ann).size(), 3);

        auto service = RecordService::forFile(path);
        ProgressPage page(*service);
        page.resize(900, 700);
        page.show();
        // Set up before the child is chosen, for the curve may arrive together with the rest. It
        // is waited for separately, because childShown does not promise that the curve is there.
        QSignalSpy curve(&page, &ProgressPage::curveShown);
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        QVERIFY(!curve.isEmpty() || curve.wait(10000));
        // Without a table this gives no rows, so a missing tab shows up as a failed comparison
        // instead of a crash.
        const auto shownWeeks = [&page] {
            const auto *table = page.findChild<QTableWidget *>(QStringLiteral("tblWeeks"));
            QStringList rows;
            for (int row = 0; table && row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + u' ' + table->item(row, 1)->text() + u' '
                            + table->item(row, 2)->text();
            return rows;
        };
        const auto chartOf = [&page]() -> QChart * {
            const auto *view = page.findChild<QChartView *>(QStringLiteral("chartWeeks"));
            return view ? view->chart() : nullptr;
        };
        // Both signals have already come by the time the tab is first opened, so it has to be
        // filled from what the page has kept.
        page.findChild<QTabWidget *>()->setCurrentIndex(2); // Over Time
        QChart *chart = chartOf();
        QVERIFY(chart);
        QCOMPARE(shownWeeks(), weeksOf(ann));
        // The bars, and a line for each operation practised.
        QCOMPARE(chart->series().size(), 3);
        QCOMPARE(static_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).constFirst())->count(), 3);

        // Emptied so that the wait below is for the second child's curve and is not met by the
        // first one's.
        curve.clear();
        QVERIFY(showChild(page, QStringLiteral("Ben")));
        QVERIFY(!curve.isEmpty() || curve.wait(10000));
        // The chart must be refilled, not replaced: the pointer taken before is used again in the
        // checks that follow.
        QCOMPARE(chartOf(), chart);
        QCOMPARE(shownWeeks(), weeksOf(ben));
        QCOMPARE(chart->series().size(), 2);
        QCOMPARE(static_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).constFirst())->count(), 1);
    }

    // A record kept before the summaries existed gets them as if every
    // answer had come after, the retry after the wrong answer told from
    // the order of the answers.
    void recordFromBeforeTheSummaries()
    {
        QList<Given> answers = sevenEights(QStringLiteral("R900 W900 R5000 R900"))
                               + QList<Given> {{Operation::Subtract, 7, 3, QStringLiteral("4"), Verdict::Correct, 800,
                                                QStringLiteral("2026-03-05T10:00:00.000Z")}};
        // The right answer after the wrong one is the retry. The old table has no column for that,
        // so this flag reaches only the record used for comparison.
        answers[2].retry = true;
        // First comes a record written in today's way. What it says is the measure for the one
        // brought up to date further down.
        const QString now = freshPath();
        auto current = openRecord(now);
        fill(*current, QStringLiteral("Ann"), answers);
        RecordProgressSource expected(std::move(current));

        const QString old = freshPath();
        {
            // A connection under its own name, so that the old layout can be written by hand
            // without RecordDatabase, which would bring it up to date on opening.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(old);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (const QString &statement : recordSchemaStep(1))
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            // Marks the file as being at the first step, so that opening it later runs the steps
            // after that one.
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 1")));
            QVERIFY(
                query.exec(QStringLiteral("INSERT INTO children VALUES (1, 'Ann', 1, '2026-01-01T00:00:00.000Z')")));
            QVERIFY(
                query.exec(QStringLiteral("INSERT INTO sessions VALUES (1, 1, '2026-03-01T08:00:00.000Z', NULL, '')")));
            // The ids are given out in the order of the answers; that order is what the retry has
            // to be recognised by.
            int id = 0;
            for (const Given &g : answers) {
                query.prepare(QStringLiteral("INSERT INTO answers VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?)"));
                // Bound in the order of the columns. A null text would be stored as NULL, so it is
                // turned into an empty string, as in the answer marked wrong.
                for (const QVariant &value :
                     {QVariant(++id), QVariant(g.when), QVariant(operationText(g.operation)), QVariant(g.top),
                      QVariant(g.bottom), QVariant(g.given.isNull() ? QStringLiteral("") : g.given),
                      QVariant(verdictText(g.verdict)), QVariant(g.millis)})
                    query.addBindValue(value);
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
            // The statement and the connection have to be finished with, and their objects gone at
            // the end of the block, before removeDatabase may drop the name.
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));
        // Opening brings the old file up to date; from here on it is read like a new one.
        RecordProgressSource migrated(openRecord(old));
        const qint64 ann = migrated.children().value().constFirst().id;
        const qint64 expectedAnn = expected.children().value().constFirst().id;
        // Writes each fact as one line, such as "multiply 7 8: 2/3 R900 W900 R900": right of
        // asked, then the last answers with their times. The lines are sorted because the order in
        // which the facts come does not matter.
        const auto describe = [](const QList<FactSummary> &facts) {
            QStringList lines;
            for (const FactSummary &f : facts) {
                QString line = QStringLiteral("%1 %2 %3: %4/%5")
                                   .arg(operationText(f.fact.operation))
                                   .arg(f.fact.first)
                                   .arg(f.fact.second)
                                   .arg(f.right)
                                   .arg(f.asked);
                for (const RecentAnswer &r : f.recent)
                    line += QStringLiteral(" %1%2").arg(QChar(r.right ? u'R' : u'W')).arg(r.millis);
                lines << line;
            }
            lines.sort();
            return lines;
        };
        QCOMPARE(describe(migrated.facts(ann).value()), describe(expected.facts(expectedAnn).value()));
        // The retry of 5000 ms is left out: three asked, two of them right. Were it counted, the
        // line would read 3/4 and end with W900 R5000 R900. 7 - 3 appears as 4 and 3, the
        // difference first.
        QCOMPARE(describe(migrated.facts(ann).value()),
                 (QStringList {QStringLiteral("multiply 7 8: 2/3 R900 W900 R900"),
                               QStringLiteral("subtract 4 3: 1/1 R800")}));
        QCOMPARE(migrated.days(ann).value().size(), expected.days(expectedAnn).value().size());
        // Both days fall in the week of 2 March. 7 x 8 has two right of three and is known; 7 - 3
        // was right just once.
        QCOMPARE(weeklyProgress(migrated.days(ann).value()).constLast().known, 1);
    }

    // A child without answers gets a sentence, not empty grids; one with
    // answers gets the grids of the operations practised.
    void emptyRecordSaysSo()
    {
        const QString path = freshPath();
        {
            auto db = openRecord(path);
            // One child is added without an answer and the other with two right ones, so both
            // faces of the page come from the same record.
            RecordChildren(*db).add(QStringLiteral("Ann")).value();
            fill(*db, QStringLiteral("Ben"), sevenEights(QStringLiteral("R900 R900")));
        }
        auto service = RecordService::forFile(path);
        ProgressPage page(*service);
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        QVERIFY(page.isEmptyShown());
        QVERIFY2(page.emptyText().contains(QStringLiteral("Ann has not answered")), qPrintable(page.emptyText()));
        QVERIFY(showChild(page, QStringLiteral("Ben")));
        QVERIFY(!page.isEmptyShown());
        QCOMPARE(page.grid(Operation::Multiply)->state(7, 8), FactMastery::KnownQuick);
        // Ten rows, 0 to 9, although the largest number asked is 8: the grids do not shrink below
        // that.
        QCOMPARE(page.grid(Operation::Multiply)->rowCount(), 10);
        QVERIFY(page.problem().isEmpty());
    }

    // The line above the grids: the facts learnt this week (known still),
    // the days practised against three, what was still known a week after
    // it was learnt, and the child's own quick time with the typing in it;
    // the same in the PDF. A child of whom the practice keeps nothing has
    // no such line.
    void practiceLineSaysWhatSticks()
    {
        const QString path = freshPath();
        auto db = openRecord(path);
        // The line speaks of this week, counted from the present day, so the times here are set
        // relative to now instead of being fixed dates.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const qint64 ann = RecordChildren(*db).add(QStringLiteral("Ann"))->id;
        RecordChildren(*db).add(QStringLiteral("Ben")).value();
        const qint64 session = RecordAnswers(*db).startSession(ann, now, {}).value();
        // Makes the kept state of a fact: whether it is known, since when, and whether it was
        // still known after a week, left empty if that has not been found out.
        const auto progress = [](bool known, const QDateTime &since, std::optional<bool> kept) {
            FactProgress p;
            p.showings = 3;
            p.known = known;
            p.knownSince = since;
            p.keptAfterWeek = kept;
            return p;
        };
        RecordBatch batch;
        batch.answers = {{Operation::Multiply, 7, 8, QStringLiteral("56"), Verdict::Correct, 900, now.addSecs(-5)}};
        // One fact counts as learnt this week: 7 x 8. 7 x 7 is as recent but no longer known, and
        // the other three are older than a week. Of those, 6 x 7 was kept, 6 x 8 was not, and 6 x
        // 9 has no finding and stays out: 1 of 2.
        batch.progress = {
            {{Operation::Multiply, 7, 8}, progress(true, now.addSecs(-5), std::nullopt)}, // learnt today
            {{Operation::Multiply, 7, 7}, progress(false, now.addSecs(-60), std::nullopt)}, // and lost again
            {{Operation::Multiply, 6, 7}, progress(true, now.addDays(-10), true)},
            {{Operation::Multiply, 6, 8}, progress(true, now.addDays(-9), false)},
            {{Operation::Multiply, 6, 9}, progress(true, now.addDays(-8), std::nullopt)},
        };
        // This check gives the line its last sentence: a quick limit of 4.5 s with 1.5 s of typing
        // in it.
        batch.typingChecks = {{now.addDays(-3), 2500}};
        QVERIFY(RecordAnswers(*db).write(session, ann, batch).ok());
        // Written as plain answers, without any state of the practice, so this child has answers
        // but nothing to say in the line.
        fill(*db, QStringLiteral("Ben"), sevenEights(QStringLiteral("R900")));
        auto source = std::make_shared<RecordProgressSource>(std::move(db));
        auto service = RecordService::forFile(path);
        ProgressPage page(*service);
        QLabel *line = page.findChild<QLabel *>(QStringLiteral("lblPractice"));
        QVERIFY(line);
        QVERIFY(showChild(page, QStringLiteral("Ann")));
        const QString expected = QStringLiteral(
            "Facts learnt this week: 1. Days practised this week: 1 of 3. Still known a week after they were learnt:"
            " 1 of 2 facts. Quick: within 4.5 s, of which 1.5 s typing.");
        QCOMPARE(line->text(), expected);
        // The page itself is not shown in this test, so isVisible would be false in either case;
        // isHidden tells whether the label was hidden on purpose.
        QVERIFY(!line->isHidden());
        QVERIFY(showChild(page, QStringLiteral("Ben")));
        QVERIFY(line->isHidden());
        const QString file = m_dir.filePath(QStringLiteral("practice.pdf"));
        // An empty list of children stands for every child in the record.
        QVERIFY(writeProgressPdf(source->queries(), {}, childsOwnQuickMillis, file).ok());
        // Line breaks and runs of spaces from the layout become single spaces, so a sentence is
        // found even where it wraps.
        const QString text = pdfText(file).simplified();
        QVERIFY2(text.contains(QStringLiteral("Days practised this week: 1 of 3.")), qPrintable(text));
        // Found once for two children: the second one has no line in the report either.
        QCOMPARE(text.count(QStringLiteral("Facts learnt this week")), 1);
    }

    // The grids grow with the facts asked: 12 x 12 makes them 13 wide.
    void gridsGrowWithTheRange()
    {
        // The side is the largest number asked plus one for the 0, and at least 10: 10 + 3 gives
        // 11, and a 12 gives 13.
        QCOMPARE(gridSide({}), 10);
        QCOMPARE(gridSide({FactSummary {{Operation::Add, 10, 3}, 1, 1, {}}}), 11);
        QCOMPARE(gridSide({FactSummary {{Operation::Divide, 12, 2}, 1, 1, {}}}), 13);
    }

    // The summary from a known record: what is known of the facts chosen
    // (the 3 and 4 tables up to 9: 36 multiplications), the facts missed
    // most at the first try, the days and minutes of this week, and the
    // curve of each operation's share of its chosen facts, from its first
    // week on.
    void summaryOfAKnownRecord()
    {
        auto db = openRecord(freshPath());
        QList<Given> answers;
        QDateTime when = at(QStringLiteral("2026-03-02T10:00:00.000Z"));
        // Adds one answer per letter, 20 seconds apart; a small letter marks a retry. The clock
        // runs on from one call to the next, so the five calls below form one stretch of practice.
        const auto add = [&](int top, int bottom, const QString &script) {
            for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
                Given given {Operation::Multiply,
                             top,
                             bottom,
                             QStringLiteral("1"),
                             step.front().toUpper() == u'R' ? Verdict::Correct : Verdict::Wrong,
                             900,
                             when.toString(Qt::ISODateWithMs)};
                given.retry = step.front().isLower();
                answers << given;
                when = when.addSecs(20);
            }
        };
        // An earlier week with 3 x 4 right once. The right answer on 2 March is then the second
        // one and makes the fact known.
        answers << Given {Operation::Multiply,
                          3,
                          4,
                          QStringLiteral("12"),
                          Verdict::Correct,
                          900,
                          QStringLiteral("2026-02-27T10:00:00.000Z")};
        add(3, 4, QStringLiteral("R"));
        add(3, 5, QStringLiteral("R R"));
        add(6, 7, QStringLiteral("W r W r W r"));
        add(4, 4, QStringLiteral("W r R"));
        add(7, 8, QStringLiteral("W r W r"));
        // A second day in the same week, for an addition outside the chosen table 0.
        answers << Given {Operation::Add,
                          2,
                          2,
                          QStringLiteral("4"),
                          Verdict::Correct,
                          900,
                          QStringLiteral("2026-03-04T10:00:00.000Z")};
        const RecordChild child = fill(*db, QStringLiteral("Ann"), answers);
        RecordProgressSource source(std::move(db));
        PracticeSettings settings;
        // On the 0-9 grid, 8 x 8 of the 100 multiplications have neither a 3 nor a 4, which leaves
        // 36. Additions with a 0 number 10 + 10 - 1 = 19.
        settings.setTables(Operation::Multiply, TableSet().set(3).set(4));
        settings.setTables(Operation::Add, TableSet().set(0));
        const QDate today(2026, 3, 5);
        const Result<qint64> millis = source.practisedMillisBetween(child.id, QDate(2026, 3, 2), QDate(2026, 3, 9));
        // Sixteen answers lie 20 s apart on 2 March, with fifteen gaps between them: 300,000 ms,
        // the 5 minutes of the summary. The lone answer on 4 March adds nothing, and that of 27
        // February lies outside the week.
        QCOMPARE(millis.value(), qint64(15 * 20000));
        const ProgressSummary summary
            = progressSummary(source.facts(child.id).value(), settings, source.days(child.id).value(), *millis, today);
        QCOMPARE(summary.operations.size(), 2);
        QCOMPARE(summary.operations[0].operation, Operation::Add);
        QCOMPARE(summary.operations[0].chosen, 19);
        QCOMPARE(summary.operations[0].known, 0);
        QCOMPARE(summary.operations[1].chosen, 36);
        // Known are 3 x 4 and 3 x 5. 4 x 4 has one wrong and one right first try, and its retry
        // does not help.
        QCOMPARE(summary.operations[1].known, 2);
        // Ordered by misses at the first try: 3, 2 and 1. 6 x 7 and 7 x 8 are listed although
        // neither belongs to the tables chosen.
        QCOMPARE(summary.toWorkOn,
                 (QList<Fact> {{Operation::Multiply, 6, 7}, {Operation::Multiply, 7, 8}, {Operation::Multiply, 4, 4}}));
        // 2 and 4 March count; 27 February belongs to the week before.
        QCOMPARE(summary.daysThisWeek, 2);
        QCOMPARE(progressSummaryLines(summary),
                 (QStringList {QStringLiteral("Facts known of those chosen for practice: Addition 0 of 19,"
                                              " Multiplication 2 of 36"),
                               QStringLiteral("Work on: 6 \u00d7 7, 7 \u00d7 8, 4 \u00d7 4"),
                               QStringLiteral("This week: practice on 2 day(s), 5 minute(s)")}));
        // Without facts and days a single sentence takes the place of the three lines.
        QCOMPARE(progressSummaryLines(progressSummary({}, settings, {}, 0, today)),
                 QStringList {QStringLiteral("No answers yet.")});

        const QList<WeekPoint> weeks = weeklyProgress(source.days(child.id).value());
        QCOMPARE(weeks.size(), 2);
        const QList<OperationCurve> curves = knownShareByWeek(source.firstTries(child.id).value(), weeks, settings);
        QCOMPARE(curves.size(), 2);
        QCOMPARE(curves[1].operation, Operation::Multiply);
        // 3 x 4 right once in the first week; then it and 3 x 5 are known.
        QCOMPARE(curves[1].percent, (QList<double> {0.0, 200.0 / 36}));
        // The one addition answered is not among those chosen, and one right answer would not make
        // it known, so its share stays at 0.
        QCOMPARE(curves[0].percent, (QList<double> {0.0, 0.0}));
    }

    // The printed report in every language on both papers: a page per child
    // who practised (the grids of all four operations up to 12, the worst
    // case), one line for a child without answers, no word outside the
    // margins and none smaller than 9 pt, read back with pdftotext -bbox.
    void reportFitsThePage_data()
    {
        // Four languages on two papers make eight rows. Translated words differ in length, so a
        // text that fits in one language may run over the margin in another.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("paper");
        for (const char *language : {"en", "de", "fr", "es"}) {
            QTest::addRow("%s, A4", language) << QString::fromLatin1(language) << int(QPageSize::A4);
            QTest::addRow("%s, Letter", language) << QString::fromLatin1(language) << int(QPageSize::Letter);
        }
    }
    // Writes the report for three children and then measures each word's box in the finished PDF,
    // so the check does not rely on the writer's own idea of its layout.
    void reportFitsThePage()
    {
        QFETCH(QString, language);
        QFETCH(int, paper);
        // Both the translations and the default locale count for the whole program and have to be
        // set before the report is written.
        installTranslations(QCoreApplication::instance(), QLocale(language));
        QLocale::setDefault(QLocale(language));
        // A guard, because a failed check leaves the function early; without it the tests that
        // follow would run in this row's language.
        const auto restore = qScopeGuard([] {
            installTranslations(QCoreApplication::instance(), QLocale(QLocale::English));
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        });
        auto db = openRecord(freshPath());
        QList<Given> many;
        // Ten Mondays in a row give the curves ten weeks to draw.
        for (int week = 0; week < 10; ++week) {
            const QString when
                = QDate(2026, 1, 5).addDays(7 * week).toString(Qt::ISODate) + QStringLiteral("T10:00:00.000Z");
            // The numbers reach 12 in all four operations, for instance 0 + 12, 12 - 0, 0 x 12 and
            // 144 / 12, so each grid has its full 13 rows and columns.
            for (int n = 0; n <= 12; ++n) {
                // Each fact is wrong every third week. Its last three answers therefore hold two
                // right ones, which makes it known, while the curves still go up and down on the
                // way. The four times differ so that not all facts are quick.
                const Verdict verdict = (n + week) % 3 == 0 ? Verdict::Wrong : Verdict::Correct;
                many.append({Operation::Add, n, 12 - n, QStringLiteral("12"), verdict, 900, when});
                many.append({Operation::Subtract, 12, n, QStringLiteral("1"), verdict, 1900, when});
                many.append({Operation::Multiply, n, 12 - n, QStringLiteral("1"), verdict, 2900, when});
                many.append({Operation::Divide, 12 * (n + 1), 12, QStringLiteral("1"), verdict, 3900, when});
            }
        }
        // The long name is there to try the width of the heading.
        fill(*db, QStringLiteral("Annabel Maximiliane von Hohenzollern-Sigmaringen"), many);
        fill(*db, QStringLiteral("Benedikt"),
             {{Operation::Add, 3, 4, QStringLiteral("7"), Verdict::Correct, 900},
              {Operation::Divide, 56, 8, QStringLiteral("6"), Verdict::Wrong, 900}});
        // This child has no answers and must get a line on the last page instead of a page of
        // their own.
        RecordChildren(*db).add(QStringLiteral("Clementine")).value();
        RecordProgressSource source(std::move(db));
        const QString file = m_dir.filePath(QStringLiteral("report-%1-%2.pdf").arg(language).arg(paper));
        QVERIFY(
            writeProgressPdf(source.queries(), {}, defaultQuickMillis, file, QPageSize(QPageSize::PageSizeId(paper)))
                .ok());

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0);
        const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // With -bbox the tool writes each page and each word as a tag with its position in points,
        // counted from the top left.
        static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
        static const QRegularExpression wordTag(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        // The margin is 12 mm; at 25.4 mm to the inch and 72 points to the inch that is about 34
        // points.
        const qreal margin = 12 / 25.4 * 72;
        // The first piece is what stands before the first page and is dropped. Splitting removes
        // "<page " itself, so it is put back before the size is matched.
        const QStringList pages = html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
        // Two pages for three children: one for each who practised.
        QCOMPARE(pages.size(), 2);
        QStringList pageWords;
        for (const QString &page : pages) {
            const QRegularExpressionMatch size = pageTag.match(QStringLiteral("<page ") + page);
            QVERIFY(size.hasMatch());
            const qreal width = size.captured(1).toDouble();
            const qreal height = size.captured(2).toDouble();
            QStringList words;
            for (const QRegularExpressionMatch &word : wordTag.globalMatch(page)) {
                const qreal left = word.captured(1).toDouble();
                const qreal top = word.captured(2).toDouble();
                const qreal right = word.captured(3).toDouble();
                const qreal bottom = word.captured(4).toDouble();
                const QString text = word.captured(5);
                QVERIFY2(left >= margin && top >= margin && right <= width - margin && bottom <= height - margin,
                         qPrintable(QStringLiteral("\"%1\" at %2, %3 - %4, %5 on %6 x %7")
                                        .arg(text)
                                        .arg(left)
                                        .arg(top)
                                        .arg(right)
                                        .arg(bottom)
                                        .arg(width)
                                        .arg(height)));
                // A word's box is as high as its font's line (as wide, for
                // text turned by a quarter: the side labels, the numbers
                // standing upright): 9 pt of the report's font is 10.6 pt.
                const qreal wide = right - left;
                const qreal high = bottom - top;
                // Finds the height of the line from the box. A long word of 30 by 10.6 points
                // gives 10.6, and the same word turned, 10.6 by 30, is over 1.8 times as high as
                // wide and gives its width. One or two characters do not show which way they
                // stand, so the longer side is taken.
                const qreal across = text.size() <= 2 ? std::max(wide, high) : high > 1.8 * wide ? wide : high;
                // The bound of 10 lies a little under the 10.6 points of 9 pt text, which leaves
                // room for rounding, while a smaller font falls below it.
                QVERIFY2(across >= 10, qPrintable(QStringLiteral("\"%1\" is %2 pt high").arg(text).arg(bottom - top)));
                words << text;
            }
            pageWords << words.join(u' ');
        }
        // The pages follow the order in which the children were added, and each name must keep to
        // its own page.
        QVERIFY(pageWords[0].contains(QStringLiteral("Annabel")) && !pageWords[0].contains(QStringLiteral("Benedikt")));
        QVERIFY(pageWords[1].contains(QStringLiteral("Benedikt")) && pageWords[1].contains(QStringLiteral("Clementine"))
                && !pageWords[1].contains(QStringLiteral("Annabel")));
    }

    // chalkpad-pictures --pdf: without a display, from the user's record.
    void pdfFromTheCommandLine()
    {
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("data"));
        {
            // The program is given no path to the record; it has to find this one by itself below
            // the data folder set in its environment.
            auto db = openRecord(data + QStringLiteral("/chalkpad/record.sqlite"));
            fill(*db, QStringLiteral("Annabel"), sevenEights(QStringLiteral("R900")));
            fill(*db, QStringLiteral("Benedikt"), sevenEights(QStringLiteral("W900")));
        }
        // Starts the real program with a changed copy of the environment. DISPLAY and the platform
        // choice are taken out, so it has to manage without a screen even if the test itself has
        // one. Returns the exit code and the error output.
        const auto run = [&](const QStringList &arguments) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data);
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(CHALKPAD_PICTURES), arguments);
            program.waitForFinished(60000);
            return std::make_pair(program.exitCode(), QString::fromUtf8(program.readAllStandardError()));
        };
        const QString file = home.filePath(QStringLiteral("ben.pdf"));
        const auto [status, error]
            = run({QStringLiteral("--pdf"), file, QStringLiteral("--child"), QStringLiteral("Benedikt")});
        QCOMPARE(status, 0);
        const QString text = pdfText(file);
        // The other child is in the same record, so the missing name shows that --child really
        // narrows the report.
        QVERIFY2(text.contains(QStringLiteral("Benedikt")) && !text.contains(QStringLiteral("Annabel")),
                 qPrintable(text));
        const auto [unknown, reason]
            = run({QStringLiteral("--pdf"), file, QStringLiteral("--child"), QStringLiteral("Zoe")});
        // An unknown child ends with code 2, and the name is repeated in the message so that the
        // user sees what was not found.
        QCOMPARE(unknown, 2);
        QVERIFY(reason.contains(QStringLiteral("Zoe")));
        // --child without --pdf ends with the same code.
        QCOMPARE(run({QStringLiteral("--child"), QStringLiteral("Zoe")}).first, 2);
    }
};

// This main makes a QApplication, which the pages, grids and charts of these tests need.
QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
