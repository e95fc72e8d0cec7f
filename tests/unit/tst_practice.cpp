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

PracticeSettings learn(Operation operation = Operation::Multiply, TableSet chosen = allTables, int range = 9)
{
    PracticeSettings settings;
    settings.choice = PracticeChoice::Learn;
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
        QTest::newRow("learn, x2 x5 x10 to 10")
            << learn(Operation::Multiply, tables({2, 5, 10}), 10) << Operation::Multiply << false;
        QTest::newRow("learn, divide by 11 12, negatives")
            << learn(Operation::Divide, tables({11, 12}), 12) << Operation::Divide << true;
        QTest::newRow("learn, subtract 0-12, negatives")
            << learn(Operation::Subtract, allTables, 12) << Operation::Subtract << true;
        QTest::newRow("learn, add 0-10") << learn(Operation::Add, allTables, 10) << Operation::Add << false;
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
            if (newProblem && settings.choice == PracticeChoice::Learn)
                QVERIFY2(fact != last, qPrintable(text(p)));
            last = fact;
            asked.insert(*fact);
            negative += p.top < 0 || p.bottom < 0;

            // Right 19 times in 20: with Learn, a child who misses more sees
            // the known facts far more often than new ones, as meant.
            const bool right = child.drawInt(20) < 19;
            const QString typed = QString::number(right ? drill.expectedAnswer() : drill.expectedAnswer() + 1);
            for (QChar c : typed)
                drill.typeCharacter(c);
            const Drill::Judgement judged = drill.judge();
            JudgedAnswer given = answer(op, p.top, p.bottom, judged.verdict, 1000);
            given.retry = !newProblem;
            practice.learn(given);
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

    // The session takes the practice from the options file, its first
    // problem follows the history (a fact met before and not known yet is
    // the first to learn), and each answer is weighed before the next
    // problem is picked: a missed one is back as the second after it.
    void sessionFollowsThePractice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chalkpad.conf"));
        QVERIFY(writeAll(path, "[Startup]\nmnuAdd=False\nmnuMultiply=True\nmnuBitmap=False\n\n"
                               "[Practice]\nChoice=Learn\nMultiplyTables=2, 5\n"));
        QSettings store(path, QSettings::IniFormat);
        LoggedRandom random(17); // the clock left out: the same draws every run
        Session session(random);
        session.setStore(&store);
        qint64 now = 0;
        const QDateTime day = QDateTime::currentDateTimeUtc();
        session.setClocks([&now] { return now; }, [&] { return day.addMSecs(now); });
        PracticeHistory past;
        past.typingCheckedAt = day; // no typing check this month
        for (const Fact &f : practiceFacts(Operation::Multiply, 9, tables({2, 5})))
            past.facts[f] = advanceProgress({}, true, 1000, 3000, day.addDays(-1));
        past.facts[times(7, 2)] = advanceProgress({}, false, 1000, 3000, day.addDays(-1));
        session.setHistory(past);
        session.start();
        QCOMPARE(text(session.drill().problem()), QStringLiteral("7x2"));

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
        QVERIFY2(back >= 2 && back <= 3, qPrintable(shown.join(u' ')));
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(shown[i] != shown[i - 1], qPrintable(shown.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestPractice)
#include "tst_practice.moc"
