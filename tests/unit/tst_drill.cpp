// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "board/drill.h"
#include "testsupport.h"

#include <QtTest>

// Tests the arithmetic drill as a player uses it: typing an answer, pressing Go! and getting the
// next problem. Each test hands the Drill a ScriptedRandom, so the numbers in a problem follow
// from the script, and the log shows which draws were made and in what order. Typed text collects
// in the drill until submit() judges and empties it; a correct answer also brings a new problem,
// while the caller adds it to the score with countCorrect(). The metatype declarations let
// Operation and Verdict be columns of the submit() table.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Verdict)

namespace {

// Steps of answer entry: "k7" is the keypad's 7, "minus" the minus key,
// "delete" the Delete key or button; any other step is one typed character.
void enter(Drill &drill, const QStringList &steps)
{
    for (const QString &step : steps) {
        // The length test keeps a typed "k" apart from a keypad step. A step that matches none of
        // the named forms gives only its first character, so it must not be empty.
        if (step.size() == 2 && step[0] == u'k')
            drill.typeDigit(step[1].digitValue());
        else if (step == QLatin1String("minus"))
            drill.typeMinus();
        else if (step == QLatin1String("delete"))
            drill.clearAnswer();
        else
            drill.typeCharacter(step[0]);
    }
}

// Goes through the same character filter as real typing, so a character the drill ignores would be
// missing from the answer.
void type(Drill &drill, const QString &text)
{
    for (QChar c : text)
        drill.typeCharacter(c);
}

} // namespace

// The drill without any window: draws come from a scripted source, so every
// problem is known and every draw is accounted for.
class TestDrill : public QObject {
    Q_OBJECT
private slots:
    // Before an operation is chosen (a hand-edited store can leave none) the
    // board shows 99 over 99 and Go! expects 0, and nothing follows a
    // correct answer.
    void noOperation()
    {
        ScriptedRandom random;
        Drill drill(random);
        QCOMPARE(drill.operation(), std::nullopt);
        QCOMPARE(drill.problem().top, 99);
        QCOMPARE(drill.problem().bottom, 99);
        QVERIFY(drill.answer().isEmpty());
        QCOMPARE(drill.expectedAnswer(), 0);

        // 198 is 99 + 99, the sum the board seems to ask for, yet it is wrong while no operation
        // is set.
        type(drill, QStringLiteral("198"));
        QCOMPARE(drill.submit(), Verdict::Wrong);
        type(drill, QStringLiteral("0"));
        QCOMPARE(drill.submit(), Verdict::Correct);
        QCOMPARE(drill.problem().top, 99);
        // Two draws of 2 for each of the two submissions and no draws of 10, since no new problem
        // is made even after the correct one.
        QCOMPARE(random.asked(), (std::vector<int> {2, 2, 2, 2}));

        drill.toggleNegatives(); // no operation: no new problem
        QVERIFY(drill.negatives());
        QCOMPARE(random.asked().size(), size_t(4));
    }

    void answerEntry_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");
        QTest::newRow("keypad digits") << QStringList {"k1", "k0"} << "10";
        QTest::newRow("typed digits") << QStringList {"k3", "4"} << "34";
        // The minus lands in front of what is there and later digits go to the end: "1", then
        // "-1", then "-12".
        QTest::newRow("minus goes to the front") << QStringList {"1", "-", "2"} << "-12";
        QTest::newRow("two minus signs") << QStringList {"5", "-", "-"} << "--5";
        QTest::newRow("minus key") << QStringList {"k7", "minus", "minus"} << "--7";
        QTest::newRow("letters and blanks") << QStringList {"k2", " ", "a", "Z"} << "2";
        QTest::newRow("backspace is no edit") << QStringList {"4", "2", "\b"} << "42";
        QTest::newRow("punctuation") << QStringList {"k8", ".", "+", ",", "\x1b", "="} << "8";
        // U+0663 and U+FF15 are digits to Unicode, and QChar::isDigit() accepts them, so a filter
        // built on it would fail this row.
        QTest::newRow("only ASCII digits") << QStringList {"1", QString(QChar(0x0663)), QString(QChar(0xff15))} << "1";
        QTest::newRow("delete empties") << QStringList {"k9", "k9", "delete"} << "";
        QTest::newRow("typing after delete") << QStringList {"-", "delete", "6"} << "6";
        // Forty digits fit no integer type; the text is kept whole here, and size matters only
        // when Go! reads it as a number.
        QTest::newRow("no length limit") << QStringList(40, QStringLiteral("7")) << QString(40, u'7');
    }
    void answerEntry()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        ScriptedRandom random;
        Drill drill(random);
        enter(drill, steps);
        QCOMPARE(drill.answer(), answer);
        QVERIFY(random.log.isEmpty()); // typing never draws
    }

    // Choosing an operation, also the one in force, draws a fresh problem
    // and empties the answer; Negatives turned on still gives a fresh
    // problem, free of signs.
    void freshProblems()
    {
        // Taken in pairs: 6 and 3 for the first choice, 7 and 5 for choosing Add again, 2 and 4
        // for turning Negatives on.
        ScriptedRandom random({6, 3, 7, 5, 2, 4});
        Drill drill(random);
        drill.chooseOperation(Operation::Add);
        type(drill, QStringLiteral("4"));
        drill.chooseOperation(Operation::Add);
        QCOMPARE(drill.operation(), Operation::Add);
        QCOMPARE(drill.problem().top, 7);
        QCOMPARE(drill.problem().bottom, 5);
        QVERIFY(drill.answer().isEmpty());

        type(drill, QStringLiteral("1"));
        random.log.clear();
        drill.toggleNegatives();
        QVERIFY(drill.negatives());
        // No draw2 appears: the sign draws belong to Go!, which is why this problem has no minus
        // signs although Negatives is on.
        QCOMPARE(random.log, (QStringList {"mix", "draw10", "draw10"}));
        QCOMPARE(drill.problem().top, 2);
        QCOMPARE(drill.problem().bottom, 4);
        QVERIFY(drill.answer().isEmpty());

        // The stored option at start sets Negatives without a problem.
        random.log.clear();
        drill.setNegatives(false);
        QVERIFY(!drill.negatives());
        QVERIFY(random.log.isEmpty());
        QCOMPARE(drill.problem().top, 2);
    }

    // One press of Go!, from a fresh problem drawn with `fresh`. Counting a
    // correct answer waits for its reward (countCorrect), so correctCount
    // stays 0 here.
    void submit_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<std::vector<int>>("fresh");
        QTest::addColumn<bool>("negatives");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<int>("retries");
        QTest::addColumn<std::vector<int>>("asked"); // the k of every draw Go! made
        QTest::addColumn<int>("top"); // the problem afterwards
        QTest::addColumn<int>("bottom");

        using V = std::vector<int>;
        const auto add = Operation::Add;
        // Even an empty answer costs the two sign draws, but it is no retry and the problem stays.
        QTest::newRow("empty") << add << V {3, 4} << false << "" << V {} << Verdict::Empty << 0 << V {2, 2} << 3 << 4;
        QTest::newRow("wrong") << add << V {3, 4} << false << "8" << V {} << Verdict::Wrong << 1 << V {2, 2} << 3 << 4;
        // The script for a correct answer starts with the two sign draws, here 0 and 0, followed
        // by the numbers of the next problem, 5 and 6.
        QTest::newRow("correct") << add << V {3, 4} << false << "7" << V {0, 0, 5, 6} << Verdict::Correct << 0
                                 << V {2, 2, 10, 10} << 5 << 6;
        QTest::newRow("leading zeros") << add << V {3, 4} << false << "007" << V {0, 0, 5, 6} << Verdict::Correct << 0
                                       << V {2, 2, 10, 10} << 5 << 6;
        // A subtraction is built backwards from its answer: draws 4 and 0 give 4 - 4, and 2 and 3
        // give 5 - 2. After a correct answer a pair of draws comes before the two that count, so
        // the 1, 1 leaves no trace in the problem.
        QTest::newRow("lone minus is zero") << Operation::Subtract << V {4, 0} << false << "-" << V {0, 0, 1, 1, 2, 3}
                                            << Verdict::Correct << 0 << V {2, 2, 10, 10, 10, 10} << 5 << 2;
        // The problem is 5 - 4, so reading "--5" as 0 makes it wrong, not refused.
        QTest::newRow("two minus signs read 0")
            << Operation::Subtract << V {4, 1} << false << "--5" << V {} << Verdict::Wrong << 1 << V {2, 2} << 5 << 4;
        QTest::newRow("minus answer") << Operation::Subtract << V {4, 1} << false << "-1" << V {} << Verdict::Wrong << 1
                                      << V {2, 2} << 5 << 4;
        // A refused number stops before the sign draws, hence the empty list, and adds no retry.
        QTest::newRow("out of range") << add << V {3, 4} << false << "99999" << V {} << Verdict::Refused << 0 << V {}
                                      << 3 << 4;
        QTest::newRow("just below range")
            << add << V {3, 4} << false << "-32769" << V {} << Verdict::Refused << 0 << V {} << 3 << 4;
        // -32768 is the lowest number let through; it is judged like any other, so it draws signs
        // and counts as a retry.
        QTest::newRow("range edge") << add << V {3, 4} << false << "-32768" << V {} << Verdict::Wrong << 1 << V {2, 2}
                                    << 3 << 4;
        // The divisor is a draw of 9 plus one, so it is never zero, and the dividend is made from
        // the answer: 8 and 7 give 63 / 9, then 3 and 5 give 20 / 4.
        QTest::newRow("divide") << Operation::Divide << V {8, 7} << false << "7" << V {0, 0, 0, 0, 3, 5}
                                << Verdict::Correct << 0 << V {2, 2, 10, 10, 9, 10} << 20 << 4;
        // The signs are drawn and then dropped, so the sequence of draws is the same with the
        // option on or off.
        QTest::newRow("negatives off ignores draws")
            << Operation::Multiply << V {2, 3} << false << "6" << V {1, 1, 7, 3} << Verdict::Correct << 0
            << V {2, 2, 10, 10} << 7 << 3;
        QTest::newRow("negatives both minus") << Operation::Multiply << V {2, 3} << true << "6" << V {1, 1, 7, 3}
                                              << Verdict::Correct << 0 << V {2, 2, 10, 10} << -7 << -3;
        // Both signs come up minus, but only the lower number takes one: 4 and 2 give 6 over -4.
        QTest::newRow("negative subtraction") << Operation::Subtract << V {3, 3} << true << "3" << V {1, 1, 0, 0, 4, 2}
                                              << Verdict::Correct << 0 << V {2, 2, 10, 10, 10, 10} << 6 << -4;
        // Signs drawn on a wrong answer are lost; 2 x 3 stays as it was.
        QTest::newRow("negatives, wrong")
            << Operation::Multiply << V {2, 3} << true << "-6" << V {1, 1} << Verdict::Wrong << 1 << V {2, 2} << 2 << 3;
    }
    void submit()
    {
        QFETCH(Operation, operation);
        QFETCH(std::vector<int>, fresh);
        QFETCH(bool, negatives);
        QFETCH(QString, typed);
        QFETCH(std::vector<int>, draws);
        QFETCH(Verdict, verdict);
        QFETCH(int, retries);
        QFETCH(std::vector<int>, asked);
        QFETCH(int, top);
        QFETCH(int, bottom);

        ScriptedRandom random(fresh);
        Drill drill(random);
        drill.setNegatives(negatives);
        drill.chooseOperation(operation);
        type(drill, typed);
        QCOMPARE(drill.answer(), typed);
        // The script for the opening problem must be used up here, or its leftovers would be taken
        // for Go!'s draws.
        QVERIFY(random.exhausted());
        // Clearing the log makes asked() below list Go!'s draws alone.
        random.log.clear();
        random.script(draws);

        QCOMPARE(drill.submit(), verdict);
        QVERIFY(random.exhausted());
        QCOMPARE(random.asked(), asked);
        // Holds for every verdict, Refused included: the player starts over with an empty answer.
        QVERIFY(drill.answer().isEmpty());
        QCOMPARE(drill.correctCount(), 0);
        QCOMPARE(drill.retryCount(), retries);
        QCOMPARE(drill.problem().top, top);
        QCOMPARE(drill.problem().bottom, bottom);
    }

    // The clock is stirred before the sign draws and again before the next
    // problem's.
    void correctAnswerDrawLog()
    {
        ScriptedRandom random({3, 4});
        Drill drill(random);
        drill.chooseOperation(Operation::Add);
        type(drill, QStringLiteral("7"));
        random.log.clear();
        QCOMPARE(drill.submit(), Verdict::Correct);
        // Compares the whole log because asked() gives only the draws and would not show where the
        // mixing falls.
        QCOMPARE(random.log, (QStringList {"mix", "draw2", "draw2", "mix", "draw10", "draw10"}));
    }

    // With Negatives on, correct answers bring signed problems, and they are
    // checked like any other.
    void signedProblems()
    {
        ScriptedRandom random({7, 3});
        Drill drill(random);
        drill.setNegatives(true);
        drill.chooseOperation(Operation::Multiply);
        // Types first and scripts afterwards, so the given draws are the ones submit() makes: two
        // signs, then the next problem's numbers if the answer is right.
        auto answer = [&](const QString &typed, std::vector<int> draws) {
            type(drill, typed);
            random.script(std::move(draws));
            return drill.submit();
        };
        QCOMPARE(answer("21", {1, 0, 7, 3}), Verdict::Correct); // then -7 x 3
        QCOMPARE(drill.problem().top, -7);
        QCOMPARE(drill.problem().bottom, 3);
        // The wrong answer uses up only its two sign draws, and -7 x 3 is still there for the next
        // line.
        QCOMPARE(answer("21", {0, 0}), Verdict::Wrong);
        QCOMPARE(answer("-21", {0, 1, 0, 6}), Verdict::Correct); // then 0 x -6
        QCOMPARE(drill.problem().top, 0);
        QCOMPARE(drill.problem().bottom, -6);
        QCOMPARE(answer("-", {0, 0, 1, 1}), Verdict::Correct); // 0, typed as a lone minus

        drill.chooseOperation(Operation::Subtract);
        // The problem from chooseOperation() had no script, so its answer is asked of the drill
        // instead of being written out.
        QCOMPARE(answer(QString::number(drill.expectedAnswer()), {1, 1, 0, 0, 4, 2}), Verdict::Correct);
        QCOMPARE(drill.problem().top, 6); // 6 - (-4)
        QCOMPARE(drill.problem().bottom, -4);
        QCOMPARE(answer("10", {0, 0, 0, 0, 0, 0}), Verdict::Correct);

        drill.chooseOperation(Operation::Divide);
        // Scripted for the next problem: 2 gives the divisor 3, which turns negative, and 4 times
        // 3 gives 12.
        QCOMPARE(answer(QString::number(drill.expectedAnswer()), {1, 1, 0, 0, 2, 4}), Verdict::Correct);
        QCOMPARE(drill.problem().top, 12); // 12 / -3
        QCOMPARE(drill.problem().bottom, -3);
        QCOMPARE(answer("-4", {0, 0, 0, 0, 0, 0}), Verdict::Correct);
        // The one retry is the wrong "21" above; changing the operation does not reset the score.
        QCOMPARE(drill.retryCount(), 1);
    }

    void score()
    {
        ScriptedRandom random;
        Drill drill(random);
        drill.chooseOperation(Operation::Add); // 0 + 0 with the fallback draws
        // Each problem is 0 + 0 again, so the two zeros are right and "1" and "2" are the retries.
        for (const char *typed : {"0", "1", "0", "2"}) {
            type(drill, QLatin1String(typed));
            // submit() counts a retry by itself, but a correct answer only scores through this
            // call.
            if (drill.submit() == Verdict::Correct)
                drill.countCorrect();
        }
        QCOMPARE(scoreText(drill.correctCount(), drill.retryCount()), QStringLiteral("Correct= 2, Retries= 2"));
        drill.resetScore();
        QCOMPARE(drill.correctCount(), 0);
        QCOMPARE(drill.retryCount(), 0);
        QCOMPARE(scoreText(drill.correctCount(), drill.retryCount()), QStringLiteral("Correct= 0, Retries= 0"));
    }

    // The counters are wide: a long session never turns correct answers
    // into errors.
    void countsPastSixteenBits()
    {
        ScriptedRandom random;
        Drill drill(random);
        drill.chooseOperation(Operation::Add);
        // 33000 is just past 32767, the largest signed 16-bit value. A digit is typed on every
        // round because submit() empties the answer.
        for (int i = 0; i < 33000; ++i) {
            drill.typeDigit(0);
            QCOMPARE(drill.submit(), Verdict::Correct);
            drill.countCorrect();
        }
        QCOMPARE(drill.correctCount(), 33000);
        QCOMPARE(scoreText(drill.correctCount(), drill.retryCount()), QStringLiteral("Correct= 33000, Retries= 0"));
    }
};

// No application object is created, so the drill must work without an event loop or a window.
QTEST_APPLESS_MAIN(TestDrill)
#include "tst_drill.moc"
