// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "board/session.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QtTest>
#include <set>

Q_DECLARE_METATYPE(Options)
Q_DECLARE_METATYPE(PracticeChoice)

namespace {

// Loads pictures of one size and says so in the log the session's signals
// go to, so a load shows where it falls among them. Names in `broken` fail.
class FakePictures final : public PictureSource {
public:
    explicit FakePictures(QStringList &log) : m_log(log) { }
    Result<QSize> loadPicture(const QString &path) override
    {
        const QString name = QFileInfo(path).fileName();
        if (broken.count(name)) {
            m_log << QStringLiteral("load %1 fails").arg(name);
            return Failure {ErrorCode::Damaged, QStringLiteral("not a picture")};
        }
        m_log << QStringLiteral("load %1").arg(name);
        return size;
    }
    QSize size {90, 90};
    std::set<QString> broken;

private:
    QStringList &m_log;
};

const char *const verdictNames[] = {"Empty", "Correct", "Wrong", "Refused"};
const char *const operationNames[] = {"Add", "Subtract", "Multiply", "Divide"};

// Every signal of the session as one line of text, in the order they came.
void record(Session &session, QStringList &log)
{
    QObject::connect(&session, &Session::problemChanged,
                     [&log](const Problem &p) { log << QStringLiteral("problem %1 %2").arg(p.top).arg(p.bottom); });
    QObject::connect(&session, &Session::answerChanged, [&log](const QString &a) { log << "answer " + a; });
    QObject::connect(&session, &Session::scoreChanged,
                     [&log](long long correct, long long retries) { log << "score " + scoreText(correct, retries); });
    QObject::connect(&session, &Session::optionsChanged, [&log](const Options &o) {
        log << QStringLiteral("options %1%2 %3x%3%4%5")
                   .arg(QLatin1String(o.operation ? operationNames[int(*o.operation)] : "none"),
                        o.negatives ? QStringLiteral(" negatives") : QString())
                   .arg(o.gridSize)
                   .arg(o.bitmap ? QString() : QStringLiteral(" no-picture"),
                        o.sounds ? QString() : QStringLiteral(" silent"));
    });
    QObject::connect(&session, &Session::answerJudged, [&log](const JudgedAnswer &j) {
        log << QStringLiteral("judged %1 %2 %3 '%4'")
                   .arg(QLatin1String(verdictNames[int(j.verdict)]))
                   .arg(j.top)
                   .arg(j.bottom)
                   .arg(j.given);
    });
    QObject::connect(&session, &Session::pictureRewardChanged,
                     [&log](bool on) { log << (on ? QStringLiteral("reward on") : QStringLiteral("reward off")); });
    QObject::connect(&session, &Session::pictureCleared, [&log] { log << QStringLiteral("cleared"); });
    QObject::connect(&session, &Session::pictureFailed,
                     [&log](const QString &path) { log << "failed " + QFileInfo(path).fileName(); });
    QObject::connect(&session, &Session::pieceRevealed, [&log](const QRect &r) {
        log << QStringLiteral("piece %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    });
    QObject::connect(&session, &Session::pictureCompleted, [&log] { log << QStringLiteral("completed"); });
    QObject::connect(&session, &Session::pictureTextWanted, [&log] { log << QStringLiteral("text"); });
    QObject::connect(&session, &Session::soundCue, [&log](SoundCue cue) {
        log << (cue == SoundCue::Piece ? QStringLiteral("sound piece") : QStringLiteral("sound completion"));
    });
    QObject::connect(&session, &Session::ending, [&log] { log << QStringLiteral("ending"); });
}

// One input of the pupil: "7" and "-" are typed keys, "k7" the keypad's 7,
// "delete", "go", "restart", "negatives", "picture" (Options > Bitmap),
// "sounds", "reset", "grid N", "op NAME", "choose restart|picture|exit".
void act(Session &session, const QString &input)
{
    const QStringList words = input.split(u' ');
    const QString &verb = words.first();
    if (verb == QLatin1String("go"))
        session.go();
    else if (verb == QLatin1String("delete"))
        session.clearAnswer();
    else if (verb == QLatin1String("restart"))
        session.restart();
    else if (verb == QLatin1String("negatives"))
        session.toggleNegatives();
    else if (verb == QLatin1String("picture"))
        session.setPictureReward(!session.options().bitmap);
    else if (verb == QLatin1String("sounds"))
        session.toggleSounds();
    else if (verb == QLatin1String("reset"))
        session.resetScore();
    else if (verb == QLatin1String("grid"))
        session.chooseGridSize(words.at(1).toInt());
    else if (verb == QLatin1String("op"))
        session.chooseOperation(
            Operation(QByteArrayList {"Add", "Subtract", "Multiply", "Divide"}.indexOf(words.at(1).toLatin1())));
    else if (verb == QLatin1String("choose"))
        session.chooseAfterCompletion(words.at(1) == QLatin1String("restart")   ? CompletionChoice::Restart
                                      : words.at(1) == QLatin1String("picture") ? CompletionChoice::GoToPicture
                                                                                : CompletionChoice::ExitProgram);
    else if (verb.size() == 2 && verb.at(0) == u'k')
        session.typeDigit(verb.at(1).digitValue());
    else
        for (QChar c : verb)
            session.typeCharacter(c);
}

// The draws of the start: the picture order (all 0: 109.bmp first, then
// 100.bmp, 101.bmp ...), the problem 3 + 4, and a 3 x 3 grid whose every
// swap leaves the cell alone, so cell (r, c) holds piece (c, r).
std::vector<int> startDraws()
{
    std::vector<int> draws(10, 0);
    draws.insert(draws.end(), {3, 4});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            draws.insert(draws.end(), {i, j});
    return draws;
}

const QStringList startLines {"options Add 3x3", "problem 3 4", "answer ", "load 109.bmp", "reward on"};

// The nine pieces of the 3 x 3 grid above on a 90 x 90 picture, in the
// order they are uncovered.
QStringList pieceLines(int k)
{
    return {QStringLiteral("piece %1,%2 30x30").arg(30 * (k / 3)).arg(30 * (k % 3)), QStringLiteral("sound piece")};
}

// A correct answer after the first: every later problem is 0 + 0 (the
// fallback draws), so "0" is right.
QStringList correctLines(const QString &typed, int top, int bottom)
{
    return {"answer " + typed, QStringLiteral("judged Correct %1 %2 '%3'").arg(top).arg(bottom).arg(typed),
            QStringLiteral("problem 0 0"), QStringLiteral("answer ")};
}

using Draws = std::vector<int>;

Draws operator+(Draws a, const Draws &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The k of each draw of n correct answers (two signs, then the next sum),
// then of cutting a grid of `grid` pieces a side.
Draws correctDraws(int n, int grid = 0)
{
    Draws draws;
    for (int i = 0; i < n; ++i)
        draws = draws + Draws {2, 2, 10, 10};
    return draws + Draws(size_t(2 * grid * grid), grid);
}

} // namespace

// The session alone: a scripted random source and a sequence of the
// pupil's inputs give the signals it sends, in order.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void inputsToSignals_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("expected"); // after the start
        QTest::addColumn<Draws>("asked"); // the k of each draw after the start

        QTest::newRow("wrong, then right") << QStringList {"8", "go", "k7", "go"}
                                           << QStringList {"answer 8",
                                                           "judged Wrong 3 4 '8'",
                                                           "answer ",
                                                           "score Correct= 0, Retries= 1",
                                                           "answer 7",
                                                           "judged Correct 3 4 '7'",
                                                           "problem 0 0",
                                                           "answer ",
                                                           "piece 0,0 30x30",
                                                           "sound piece",
                                                           "score Correct= 1, Retries= 1"}
                                           << Draws {2, 2} + correctDraws(1);
        QTest::newRow("empty and refused change no score")
            << QStringList {"go", "9", "9", "9", "9", "9", "go", "-", "delete"}
            << QStringList {"judged Empty 3 4 ''",
                            "answer ",
                            "answer 9",
                            "answer 99",
                            "answer 999",
                            "answer 9999",
                            "answer 99999",
                            "judged Refused 3 4 '99999'",
                            "answer ",
                            "answer -",
                            "answer "}
            << Draws {2, 2};

        // Eight pieces, the ninth completes: the score waits for the choice.
        QStringList eight {"7", "go"};
        QStringList eightLines
            = correctLines("7", 3, 4) + pieceLines(0) + QStringList {QStringLiteral("score Correct= 1, Retries= 0")};
        for (int k = 1; k < 8; ++k) {
            eight << "0"
                  << "go";
            eightLines << correctLines("0", 0, 0) << pieceLines(k)
                       << QStringLiteral("score Correct= %1, Retries= 0").arg(k + 1);
        }
        const QStringList ninth
            = correctLines("0", 0, 0) + pieceLines(8) + QStringList {"sound completion", "completed"};
        QTest::newRow("completed, then restart")
            << eight + QStringList {"0", "go", "go", "choose restart", "choose restart"}
            << eightLines + ninth
                   + QStringList {// Go! waits for the choice; a second choice is no choice
                                  "cleared", "load 100.bmp", "score Correct= 9, Retries= 0"}
            << correctDraws(9, 3);
        QTest::newRow("completed, then the text")
            << eight + QStringList {"0", "go", "choose picture", "0", "go"}
            << eightLines + ninth + QStringList {"text", "score Correct= 9, Retries= 0"} + correctLines("0", 0, 0)
                   + pieceLines(0) // the same grid again from its start
                   + QStringList {"score Correct= 10, Retries= 0"}
            << correctDraws(10);
        QTest::newRow("completed, then exit: the last answer is not counted")
            << eight + QStringList {"0", "go", "choose exit"} << eightLines + ninth + QStringList {"ending"}
            << correctDraws(9);

        QTest::newRow("picture reward off: a sound, no piece") << QStringList {"picture", "7", "go", "picture"}
                                                               << QStringList {"options Add 3x3 no-picture",
                                                                               "reward off",
                                                                               "answer 7",
                                                                               "judged Correct 3 4 '7'",
                                                                               "problem 0 0",
                                                                               "answer ",
                                                                               "sound piece",
                                                                               "score Correct= 1, Retries= 0",
                                                                               "options Add 3x3",
                                                                               "cleared",
                                                                               "load 100.bmp",
                                                                               "reward on"}
                                                               << correctDraws(1, 3);
        QTest::newRow("grid size: the next picture at once")
            << QStringList {"7", "go", "grid 4"}
            << correctLines("7", 3, 4) + pieceLines(0)
                   + QStringList {"score Correct= 1, Retries= 0", "options Add 4x4", "cleared", "load 100.bmp"}
            << correctDraws(1, 4);
        QTest::newRow("operation and negatives: fresh problems")
            << QStringList {"5", "op Multiply", "negatives", "sounds", "reset"}
            << QStringList {"answer 5",
                            "options Multiply 3x3",
                            "problem 0 0",
                            "answer ",
                            "options Multiply negatives 3x3",
                            "problem 0 0",
                            "answer ",
                            "options Multiply negatives 3x3 silent",
                            "score Correct= 0, Retries= 0"}
            << Draws {10, 10, 10, 10};
    }
    void inputsToSignals()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, expected);
        QFETCH(Draws, asked);

        QStringList log;
        FakePictures pictures(log);
        ScriptedRandom random(startDraws());
        Session session(random);
        session.setPictureSource(&pictures);
        record(session, log);
        Options options;
        options.gridSize = 3;
        session.start(options);
        QCOMPARE(log, startLines);
        QVERIFY(random.exhausted());

        log.clear();
        random.log.clear();
        for (const QString &input : inputs)
            act(session, input);
        QCOMPARE(log, expected);
        QCOMPARE(random.asked(), asked);
    }

    // A picture that cannot be shown: the box's signal, no grid, and a
    // correct answer rewarded with a sound; the next restart tries the
    // next picture.
    void brokenPicture()
    {
        QStringList log;
        FakePictures pictures(log);
        pictures.broken = {QStringLiteral("109.bmp")};
        ScriptedRandom random(Draws(10, 0) + Draws {3, 4});
        Session session(random);
        session.setPictureSource(&pictures);
        record(session, log);
        Options options;
        options.gridSize = 3;
        session.start(options);
        QVERIFY(!session.hasPicture());
        QVERIFY(session.pictureFile().endsWith(QLatin1String("/109.bmp")));
        QCOMPARE(random.asked(), (Draws(10, 9) + Draws {10, 10})); // no grid drawn
        act(session, QStringLiteral("7"));
        act(session, QStringLiteral("go"));
        act(session, QStringLiteral("restart"));
        QCOMPARE(log, (QStringList {"options Add 3x3", "problem 3 4", "answer ", "load 109.bmp fails", "failed 109.bmp",
                                    "reward on", "answer 7", "judged Correct 3 4 '7'", "problem 0 0", "answer ",
                                    "sound piece", "score Correct= 1, Retries= 0", "cleared", "load 100.bmp"}));
        QVERIFY(session.hasPicture());
    }

    // What Go! tells those who keep the answers: the problem as it was,
    // what was typed, the time since the problem came up, and when in UTC.
    void judgedAnswerIsTimed()
    {
        {
            // The program's own clocks: the time of day in UTC.
            ScriptedRandom random;
            Session session(random);
            QSignalSpy judged(&session, &Session::answerJudged);
            session.go();
            const QDateTime at = judged.at(0).at(0).value<JudgedAnswer>().at;
            QCOMPARE(at.timeSpec(), Qt::UTC);
            QVERIFY(qAbs(at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        }
        ScriptedRandom random(Draws(10, 0) + Draws {3, 4});
        Session session(random);
        QSignalSpy judged(&session, &Session::answerJudged);
        const auto answer = [&](int i) { return judged.at(i).at(0).value<JudgedAnswer>(); };

        qint64 now = 1000;
        const QDateTime at(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
        session.setClocks([&now] { return now; }, [at] { return at; });
        Options options;
        options.bitmap = false;
        session.start(options);

        now += 2500;
        act(session, QStringLiteral("8"));
        act(session, QStringLiteral("go"));
        now += 1500;
        act(session, QStringLiteral("7"));
        act(session, QStringLiteral("go"));
        now += 700;
        act(session, QStringLiteral("go"));

        QCOMPARE(judged.count(), 3);
        QCOMPARE(answer(0).verdict, Verdict::Wrong);
        QCOMPARE(answer(0).given, QStringLiteral("8"));
        QCOMPARE(answer(0).millis, 2500);
        QCOMPARE(answer(0).operation, std::optional(Operation::Add));
        QCOMPARE(answer(0).top, 3);
        QCOMPARE(answer(0).bottom, 4);
        QCOMPARE(answer(0).at, at);
        // A retry is timed from when the problem came up, not from the last try.
        QCOMPARE(answer(1).verdict, Verdict::Correct);
        QCOMPARE(answer(1).millis, 4000);
        // The next problem's clock starts with it.
        QCOMPARE(answer(2).verdict, Verdict::Empty);
        QCOMPARE(answer(2).millis, 700);
        QCOMPARE(answer(2).top, 0);
    }

    // Each first try moves what is known of its fact, also with the board's
    // own draws (which it leaves as they were); a retry moves nothing.
    void factProgressInEveryChoice()
    {
        ScriptedRandom random(Draws(10, 0) + Draws {3, 4});
        Session session(random);
        QSignalSpy progress(&session, &Session::factProgressChanged);
        Options options;
        options.bitmap = false;
        session.start(options);
        const QStringList drawsAtStart = random.log;
        act(session, QStringLiteral("8"));
        act(session, QStringLiteral("go"));
        act(session, QStringLiteral("7"));
        act(session, QStringLiteral("go")); // the retry
        QCOMPARE(progress.count(), 1);
        const Fact fact {Operation::Add, 3, 4};
        QCOMPARE(progress.at(0).at(0).value<Fact>(), fact);
        const FactProgress after = progress.at(0).at(1).value<FactProgress>();
        QCOMPARE(after.showings, 1);
        QVERIFY(!after.known);
        QCOMPARE(session.practice().progress(fact), after);
        // Only the signs of the two presses and the next problem were drawn.
        QCOMPARE(random.log.mid(drawsAtStart.size()).filter(QStringLiteral("draw")).size(), 2 * 2 + 2);
    }

    // Once a month, with Learn and timing, the child first types five shown
    // numbers; their median time goes into the quick time.
    void typingCheck_data()
    {
        QTest::addColumn<PracticeChoice>("choice");
        QTest::addColumn<int>("quickMillis");
        QTest::addColumn<int>("checkedDaysAgo"); // -1: never
        QTest::addColumn<bool>("asked");
        QTest::newRow("Learn, never checked") << PracticeChoice::Learn << 3000 << -1 << true;
        QTest::newRow("Learn, 29 days ago") << PracticeChoice::Learn << 3000 << 29 << false;
        QTest::newRow("Learn, 30 days ago") << PracticeChoice::Learn << 3000 << 30 << true;
        QTest::newRow("Learn, no timing") << PracticeChoice::Learn << 0 << -1 << false;
        QTest::newRow("at random") << PracticeChoice::Random << 3000 << -1 << false;
    }
    void typingCheck()
    {
        QFETCH(PracticeChoice, choice);
        QFETCH(int, quickMillis);
        QFETCH(int, checkedDaysAgo);
        QFETCH(bool, asked);
        ScriptedRandom random(Draws(10, 0) + Draws {3, 4, 32, 32, 0, 89, 50});
        Session session(random);
        qint64 now = 0;
        const QDateTime at(QDate(2026, 3, 2), QTime(16, 0), Qt::UTC);
        session.setClocks([&now] { return now; }, [&] { return at.addMSecs(now); });
        PracticeHistory history;
        if (checkedDaysAgo >= 0) {
            history.typingCheckedAt = at.addDays(-checkedDaysAgo);
            history.typingMillis = 1200;
        }
        session.setHistory(history);
        QSignalSpy shown(&session, &Session::typingCheckShown);
        QSignalSpy checked(&session, &Session::typingChecked);
        QSignalSpy problems(&session, &Session::problemChanged);
        QSignalSpy judged(&session, &Session::answerJudged);
        Options options;
        options.bitmap = false;
        PracticeSettings practice;
        practice.choice = choice;
        practice.quickMillis = quickMillis;
        session.start(options, practice);
        QCOMPARE(session.typingCheckActive(), asked);
        if (!asked) {
            QCOMPARE(shown.count(), 0);
            QCOMPARE(problems.count(), 1);
            QCOMPARE(session.practice().quickMillis(), childQuickMillis(quickMillis, session.typingMillis()));
            return;
        }
        QCOMPARE(problems.count(), 0);
        const QList<qint64> times {1500, 2000, 4000, 2500, 3000};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(shown.count(), i + 1);
            const int number = shown.last().at(0).toInt();
            QCOMPARE(shown.last().at(1).toInt(), i + 1);
            QCOMPARE(shown.last().at(2).toInt(), 5);
            QVERIFY(number >= 10 && number <= 99);
            if (i > 0)
                QVERIFY(number != shown.at(i - 1).at(0).toInt());
            if (i == 2) {
                // A wrong number is cleared; the same one stays, its time runs on.
                now += 1000;
                act(session, QString::number(number + 1));
                act(session, QStringLiteral("go"));
                QCOMPARE(session.drill().answer(), QString());
                QCOMPARE(shown.count(), i + 1);
                now += times[i] - 1000;
            } else {
                now += times[i];
            }
            act(session, QString::number(number));
            act(session, QStringLiteral("go"));
        }
        QCOMPARE(shown.count(), 5);
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0).toLongLong(), 2500);
        QCOMPARE(checked.at(0).at(1).toDateTime(), at.addMSecs(now));
        QCOMPARE(problems.count(), 1);
        QCOMPARE(judged.count(), 0);
        QVERIFY(!session.typingCheckActive());
        QCOMPARE(session.typingMillis(), std::optional<qint64>(2500));
        QCOMPARE(session.practice().quickMillis(), 3000 + 1500);
        // The first problem is timed from when it came, not from the check.
        now += 800;
        act(session, QStringLiteral("go"));
        QCOMPARE(judged.count(), 1);
        QCOMPARE(judged.at(0).at(0).value<JudgedAnswer>().millis, 800);
    }

    // Today's practice: what the record says, plus the time of each answer
    // since the last answer or problem, a pause over a minute left out; the
    // goal is said once a day, and a new local day starts from nothing.
    void dailyGoal()
    {
        ScriptedRandom random;
        Session session(random);
        qint64 now = 0;
        const QDateTime noon = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::LocalTime).toUTC();
        session.setClocks([&now] { return now; }, [&] { return noon.addMSecs(now); });
        PracticeHistory history;
        history.practisedTodayMillis = 4 * 60 * 1000;
        session.setHistory(history);
        QSignalSpy time(&session, &Session::practiceTimeChanged);
        QSignalSpy reached(&session, &Session::dailyGoalReached);
        Options options;
        options.bitmap = false;
        PracticeSettings practice;
        practice.choice = PracticeChoice::Learn;
        practice.quickMillis = 0; // no typing check first
        practice.sessionMinutes = 5;
        session.start(options, practice);
        QCOMPARE(time.count(), 1);
        QCOMPARE(time.last().at(0).toLongLong(), 240000);
        QCOMPARE(time.last().at(1).toLongLong(), 300000);
        const auto answerAfter = [&](qint64 millis) {
            now += millis;
            act(session, QStringLiteral("go"));
            return time.last().at(0).toLongLong();
        };
        QCOMPARE(answerAfter(20000), 260000);
        QCOMPARE(answerAfter(60000), 320000); // a minute still counts
        QCOMPARE(reached.count(), 1);
        QCOMPARE(answerAfter(60001), 320000); // a pause
        QCOMPARE(answerAfter(10000), 330000);
        QCOMPARE(reached.count(), 1); // once a day
        QCOMPARE(time.count(), 5);
        // The next local day.
        now += 24 * 3600 * 1000;
        QCOMPARE(answerAfter(0), 0);
        QCOMPARE(answerAfter(30000), 30000);
        QCOMPARE(reached.count(), 1);

        // Reached in an earlier run today: not said again; no goal, or the
        // board's own draws (the board as it always was): never.
        for (const auto &[choice, minutes] : {std::pair(PracticeChoice::Learn, 5), std::pair(PracticeChoice::Learn, 0),
                                              std::pair(PracticeChoice::Random, 5)}) {
            ScriptedRandom again;
            Session later(again);
            later.setClocks([&now] { return now; }, [&] { return noon.addMSecs(now); });
            history.practisedTodayMillis = 5 * 60 * 1000;
            later.setHistory(history);
            QSignalSpy laterTime(&later, &Session::practiceTimeChanged);
            QSignalSpy laterReached(&later, &Session::dailyGoalReached);
            practice.choice = choice;
            practice.sessionMinutes = minutes;
            later.start(options, practice);
            now += 20000;
            act(later, QStringLiteral("go"));
            QCOMPARE(laterReached.count(), 0);
            QCOMPARE(laterTime.last().at(1).toLongLong(),
                     choice == PracticeChoice::Learn ? qint64(minutes) * 60000 : 0);
        }
    }

    // The options leave as they came in, and a zoom chosen in the menu is
    // the one written; one for this run only is not.
    void optionsRoundTrip()
    {
        ScriptedRandom random;
        Session session(random);
        Options options;
        options.operation = Operation::Divide;
        options.negatives = true;
        options.gridSize = 7;
        options.extraGridSizes = {9};
        options.sounds = false;
        options.bitmap = false;
        session.start(options);
        QCOMPARE(session.options(), options);
        QSignalSpy changed(&session, &Session::optionsChanged);
        session.setZoom(150, false);
        session.setZoom(150, false);
        QCOMPARE(changed.count(), 1); // the same zoom again is no change
        QCOMPARE(session.options().zoom, 150);
        session.chooseGridSize(7);
        QVERIFY(session.options().extraGridSizes.empty());
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
