// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt header first: moc cannot read <concepts> on its own.
#include <QtTest>

#include "board/facts.h"
#include "board/learn.h"
#include "board/practice.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <set>

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PracticeSettings)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// A scripted child: given a fact and how often it met it before, right or
// not, and the milliseconds it took.
struct Reply {
    bool right = true;
    qint64 millis = 1500;
};
using Child = std::function<Reply(const Fact &, int metBefore)>;

// One problem as it went.
struct Asked {
    Fact fact;
    bool knownBefore = false;
    bool firstLook = false;
    Reply reply;
    bool knownAfter = false;
    int knownFacts = 0; // of the chosen facts, when it was chosen
    std::size_t learning = 0; // the facts being learnt after it
};

bool knownClass(const Asked &a)
{
    return a.knownBefore || (a.firstLook && a.knownAfter);
}

PracticeSettings learnSettings(Operation operation, std::initializer_list<int> tables = {}, int range = 9,
                               int newFacts = 3)
{
    PracticeSettings settings;
    settings.choice = PracticeChoice::Learn;
    settings.range = range;
    settings.newFacts = newFacts;
    if (tables.size()) {
        TableSet set;
        for (int n : tables)
            set.set(std::size_t(n));
        settings.setTables(operation, set);
    }
    return settings;
}

// The child practises `problems` problems on a scripted clock; a wrong
// answer is retried right at once (a retry, which the rules must ignore).
std::vector<Asked> practise(const PracticeSettings &settings, Operation operation, const Child &child, int problems,
                            qint64 quickMillis = 3000)
{
    ScriptedRandom random;
    Practice practice(random, settings);
    practice.setQuickMillis(quickMillis);
    const std::vector<Fact> facts = practiceFacts(operation, settings.range, settings.tablesFor(operation));
    QDateTime clock(QDate(2026, 3, 2), QTime(16, 0), Qt::UTC);
    std::vector<Asked> asked;
    for (int i = 0; i < problems; ++i) {
        int known = 0;
        for (const Fact &f : facts)
            known += practice.progress(f).known;
        const Problem p = i == 0 ? practice.freshProblem(operation) : practice.nextProblem(operation, {});
        Asked a;
        a.fact = *practice.shownFact();
        a.knownFacts = known;
        const FactProgress before = practice.progress(a.fact);
        a.knownBefore = before.known;
        a.firstLook = before.showings == 0;
        a.reply = child(a.fact, before.showings);
        clock = clock.addMSecs(a.reply.millis);
        JudgedAnswer judged;
        judged.operation = operation;
        judged.top = p.top;
        judged.bottom = p.bottom;
        judged.verdict = a.reply.right ? Verdict::Correct : Verdict::Wrong;
        judged.millis = a.reply.millis;
        judged.at = clock;
        practice.learn(judged);
        if (!a.reply.right) {
            judged.verdict = Verdict::Correct;
            judged.retry = true;
            judged.millis = 500;
            practice.learn(judged);
        }
        a.knownAfter = practice.progress(a.fact).known;
        a.learning = practice.rules().learning(operation).size();
        asked.push_back(a);
    }
    // The Learn rules draw nothing: the same child, the same problems.
    if (!random.log.isEmpty())
        qWarning() << "draws" << random.log;
    return asked;
}

Fact times(int a, int b)
{
    return {Operation::Multiply, a, b};
}

QString text(const Fact &f)
{
    static const char *const signs[] = {"+", "-", "x", "/"};
    return QStringLiteral("%1%2%3").arg(f.first).arg(QLatin1String(signs[int(f.operation)])).arg(f.second);
}

const Child knowsEverything = [](const Fact &, int) { return Reply {}; };
// Knows the facts whose numbers hash to even, about half of them; learns
// the others by the third time it met them.
const Child knowsHalf = [](const Fact &f, int met) {
    const bool known = ((f.first * 7 + f.second * 13 + f.first * f.second) % 2) == 0;
    return Reply {known || met >= 2, 1500};
};
// Knows nothing; right and quick from the fourth time it met a fact.
const Child learnsSlowly = [](const Fact &, int met) { return Reply {met >= 3, 1500}; };

// The share of known facts in every run of 20 whose problems all came
// while enough facts were known for it.
std::pair<double, int> worstRun(const std::vector<Asked> &asked)
{
    double worst = 1.0;
    int runs = 0;
    for (std::size_t end = LearnRules::shareRun; end <= asked.size(); ++end) {
        int known = 0;
        bool enough = true;
        for (std::size_t i = end - LearnRules::shareRun; i < end; ++i) {
            known += knownClass(asked[i]);
            enough &= asked[i].knownFacts >= LearnRules::knownForShare;
        }
        if (!enough)
            continue;
        worst = std::min(worst, known / double(LearnRules::shareRun));
        ++runs;
    }
    return {worst, runs};
}

} // namespace

// The Learn rules over scripted children: what they are asked, in which
// order, how often, and how quick counts.
class TestLearn : public QObject {
    Q_OBJECT
private slots:
    // A child who knows every chosen fact meets each once in the first pass,
    // in the teaching order, and is then only reviewed.
    void firstPass_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<PracticeSettings>("settings");
        QTest::newRow("x7, 0-9") << Operation::Multiply << learnSettings(Operation::Multiply, {7});
        QTest::newRow("x, 0-9") << Operation::Multiply << learnSettings(Operation::Multiply);
        QTest::newRow("x, 0-12") << Operation::Multiply << learnSettings(Operation::Multiply, {}, 12);
        QTest::newRow("+, 0-10") << Operation::Add << learnSettings(Operation::Add, {}, 10);
        QTest::newRow("-, 0-9") << Operation::Subtract << learnSettings(Operation::Subtract);
        QTest::newRow("/ by 3 4, 0-12") << Operation::Divide << learnSettings(Operation::Divide, {3, 4}, 12);
    }
    void firstPass()
    {
        QFETCH(Operation, op);
        QFETCH(PracticeSettings, settings);
        const std::vector<Fact> facts = practiceFacts(op, settings.range, settings.tablesFor(op));
        const int n = int(facts.size());
        const std::vector<Asked> asked = practise(settings, op, knowsEverything, n + 40);
        std::set<Fact> met;
        for (int i = 0; i < n; ++i) {
            QVERIFY2(asked[std::size_t(i)].firstLook, qPrintable(text(asked[std::size_t(i)].fact)));
            met.insert(asked[std::size_t(i)].fact);
            if (i > 0)
                QVERIFY2(teachingRank(asked[std::size_t(i - 1)].fact) <= teachingRank(asked[std::size_t(i)].fact),
                         qPrintable(text(asked[std::size_t(i)].fact)));
        }
        QCOMPARE(int(met.size()), n);
        for (std::size_t i = std::size_t(n); i < asked.size(); ++i) {
            QVERIFY(asked[i].knownBefore);
            QVERIFY(asked[i].fact != asked[i - 1].fact);
        }
        // Reviews go oldest first: the 40 after the pass are the first 40 met.
        for (int i = 0; i < 40 && i < n; ++i)
            QCOMPARE(text(asked[std::size_t(n + i)].fact), text(asked[std::size_t(i)].fact));
        qInfo().noquote() << QStringLiteral("a child who knows every fact: the grid is filled after %1 problems "
                                            "(%2 min at 1.5 s a problem)")
                                 .arg(n)
                                 .arg(n * 1.5 / 60, 0, 'f', 1);
    }

    // The order new facts come in, from the one table in the rules.
    void teachingOrder_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<int>("range");
        QTest::addColumn<std::vector<int>>("steps"); // of the first looks, as they first came

        QTest::newRow("x 0-12") << Operation::Multiply << 12
                                << std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("x 0-9: no 10, 11, 12")
            << Operation::Multiply << 9 << std::vector<int> {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("+ 0-10: +0, +1, doubles, +10, make ten, the rest")
            << Operation::Add << 10 << std::vector<int> {13, 14, 15, 16, 17, 18};
        QTest::newRow("- after the addition it undoes")
            << Operation::Subtract << 10 << std::vector<int> {13, 14, 15, 16, 17, 18};
        QTest::newRow("/ after the multiplication it undoes")
            << Operation::Divide << 12 << std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    void teachingOrder()
    {
        QFETCH(Operation, op);
        QFETCH(int, range);
        QFETCH(std::vector<int>, steps);
        PracticeSettings settings = learnSettings(op, {}, range);
        const int n = int(practiceFacts(op, range, allTables).size());
        std::vector<int> seen;
        for (const Asked &a : practise(settings, op, knowsEverything, n)) {
            const int step = teachingRank(a.fact) / 10000;
            if (seen.empty() || seen.back() != step)
                seen.push_back(step);
        }
        QCOMPARE(seen, steps);
        // The multiplication tables' steps, as the rules name them.
        if (op == Operation::Multiply && range == 12) {
            std::vector<int> tables;
            for (int step : seen)
                tables.push_back(::teachingOrder[std::size_t(step)].n);
            QCOMPARE(tables, (std::vector<int> {0, 1, 10, 2, 5, 9, 3, 4, 6, 7, 8, 11, 12}));
        }
    }

    // A child who knows nothing is never learning more than NewFacts facts,
    // and until it knows one meets no more than that (two with one, so no
    // fact comes twice in a row); it still gets somewhere.
    void knowsNothing_data()
    {
        QTest::addColumn<int>("newFacts");
        for (int n : {1, 3, 8})
            QTest::addRow("%d new facts", n) << n;
    }
    void knowsNothing()
    {
        QFETCH(int, newFacts);
        const PracticeSettings settings = learnSettings(Operation::Multiply, {}, 9, newFacts);
        const std::vector<Asked> asked = practise(settings, Operation::Multiply, learnsSlowly, 400);
        std::set<Fact> beforeKnown;
        bool anyKnown = false;
        int known = 0;
        std::set<Fact> everKnown;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const Asked &a = asked[i];
            QVERIFY(int(a.learning) <= newFacts);
            anyKnown |= a.knownFacts > 0;
            if (!anyKnown)
                beforeKnown.insert(a.fact);
            if (a.knownAfter)
                everKnown.insert(a.fact);
            if (i > 0)
                QVERIFY2(a.fact != asked[i - 1].fact, qPrintable(text(a.fact)));
        }
        known = int(everKnown.size());
        QVERIFY2(int(beforeKnown.size()) <= std::max(newFacts, 2), qPrintable(QString::number(beforeKnown.size())));
        QVERIFY2(known >= 12, qPrintable(QString::number(known)));
        qInfo().noquote() << QStringLiteral("%1 new facts at a time: %2 facts met before the first was known, "
                                            "%3 of 100 known after 400 problems")
                                 .arg(newFacts)
                                 .arg(beforeKnown.size())
                                 .arg(known);
    }

    // At least 80 % of every run of 20 are facts the child knew, whatever
    // the child, once enough facts are known.
    void shareOfKnown_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("newFacts");
        QTest::addColumn<int>("range");
        for (int n : {1, 3, 8}) {
            QTest::addRow("knows half, %d new", n) << QStringLiteral("half") << n << 9;
            QTest::addRow("learns slowly, %d new", n) << QStringLiteral("slow") << n << 9;
        }
        QTest::newRow("knows half, 0-12") << QStringLiteral("half") << 3 << 12;
        QTest::newRow("slips now and then") << QStringLiteral("slips") << 3 << 12;
    }
    void shareOfKnown()
    {
        QFETCH(QString, who);
        QFETCH(int, newFacts);
        QFETCH(int, range);
        int slip = 0;
        const Child slips = [&slip](const Fact &f, int met) {
            // Knows everything but misses one answer in seven, and each
            // fact of the x8 table the first two times.
            const bool right = (++slip % 7 != 0) && !((f.first == 8 || f.second == 8) && met < 2);
            return Reply {right, 1500};
        };
        const Child &child = who == u"half" ? knowsHalf : who == u"slow" ? learnsSlowly : slips;
        const std::vector<Asked> asked
            = practise(learnSettings(Operation::Multiply, {}, range, newFacts), Operation::Multiply, child, 1500);
        const auto [worst, runs] = worstRun(asked);
        QVERIFY(runs > 1000);
        QVERIFY2(worst >= 0.8, qPrintable(QString::number(worst)));
        if (who == u"half" && newFacts == 3 && range == 9) {
            QStringList blocks;
            for (std::size_t from = 0; from + 20 <= 200; from += 20) {
                int known = 0;
                for (std::size_t i = from; i < from + 20; ++i)
                    known += knownClass(asked[i]);
                blocks << QString::number(known * 5);
            }
            std::size_t filled = 0;
            std::set<Fact> met;
            for (std::size_t i = 0; i < asked.size() && met.size() < 100; ++i) {
                met.insert(asked[i].fact);
                filled = i + 1;
            }
            qInfo().noquote() << QStringLiteral("a child who knows about half of x 0-9: known facts per run of 20, "
                                                "the first ten runs: %1 %; the worst run of all: %2 %; every fact "
                                                "met after %3 problems")
                                     .arg(blocks.join(QStringLiteral(", ")))
                                     .arg(worst * 100, 0, 'f', 0)
                                     .arg(filled);
        }
    }

    // A missed fact comes again as the second problem after it (within 3).
    void missedComesBack_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<int>("misses");
        QTest::newRow("x7, misses 7x8 once") << QStringLiteral("78") << QList<int> {7} << 1;
        QTest::newRow("x, misses 6x7 three times") << QStringLiteral("67") << QList<int> {} << 3;
        QTest::newRow("x, a known fact slips") << QStringLiteral("slip") << QList<int> {} << 1;
    }
    void missedComesBack()
    {
        QFETCH(QString, who);
        QFETCH(QList<int>, tables);
        QFETCH(int, misses);
        const Child child = [&who](const Fact &f, int met) {
            if (who == u"78")
                return Reply {!(f == times(7, 8) && met == 0), 1500};
            if (who == u"67")
                return Reply {!(f == times(6, 7) && met < 3), 1500};
            return Reply {!(f == times(3, 4) && met == 1), 1500};
        };
        PracticeSettings settings = learnSettings(Operation::Multiply);
        if (!tables.isEmpty()) {
            TableSet set;
            for (int n : tables)
                set.set(std::size_t(n));
            settings.setTables(Operation::Multiply, set);
        }
        const std::vector<Asked> asked = practise(settings, Operation::Multiply, child, 300);
        int missed = 0;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (asked[i].reply.right)
                continue;
            ++missed;
            QVERIFY(i + 3 < asked.size());
            std::size_t back = 0;
            for (std::size_t j = i + 1; j <= i + 3 && !back; ++j)
                if (asked[j].fact == asked[i].fact)
                    back = j - i;
            QVERIFY2(back == 2,
                     qPrintable(QStringLiteral("%1 at %2: back after %3").arg(text(asked[i].fact)).arg(i).arg(back)));
        }
        QCOMPARE(missed, misses);
        // The e2e's figures: every fact of the table in the first pass, and
        // at least 80 % known in each run of 20 after it.
        if (who == u"78") {
            std::set<Fact> first;
            for (std::size_t i = 0; i < 20; ++i)
                first.insert(asked[i].fact);
            QCOMPARE(int(first.size()), 19);
        }
    }

    // A fact being learnt comes back after 1, 2, 4, then 8 problems (9 when
    // the run of 20 has its share of unknown facts already); a miss starts
    // the gaps over, until the share holds the fact back.
    void growingGaps_data()
    {
        QTest::addColumn<int>("missAt"); // the showing of 7x8 answered wrong; -1 none
        // Problems between showings; 0: 8 or 9; -1: more than 1, as the share allows.
        QTest::addColumn<QList<int>>("gaps");
        QTest::newRow("always right, slow") << -1 << QList<int> {1, 2, 4, 0, 0, 0};
        QTest::newRow("missed at the second") << 1 << QList<int> {1, 1, 1, -1};
    }
    void growingGaps()
    {
        QFETCH(int, missAt);
        QFETCH(QList<int>, gaps);
        // Right every time, but 7x8 slowly: it is never known, so it stays
        // in the set and its gaps show.
        const Child child = [missAt](const Fact &f, int met) {
            if (f != times(7, 8))
                return Reply {};
            return Reply {met != missAt, 5000};
        };
        const std::vector<Asked> asked = practise(learnSettings(Operation::Multiply), Operation::Multiply, child, 400);
        std::vector<int> at;
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (asked[i].fact == times(7, 8))
                at.push_back(int(i));
        QVERIFY(int(at.size()) > gaps.size());
        QStringList seen;
        for (std::size_t i = 1; i < at.size(); ++i)
            seen << QString::number(at[i] - at[i - 1] - 1);
        for (int i = 0; i < gaps.size(); ++i) {
            const int between = at[std::size_t(i) + 1] - at[std::size_t(i)] - 1;
            if (gaps[i] == 0)
                QVERIFY2(between == 8 || between == 9, qPrintable(seen.join(u' ')));
            else if (gaps[i] < 0)
                QVERIFY2(between > 1, qPrintable(seen.join(u' ')));
            else
                QVERIFY2(between == gaps[i], qPrintable(seen.join(u' ')));
        }
    }

    // Quick is the setting plus the child's typing time beyond an adult's
    // second; 0 is no timing at all.
    void quickTime_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<qint64>("typing"); // -1: never measured
        QTest::addColumn<qint64>("quick");
        QTest::addColumn<qint64>("answerMillis");
        QTest::addColumn<bool>("known");
        QTest::newRow("3 s, within") << 3000 << qint64(-1) << qint64(3000) << qint64(3000) << true;
        QTest::newRow("3 s, slower") << 3000 << qint64(-1) << qint64(3000) << qint64(3001) << false;
        QTest::newRow("30 s, within") << 30000 << qint64(-1) << qint64(30000) << qint64(29000) << true;
        QTest::newRow("30 s, slower") << 30000 << qint64(-1) << qint64(30000) << qint64(31000) << false;
        QTest::newRow("no timing, a minute") << 0 << qint64(-1) << qint64(0) << qint64(60000) << true;
        QTest::newRow("no timing, slow typing") << 0 << qint64(2500) << qint64(0) << qint64(60000) << true;
        QTest::newRow("slow typing added") << 3000 << qint64(2500) << qint64(4500) << qint64(4400) << true;
        QTest::newRow("slow typing added, slower") << 3000 << qint64(2500) << qint64(4500) << qint64(4600) << false;
        QTest::newRow("faster than an adult: nothing off")
            << 1500 << qint64(600) << qint64(1500) << qint64(1600) << false;
    }
    void quickTime()
    {
        QFETCH(int, setting);
        QFETCH(qint64, typing);
        QFETCH(qint64, quick);
        QFETCH(qint64, answerMillis);
        QFETCH(bool, known);
        QCOMPARE(childQuickMillis(setting, typing < 0 ? std::nullopt : std::optional<qint64>(typing)), quick);
        const Child child = [answerMillis](const Fact &, int) { return Reply {true, answerMillis}; };
        const std::vector<Asked> asked
            = practise(learnSettings(Operation::Multiply, {7}), Operation::Multiply, child, 19, quick);
        for (const Asked &a : asked)
            QCOMPARE(a.knownAfter, known);
    }

    // The next problem is chosen at once however much the record holds.
    void chooseIsQuick()
    {
        ScriptedRandom random;
        PracticeSettings settings = learnSettings(Operation::Multiply, {}, 12);
        Practice practice(random, settings);
        std::map<Fact, FactProgress> progress;
        const QDateTime day(QDate(2026, 3, 2), QTime(16, 0), Qt::UTC);
        int i = 0;
        for (Operation op : allOperations)
            for (const Fact &f : practiceFacts(op, 12, allTables))
                for (int k = 0; k < 1 + i++ % 3; ++k)
                    progress[f] = advanceProgress(progress[f], (i + k) % 4 != 0, 2000, 3000, day.addSecs(i));
        // Facts beyond what is offered, as a long record of other ranges has.
        for (int a = 13; progress.size() < 2000; ++a)
            for (int b = 0; b <= 12 && progress.size() < 2000; ++b)
                progress[Fact {Operation::Add, a, b}] = advanceProgress({}, true, 1000, 3000, day);
        QCOMPARE(progress.size(), std::size_t(2000));
        practice.setProgress(progress);
        QElapsedTimer timer;
        timer.start();
        constexpr int picks = 1000;
        Problem p = practice.freshProblem(Operation::Multiply);
        for (int k = 0; k < picks; ++k) {
            JudgedAnswer judged;
            judged.operation = Operation::Multiply;
            judged.top = p.top;
            judged.bottom = p.bottom;
            judged.verdict = k % 5 ? Verdict::Correct : Verdict::Wrong;
            judged.millis = 2000;
            judged.at = day.addSecs(k);
            practice.learn(judged);
            p = practice.nextProblem(Operation::Multiply, {});
        }
        const double micros = timer.nsecsElapsed() / 1000.0 / picks;
        qInfo().noquote()
            << QStringLiteral("the next problem, with 2,000 facts of progress: %1 µs").arg(micros, 0, 'f', 1);
        QVERIFY(micros < 1000);
    }
};

QTEST_GUILESS_MAIN(TestLearn)
#include "tst_learn.moc"
