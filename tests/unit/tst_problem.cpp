// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/problem.h"
#include "common/random.h"
#include "testsupport.h"

#include <QtTest>
#include <set>

// Checks how arithmetic problems are made from random numbers. Thousands of draws from a
// ClockRandom are held against the ranges allowed for each operation, while a ScriptedRandom,
// which hands out given numbers and notes the limit asked for at each draw, pins the exact order
// of the draws. freshProblem needs only the operation; nextProblem also takes the two signs that
// signFactors draws beforehand. Operation is declared as a metatype so that it can be a column of
// a data table.
Q_DECLARE_METATYPE(Operation)

class TestProblem : public QObject {
    Q_OBJECT
private slots:
    // Ranges over many draws of the real source.
    void freshRanges_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::newRow("add") << Operation::Add;
        QTest::newRow("subtract") << Operation::Subtract;
        QTest::newRow("multiply") << Operation::Multiply;
        QTest::newRow("divide") << Operation::Divide;
    }
    void freshRanges()
    {
        QFETCH(Operation, op);
        ClockRandom random(1234);
        std::set<int> divisors, results;
        // The sets compared after the loop must be complete. With ten about equally likely values,
        // 5000 rounds leave practically no chance that one is missing by accident.
        for (int i = 0; i < 5000; ++i) {
            const Problem p = freshProblem(op, random);
            QVERIFY(p.top >= 0 && p.bottom >= 0);
            switch (op) {
            case Operation::Add:
            case Operation::Multiply:
                QVERIFY(p.top <= 9 && p.bottom <= 9);
                break;
            case Operation::Subtract:
                // The bottom number and the difference are what is limited to 9, so the top can
                // reach 9 + 9 = 18.
                QVERIFY(p.top >= p.bottom && p.top - p.bottom <= 9 && p.bottom <= 9);
                results.insert(p.top - p.bottom);
                break;
            case Operation::Divide:
                // The divisor is a draw below ten plus one, so it runs from 1 to 10 and is never
                // 0.
                QVERIFY(p.bottom >= 1 && p.bottom <= 10);
                QCOMPARE(p.top % p.bottom, 0);
                divisors.insert(p.bottom);
                results.insert(p.top / p.bottom);
                break;
            }
        }
        if (op == Operation::Divide) {
            QCOMPARE(divisors, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
            QCOMPARE(results.size(), size_t(10)); // quotients 0..9, 0 included
        }
        if (op == Operation::Subtract)
            QCOMPARE(results.size(), size_t(10));
    }

    void nextRangesWithNegatives()
    {
        ClockRandom random(99);
        std::set<int> divisors;
        bool sawNegativeDifference = false;
        for (int i = 0; i < 5000; ++i) {
            // The signs are drawn anew in each round and shared by the division and the
            // subtraction that follow.
            const SignFactors s = signFactors(true, random);
            QVERIFY(std::abs(s.s1) == 1 && std::abs(s.s2) == 1);
            const Problem d = nextProblem(Operation::Divide, s, random);
            // The divisor stops at 9 here, against 10 for freshProblem, because nextProblem draws
            // it with the limit 9 before adding one.
            QVERIFY(d.bottom != 0 && std::abs(d.bottom) <= 9);
            QCOMPARE(d.top % d.bottom, 0);
            QVERIFY(std::abs(d.top / d.bottom) <= 9);
            divisors.insert(std::abs(d.bottom));
            const Problem sub = nextProblem(Operation::Subtract, s, random);
            QVERIFY(std::abs(sub.top) <= 18 && std::abs(sub.bottom) <= 9);
            // One negative difference in the whole run is enough, so the results are gathered with
            // |= and checked after the loop.
            sawNegativeDifference |= sub.top - sub.bottom < 0;
        }
        QCOMPARE(divisors, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9})); // never 10
        QVERIFY(sawNegativeDifference);
    }

    // With negatives off the factors are +1 (but both draws still happen),
    // and nothing negative can come out.
    void negativesOffNeverNegative()
    {
        ClockRandom random(5);
        for (int i = 0; i < 3000; ++i) {
            const SignFactors s = signFactors(false, random);
            QCOMPARE(s.s1, 1);
            QCOMPARE(s.s2, 1);
            for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
                const Problem p = nextProblem(op, s, random);
                QVERIFY(p.top >= 0 && p.bottom >= 0);
                // Two numbers that are not negative can still give a negative result, as in 3 − 7,
                // so subtraction needs this check of their order as well.
                if (op == Operation::Subtract)
                    QVERIFY(p.top >= p.bottom);
            }
        }
        // Ranges cannot show how many numbers were used up. The scripted source can: it must have
        // been asked twice, with the limit 2 each time, although both signs come out as +1.
        ScriptedRandom scripted({1, 1});
        signFactors(false, scripted);
        QCOMPARE(scripted.asked(), (std::vector<int> {2, 2}));
    }

    // The exact draws, in order, with a scripted source.
    void drawOrder_data()
    {
        // A row gives the numbers handed out, the limits expected at those draws, and the problem
        // they must lead to. A scripted number has to lie below its limit to be a draw the real
        // source could make.
        QTest::addColumn<int>("kind"); // 0 fresh, 1 next
        QTest::addColumn<Operation>("op");
        QTest::addColumn<int>("s1");
        QTest::addColumn<int>("s2");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<std::vector<int>>("asked");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("fresh add") << 0 << Operation::Add << 1 << 1 << std::vector<int> {3, 4}
                                   << std::vector<int> {10, 10} << 3 << 4;
        // The bottom number 3 comes first, then the difference 4, and the top is 3 + 4 = 7.
        QTest::newRow("fresh subtract") << 0 << Operation::Subtract << 1 << 1 << std::vector<int> {3, 4}
                                        << std::vector<int> {10, 10} << 7 << 3;
        // The first draw gives the divisor, 9 + 1 = 10, the second the quotient 2, and the top is
        // 10 × 2 = 20.
        QTest::newRow("fresh divide by ten")
            << 0 << Operation::Divide << 1 << 1 << std::vector<int> {9, 2} << std::vector<int> {10, 10} << 20 << 10;
        // A quotient of 0 is allowed: the divisor is 4 + 1 = 5 and the top 5 × 0 = 0.
        QTest::newRow("fresh zero top") << 0 << Operation::Divide << 1 << 1 << std::vector<int> {4, 0}
                                        << std::vector<int> {10, 10} << 0 << 5;
        // The first sign belongs to the top number and the second to the bottom one: 7 × -1 = -7
        // over 3 × 1 = 3.
        QTest::newRow("next multiply signs")
            << 1 << Operation::Multiply << -1 << 1 << std::vector<int> {7, 3} << std::vector<int> {10, 10} << -7 << 3;
        QTest::newRow("next zero times minus")
            << 1 << Operation::Multiply << -1 << -1 << std::vector<int> {0, 0} << std::vector<int> {10, 10} << 0 << 0;
        // Divide and Subtract still make the two default draws first.
        QTest::newRow("next divide") << 1 << Operation::Divide << -1 << -1 << std::vector<int> {5, 5, 2, 4}
                                     << std::vector<int> {10, 10, 9, 10} << 12 << -3;
        // The two draws of 5 go unused. The bottom is 4 × 1 = 4, and the top is 8 − 4 = 4.
        QTest::newRow("next subtract") << 1 << Operation::Subtract << 1 << -1 << std::vector<int> {5, 5, 4, 8}
                                       << std::vector<int> {10, 10, 10, 10} << 4 << 4;
        // The same draws with both signs negative: the bottom is 4 × -1 = -4, and the top is 8 + 4
        // = 12.
        QTest::newRow("next subtract minus bottom")
            << 1 << Operation::Subtract << -1 << -1 << std::vector<int> {5, 5, 4, 8}
            << std::vector<int> {10, 10, 10, 10} << 12 << -4;
    }
    void drawOrder()
    {
        QFETCH(int, kind);
        QFETCH(Operation, op);
        QFETCH(int, s1);
        QFETCH(int, s2);
        QFETCH(std::vector<int>, draws);
        QFETCH(std::vector<int>, asked);
        QFETCH(int, top);
        QFETCH(int, bottom);
        ScriptedRandom random(draws);
        // The signs are used for kind 1 only; the rows for freshProblem carry 1 and 1 to fill the
        // columns.
        const Problem p = kind == 0 ? freshProblem(op, random) : nextProblem(op, {s1, s2}, random);
        // The limits are compared before the problem, so a draw added, dropped or moved shows up
        // as such and not just as a wrong number.
        QCOMPARE(random.asked(), asked);
        QVERIFY(random.exhausted());
        QCOMPARE(p.top, top);
        QCOMPARE(p.bottom, bottom);
    }
};

// The functions under test need no application object, so none is created.
QTEST_APPLESS_MAIN(TestProblem)
#include "tst_problem.moc"
