// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/failure.h"
#include "common/numbers.h"
#include "common/random.h"

#include <QtTest>
#include <set>

// Checks the number helpers by calling them directly: text is read into a double, doubles are
// rounded to bounded integers, integers are turned back into text, and ClockRandom is drawn from.
// The slots ending in _data fill a table, and Qt Test runs the slot of the same name without that
// ending once per row. The tests share no state, so they can run in any order.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // Reading stops at the first character that can't continue the number, so "12-" gives 12 and
    // "8abc" gives 8. Text with no usable number, such as "--5", gives 0 rather than a failure.
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("trailing point") << "4." << 4.0;
        QTest::newRow("leading point") << ".3" << 0.3;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("lone minus") << "-" << 0.0;
        QTest::newRow("double minus") << "--5" << 0.0;
        QTest::newRow("minus after digits") << "12-" << 12.0;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("piece column") << ".7" << 0.7;
        QTest::newRow("piece row") << "3." << 3.0;
        QTest::newRow("letters stop") << "8abc" << 8.0;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The :: is needed because the slot has the same name and would hide the free function.
        // QCOMPARE allows doubles a small relative difference, but an expected 0 matches only 0.
        QCOMPARE(::readNumber(text), value);
    }

    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range applies to the
    // rounded value, so 32767.4 passes as 32767.
    void roundInt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("half down to even") << 2.5 << 2;
        QTest::newRow("half up to even") << 3.5 << 4;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("below half") << 7.49 << 7;
        QTest::newRow("upper bound") << 32767.0 << 32767;
        QTest::newRow("lower bound") << -32768.0 << -32768;
        QTest::newRow("rounds into range") << 32767.4 << 32767;
    }
    void roundInt()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(int(::roundInt(x)), expected);
    }

    void roundIntFailures_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("above") << 32767.5; // the even neighbour 32768 is out
        QTest::newRow("far above") << 99999.0;
        QTest::newRow("below") << -32769.0;
        QTest::newRow("nan") << std::nan("");
        QTest::newRow("infinite") << HUGE_VAL;
    }
    void roundIntFailures()
    {
        QFETCH(double, x);
        QVERIFY_THROWS_EXCEPTION(StepFailure, ::roundInt(x));
    }

    void roundLongRange()
    {
        QCOMPARE(::roundLong(99999.0), 99999);
        QCOMPARE(::roundLong(213.5), 214);
        QCOMPARE(::roundLong(-2147483648.0), std::numeric_limits<std::int32_t>::min());
        // One above the largest 32-bit value, which a double holds exactly.
        QVERIFY_THROWS_EXCEPTION(StepFailure, ::roundLong(2147483648.0));
    }

    void numberTexts()
    {
        QCOMPARE(numberText(7), QStringLiteral("7"));
        QCOMPARE(numberText(-12), QStringLiteral("-12"));
        QCOMPARE(numberText(0), QStringLiteral("0"));
        // A blank stands where the minus sign would be, for zero too.
        QCOMPARE(spaceNumber(7), QStringLiteral(" 7"));
        QCOMPARE(spaceNumber(104), QStringLiteral(" 104"));
        QCOMPARE(spaceNumber(0), QStringLiteral(" 0"));
        QCOMPARE(spaceNumber(-3), QStringLiteral("-3"));
    }

    // drawInt covers 0..k-1 and nothing else; the clock mixing keeps the
    // sequence going rather than restarting it.
    void drawIntRange()
    {
        ClockRandom random(42);
        for (int k : {1, 2, 9, 10, 16, 22}) {
            std::set<int> seen;
            for (int i = 0; i < 4000; ++i) {
                random.mixClock();
                const int v = random.drawInt(k);
                QVERIFY2(v >= 0 && v < k, qPrintable(QString("k=%1 v=%2").arg(k).arg(v)));
                seen.insert(v);
            }
            // With each draw already checked to lie in 0..k-1, k distinct values mean that none
            // was missed.
            QCOMPARE(int(seen.size()), k);
        }
    }
    // mixClock is left out here, so the draws are compared on the seed alone.
    void sameSeedSameSequence()
    {
        ClockRandom a(7), b(7);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(a.drawInt(1000), b.drawInt(1000));
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
