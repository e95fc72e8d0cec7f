// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/drill.h"
#include "board/facts.h"
#include "board/practice.h"
#include "board/session.h"
#include "testsupport.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <map>
#include <set>

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PracticeSettings)

namespace {

TableSet tables(std::initializer_list<int> numbers)
{
    TableSet set;
    for (int n : numbers)
        set.set(std::size_t(n));
    return set;
}

PracticeSettings needs(Operation operation = Operation::Multiply, TableSet chosen = allTables, int range = 9)
{
    PracticeSettings settings;
    settings.choice = PracticeChoice::Needs;
    settings.range = range;
    settings.setTables(operation, chosen);
    return settings;
}

JudgedAnswer answer(Operation operation, int top, int bottom, Verdict verdict, qint64 millis = 1000)
{
    JudgedAnswer a;
    a.operation = operation;
    a.top = top;
    a.bottom = bottom;
    a.verdict = verdict;
    a.millis = millis;
    return a;
}

// A history written as "7x8 wrong", "3x4 right", "3x4 slow" (right, after
// the quick-answer time), "0x0 empty".
std::vector<JudgedAnswer> history(const QStringList &lines)
{
    std::vector<JudgedAnswer> answers;
    for (const QString &line : lines) {
        const QStringList parts = line.split(u' ');
        const QStringList numbers = parts[0].split(u'x');
        const QString verdict = parts[1];
        answers.push_back(answer(Operation::Multiply, numbers[0].toInt(), numbers[1].toInt(),
                                 verdict == u"wrong"   ? Verdict::Wrong
                                 : verdict == u"empty" ? Verdict::Empty
                                                       : Verdict::Correct,
                                 verdict == u"slow" ? 5000 : 1000));
    }
    return answers;
}

Fact times(int a, int b)
{
    return {Operation::Multiply, a, b};
}

QString text(const Problem &p)
{
    return QStringLiteral("%1x%2").arg(p.top).arg(p.bottom);
}

// A seeded source that logs every call with what it gave, and leaves the
// clock out, so two runs from the same seed draw the same.
class LoggedRandom final : public RandomSource {
public:
    explicit LoggedRandom(std::uint64_t seed) : m_source(seed) { }
    int drawInt(int k) override
    {
        const int v = m_source.drawInt(k);
        log << QStringLiteral("draw%1=%2").arg(k).arg(v);
        return v;
    }
    void mixClock() override { log << QStringLiteral("mix"); }
    QStringList log;

private:
    ClockRandom m_source;
};

} // namespace

// The practice without a window: a scripted or seeded random source, a
// hand-made history, and the problems that come of it.
class TestPractice : public QObject {
    Q_OBJECT
private slots:
    void factsOfTables_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<int>("range");
        QTest::addColumn<TableSet>("chosen");
        QTest::addColumn<int>("count");
        QTest::addColumn<TableSet>("tablesSeen"); // the tables the facts belong to

        QTest::newRow("add 0-9") << Operation::Add << 9 << allTables << 100 << tables({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QTest::newRow("multiply x2 x5 to 10")
            << Operation::Multiply << 10 << tables({2, 5}) << 11 * 11 - 9 * 9 << tables({2, 5});
        QTest::newRow("subtract 3 to 12") << Operation::Subtract << 12 << tables({3}) << 13 << tables({3});
        QTest::newRow("divide 0-12") << Operation::Divide << 12 << allTables << 13 * 12
                                     << tables({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QTest::newRow("divide by 0 or 12 within 9: every table")
            << Operation::Divide << 9 << tables({0, 12}) << 10 * 9 << tables({1, 2, 3, 4, 5, 6, 7, 8, 9});
        QTest::newRow("12 dropped from 0-10") << Operation::Add << 10 << tables({7, 12}) << 11 + 11 - 1 << tables({7});
    }
    void factsOfTables()
    {
        QFETCH(Operation, op);
        QFETCH(int, range);
        QFETCH(TableSet, chosen);
        QFETCH(int, count);
        QFETCH(TableSet, tablesSeen);
        const std::vector<Fact> facts = practiceFacts(op, range, chosen);
        QCOMPARE(int(facts.size()), count);
        QCOMPARE(std::set<Fact>(facts.begin(), facts.end()).size(), facts.size());
        TableSet seen;
        for (const Fact &f : facts) {
            const Problem p = plainProblem(f);
            QVERIFY(p.top >= 0 && p.bottom >= 0);
            QVERIFY(f.first <= range && f.second <= range);
            if (op == Operation::Subtract || op == Operation::Divide) {
                seen.set(std::size_t(f.second));
                QCOMPARE(op == Operation::Subtract ? p.top - p.bottom : p.top / p.bottom, f.first);
            }
            if (op == Operation::Divide)
                QVERIFY(p.bottom != 0);
            bool inChosen = false;
            for (int n = 0; n <= 12; ++n)
                inChosen |= tablesSeen.test(std::size_t(n)) && inTable(f, n);
            QVERIFY2(inChosen, qPrintable(text(p)));
        }
        if (op == Operation::Subtract || op == Operation::Divide)
            QCOMPARE(seen, tablesSeen);
    }

    // The problem shown is the fact with the board's signs, and the fact is
    // found again from the problem (the ladder's key).
    void signsAndBack()
    {
        for (Operation op : allOperations) {
            for (const Fact &f : practiceFacts(op, 12, allTables)) {
                QCOMPARE(factOfProblem(op, plainProblem(f).top, plainProblem(f).bottom), f);
                for (int s1 : {1, -1}) {
                    for (int s2 : {1, -1}) {
                        const Problem p = signedProblem(f, {s1, s2});
                        QVERIFY(std::abs(p.bottom) == f.second);
                        if (op != Operation::Subtract)
                            QCOMPARE(factOfProblem(op, p.top, p.bottom), f);
                        if (op == Operation::Divide)
                            QCOMPARE(p.top / p.bottom, f.first * s2);
                        if ((op == Operation::Add || op == Operation::Multiply) && f.first && f.second)
                            QCOMPARE((p.top < 0) + (p.bottom < 0) * 2, (s1 < 0) + (s2 < 0) * 2);
                    }
                }
            }
        }
        // The board's own rule after a right answer gives the same shape.
        for (Operation op : allOperations) {
            ScriptedRandom random({4, 6, 5, 7});
            const Problem board = nextProblem(op, {-1, 1}, random);
            const Fact fact = op == Operation::Divide     ? Fact {op, 7, 6}
                              : op == Operation::Subtract ? Fact {op, 7, 5}
                                                          : Fact {op, 4, 6};
            QCOMPARE(text(signedProblem(fact, {-1, 1})), text(board));
        }
    }

    // At random with 0-9 and every table is the board as it always was: the
    // same calls on the random source, in the same order, the same problems.
    void boardsOwnDrawsUnchanged()
    {
        const auto run = [&](bool withPractice) {
            LoggedRandom random(31);
            Practice practice(random);
            Drill drill(random);
            if (withPractice)
                drill.setProblemSource(&practice);
            drill.setNegatives(true);
            QStringList shown;
            for (Operation op : allOperations) {
                drill.chooseOperation(op);
                shown << text(drill.problem());
                for (int i = 0; i < 5; ++i) {
                    for (QChar c : QString::number(drill.expectedAnswer()))
                        drill.typeCharacter(c);
                    const Drill::Judgement judged = drill.judge();
                    practice.learn(answer(op, 0, 0, judged.verdict));
                    if (judged.verdict == Verdict::Correct)
                        drill.advance(judged.signs);
                    shown << text(drill.problem());
                }
            }
            return shown + QStringList {QStringLiteral("--")} + random.log;
        };
        QCOMPARE(run(true), run(false));
    }

    // A hand-made history, then the ladder's word on one fact.
    void ladder_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<int>("dueIn"); // problems from now

        QTest::newRow("never seen") << QStringList {"2x2 right"} << 0 << false << 0;
        QTest::newRow("new, quick") << QStringList {"7x8 right"} << 2 << false << 5;
        QTest::newRow("new, slow") << QStringList {"7x8 slow"} << 1 << false << 2;
        QTest::newRow("quick moves up") << QStringList {"7x8 right", "7x8 right"} << 3 << false << 11;
        QTest::newRow("slow stays") << QStringList {"7x8 right", "7x8 right", "7x8 slow"} << 3 << false << 11;
        QTest::newRow("the top box holds")
            << QStringList {"7x8 right", "7x8 right", "7x8 right", "7x8 right", "7x8 right"} << 5 << false << 47;
        QTest::newRow("wrong: box 1, back soon")
            << QStringList {"7x8 right", "7x8 right", "7x8 wrong"} << 1 << true << 3;
        QTest::newRow("the retry moves nothing")
            << QStringList {"7x8 right", "7x8 wrong", "7x8 empty", "7x8 right"} << 1 << true << 2;
        QTest::newRow("right next time: no longer missed")
            << QStringList {"7x8 wrong", "7x8 right", "2x2 right", "7x8 right"} << 2 << false << 5;
        QTest::newRow("signs are the same fact") << QStringList {"-7x8 right", "7x-8 right"} << 3 << false << 11;
    }
    void ladder()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, box);
        QFETCH(bool, missed);
        QFETCH(int, dueIn);
        FactLadder ladder;
        for (const JudgedAnswer &a : history(lines))
            ladder.learn(a);
        const FactState state = ladder.state(times(7, 8));
        QCOMPARE(state.box, box);
        QCOMPARE(state.missed, missed);
        if (box > 0)
            QCOMPARE(int(state.due - ladder.step()), dueIn);
    }

    // What comes after a history: the missed fact on time, new ones among
    // the known, never one twice in a row.
    void nextProblems_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<PracticeSettings>("settings");
        QTest::addColumn<QString>("missedFact");
        QTest::addColumn<int>("missedAt"); // as the how-manyth next problem

        QStringList known;
        for (int b = 0; b <= 9; ++b)
            known << QStringLiteral("3x%1 right").arg(b);
        QTest::newRow("missed among known") << known + QStringList {"7x8 wrong", "7x8 right"} << needs() << "7x8" << 3;
        QTest::newRow("missed first thing") << QStringList {"7x8 wrong", "7x8 right"} << needs() << "7x8" << 3;
        QTest::newRow("two missed: one waits a problem")
            << known + QStringList {"7x8 wrong", "7x8 right", "6x6 wrong", "6x6 right", "2x2 right"} << needs() << "6x6"
            << 2;
        QTest::newRow("missed in a chosen table")
            << known + QStringList {"5x9 wrong", "5x9 right"} << needs(Operation::Multiply, tables({5})) << "5x9" << 3;
    }
    void nextProblems()
    {
        QFETCH(QStringList, lines);
        QFETCH(PracticeSettings, settings);
        QFETCH(QString, missedFact);
        QFETCH(int, missedAt);
        ScriptedRandom random;
        Practice practice(random, settings);
        for (const JudgedAnswer &a : history(lines))
            practice.learn(a);
        QStringList next;
        for (int i = 0; i < 6; ++i) {
            const Problem p = practice.nextProblem(Operation::Multiply, {});
            next << text(p);
            practice.learn(answer(Operation::Multiply, p.top, p.bottom, Verdict::Correct));
        }
        QCOMPARE(next.indexOf(missedFact) + 1, missedAt);
        for (int i = 1; i < next.size(); ++i)
            QVERIFY2(next[i] != next[i - 1], qPrintable(next.join(u' ')));
    }

    // Long runs of the real source: only the chosen tables, within the
    // range, never the same fact twice in a row, the signs the board draws.
    void longRuns_data()
    {
        QTest::addColumn<PracticeSettings>("settings");
        QTest::addColumn<Operation>("op");
        QTest::addColumn<bool>("negatives");

        PracticeSettings randomTables;
        randomTables.setTables(Operation::Multiply, tables({2, 5, 10}));
        randomTables.range = 10;
        QTest::newRow("at random, x2 x5 x10 to 10") << randomTables << Operation::Multiply << false;
        QTest::newRow("needs, x2 x5 x10 to 10")
            << needs(Operation::Multiply, tables({2, 5, 10}), 10) << Operation::Multiply << false;
        QTest::newRow("needs, divide by 11 12, negatives")
            << needs(Operation::Divide, tables({11, 12}), 12) << Operation::Divide << true;
        QTest::newRow("needs, subtract 0-12, negatives")
            << needs(Operation::Subtract, allTables, 12) << Operation::Subtract << true;
        QTest::newRow("needs, add 0-10") << needs(Operation::Add, allTables, 10) << Operation::Add << false;
    }
    void longRuns()
    {
        QFETCH(PracticeSettings, settings);
        QFETCH(Operation, op);
        QFETCH(bool, negatives);
        LoggedRandom random(7); // the clock left out: the same draws every run
        ClockRandom child(11);
        Practice practice(random, settings);
        Drill drill(random);
        drill.setProblemSource(&practice);
        drill.setNegatives(negatives);
        drill.chooseOperation(op);
        const TableSet chosen = settings.tablesFor(op);
        std::set<Fact> asked;
        std::optional<Fact> last;
        int negative = 0;
        bool newProblem = true;
        for (int i = 0; i < 1000; ++i) {
            const Problem p = drill.problem();
            const std::optional<Fact> fact = practice.shownFact();
            QVERIFY(fact);
            QVERIFY2(fact->first <= settings.range && fact->second <= settings.range, qPrintable(text(p)));
            QCOMPARE(std::abs(p.bottom), fact->second);
            bool inChosen = false;
            for (int n = 0; n <= 12; ++n)
                inChosen |= chosen.test(std::size_t(n)) && inTable(*fact, n);
            QVERIFY2(inChosen, qPrintable(text(p)));
            if (newProblem && settings.choice == PracticeChoice::Needs)
                QVERIFY2(fact != last, qPrintable(text(p)));
            last = fact;
            asked.insert(*fact);
            negative += p.top < 0 || p.bottom < 0;

            const bool right = child.drawInt(10) < 8;
            const QString typed = QString::number(right ? drill.expectedAnswer() : drill.expectedAnswer() + 1);
            for (QChar c : typed)
                drill.typeCharacter(c);
            const Drill::Judgement judged = drill.judge();
            practice.learn(answer(op, p.top, p.bottom, judged.verdict, 1000));
            newProblem = judged.verdict == Verdict::Correct;
            if (newProblem)
                drill.advance(judged.signs);
        }
        // Every fact of the choice comes, the largest numbers of the range too.
        QCOMPARE(asked.size(), practiceFacts(op, settings.range, chosen).size());
        if (negatives)
            QVERIFY(negative > 200);
        else
            QCOMPARE(negative, 0);
    }

    // A child who is right seven times in ten, and slow on x7 and x8,
    // practises 500 problems: x7 and x8 come more often as the ladder
    // learns, and every table still comes.
    void simulatedChild_data()
    {
        QTest::addColumn<PracticeSettings>("settings");
        QTest::newRow("0-9, every table") << needs();
        QTest::newRow("0-12, x2 x5 x7 x8 x10") << needs(Operation::Multiply, tables({2, 5, 7, 8, 10}), 12);
    }
    void simulatedChild()
    {
        QFETCH(PracticeSettings, settings);
        const auto hard = [](const Problem &p) {
            return std::abs(p.top) == 7 || std::abs(p.top) == 8 || std::abs(p.bottom) == 7 || std::abs(p.bottom) == 8;
        };
        // The problems the child is shown, each once however often it is
        // tried, with the choice given.
        const auto practise = [&](PracticeChoice choice) {
            PracticeSettings chosen = settings;
            chosen.choice = choice;
            LoggedRandom random(2026); // the clock left out: the same draws every run
            ClockRandom child(5);
            Practice practice(random, chosen);
            Drill drill(random);
            drill.setProblemSource(&practice);
            drill.chooseOperation(Operation::Multiply);
            std::vector<Problem> shown {drill.problem()};
            while (shown.size() < 500) {
                const Problem p = drill.problem();
                const bool right = child.drawInt(100) < 70;
                const QString typed = QString::number(drill.expectedAnswer() + (right ? 0 : 1));
                for (QChar c : typed)
                    drill.typeCharacter(c);
                const Drill::Judgement judged = drill.judge();
                practice.learn(answer(Operation::Multiply, p.top, p.bottom, judged.verdict, hard(p) ? 6000 : 1500));
                if (judged.verdict == Verdict::Correct) {
                    drill.advance(judged.signs);
                    shown.push_back(drill.problem());
                }
            }
            return shown;
        };
        const auto share = [&](const std::vector<Problem> &shown, std::size_t from, std::size_t to) {
            int n = 0;
            for (std::size_t i = from; i < to; ++i)
                n += hard(shown[i]);
            return 100.0 * n / double(to - from);
        };
        const std::vector<Problem> atRandom = practise(PracticeChoice::Random);
        const std::vector<Problem> needed = practise(PracticeChoice::Needs);

        const TableSet chosen = settings.tablesFor(Operation::Multiply);
        TableSet lateTables;
        for (std::size_t i = 400; i < 500; ++i)
            for (int n = 0; n <= settings.range; ++n)
                if (chosen.test(std::size_t(n))
                    && inTable(*factOfProblem(Operation::Multiply, needed[i].top, needed[i].bottom), n))
                    lateTables.set(std::size_t(n));
        QStringList hundreds;
        for (std::size_t i = 0; i < 500; i += 100)
            hundreds << QStringLiteral("%1").arg(share(needed, i, i + 100), 0, 'f', 0);
        qInfo().noquote() << QStringLiteral("x7/x8 share of 500 problems: at random %1 %, facts needed %2 % "
                                            "(by hundreds: %3 %); tables in the last hundred: %4")
                                 .arg(share(atRandom, 0, 500), 0, 'f', 1)
                                 .arg(share(needed, 0, 500), 0, 'f', 1)
                                 .arg(hundreds.join(QStringLiteral(", ")))
                                 .arg(tablesText(lateTables));
        QVERIFY(share(needed, 0, 500) > share(atRandom, 0, 500) + 15);
        QVERIFY(share(needed, 250, 500) > share(atRandom, 250, 500) + 15);
        QCOMPARE(lateTables, tablesWithinRange(Operation::Multiply, chosen, settings.range));
    }

    // The session takes the practice from the options file, its first
    // problem follows the history, and each answer is weighed before the
    // next problem is picked.
    void sessionFollowsThePractice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        QVERIFY(writeAll(path, "[Startup]\nmnuAdd=False\nmnuMultiply=True\nmnuBitmap=False\n\n"
                               "[Practice]\nChoice=Needs\nMultiplyTables=2, 5\n"));
        QSettings store(path, QSettings::IniFormat);
        LoggedRandom random(17); // the clock left out: the same draws every run
        Session session(random);
        session.setStore(&store);
        qint64 now = 0;
        session.setClocks([&now] { return now; }, [] { return QDateTime::currentDateTimeUtc(); });
        QList<JudgedAnswer> past;
        for (const JudgedAnswer &a : history({"7x2 wrong", "7x2 right", "2x2 right", "5x5 right"}))
            past << a;
        session.learnFromHistory(past);
        session.start();
        QCOMPARE(text(session.drill().problem()), QStringLiteral("7x2")); // missed three problems ago

        const auto answerWith = [&](int answer) {
            now += 1000;
            for (QChar c : QString::number(answer))
                session.typeCharacter(c);
            session.go();
        };
        QStringList shown {text(session.drill().problem())};
        for (int i = 0; i < 30; ++i) {
            const Problem p = session.drill().problem();
            QVERIFY2(std::abs(p.top) == 2 || std::abs(p.top) == 5 || std::abs(p.bottom) == 2 || std::abs(p.bottom) == 5,
                     qPrintable(text(p)));
            if (i == 5)
                answerWith(session.drill().expectedAnswer() + 1);
            answerWith(session.drill().expectedAnswer());
            shown << text(session.drill().problem());
        }
        const int back = int(shown.indexOf(shown[5], 6)) - 5;
        QVERIFY2(back >= 3 && back <= 5, qPrintable(shown.join(u' ')));
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(shown[i] != shown[i - 1], qPrintable(shown.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestPractice)
#include "tst_practice.moc"
