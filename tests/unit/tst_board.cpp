// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/answercheck.h"
#include "board/boardcanvas.h"
#include "board/goallight.h"
#include "board/program.h"
#include "common/numbers.h"
#include "platform/twips.h"
#include "settings/optionlocks.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Drives a whole Program through its menu items, buttons and keys, and compares what the labels
// and check marks show with what the session holds. init() builds a new Program on the recording
// feedback and the scripted random source before each test and each data row, and cleanup()
// destroys it. Numbers are scripted just before the action that draws a problem, because the
// source hands them out in order to whoever draws next. Tests that need other settings or a
// history replace the Program and must then fetch the board pointer again. The two declarations
// here let the data tables carry these types as columns.
Q_DECLARE_METATYPE(BoxStyle)
Q_DECLARE_METATYPE(Options)

// The board window's wiring: its menus and controls reach the drill and the
// options, and it shows what they hold. What the drill makes of the input
// is tst_drill's. Message boxes and beeps are recorded, never shown.
class TestBoard : public QObject {
    Q_OBJECT

    RecordingFeedback feedback;
    ScriptedRandom random;
    // Declared after the feedback and the random source it is given, so it is also destroyed
    // before them.
    std::unique_ptr<Program> program;
    // Not owned: it points at the window inside program and dangles as soon as program is reset,
    // so each rebuild sets it again.
    BoardWindow *board = nullptr;

    // namedChild() ends the whole run when the name is missing, so the results of these lookups
    // are used without a null check.
    template <typename T> T *child(const QString &name) { return namedChild<T>(board, name); }
    QLabel *label(const char *name) { return child<QLabel>(QLatin1String(name)); }
    QAction *item(const char *name) { return child<QAction>(QLatin1String(name)); }
    QPushButton *button(const QString &name) { return child<QPushButton>(name); }
    QPushButton *key(int digit) { return button(QStringLiteral("keypad%1").arg(digit)); }
    QString answer() { return label("answerLabel")->text(); }
    // The signs are shapes of the canvas, not widgets, so findChild() cannot reach them and the
    // canvas is asked by name.
    bool shape(const char *name) { return child<BoardCanvas>("boardCanvas")->isShapeVisible(QLatin1String(name)); }

    // The labels show the drill's problem and answer.
    void showsTheDrill()
    {
        // Compared with the drill rather than with fixed numbers, so this works for problems
        // nobody scripted as well.
        QCOMPARE(label("topLabel")->text(), numberText(program->session().drill().problem().top));
        QCOMPARE(label("bottomLabel")->text(), numberText(program->session().drill().problem().bottom));
        QCOMPARE(answer(), program->session().drill().answer());
    }

    // Types on the keyboard, as the pupil would.
    void type(const QString &text)
    {
        for (QChar c : text) {
            // Looked up again for each character, because a typed key can move the focus: after a
            // click on the keypad, the first digit typed sends it to Go!. With no focus at all the
            // board itself gets the key.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : board;
            QTest::keyClick(target, c.toLatin1());
        }
    }

private slots:
    void init()
    {
        feedback.clear();
        // Numbers that a failed test left unused would otherwise go into the next test's first
        // problem. No Program exists at this point, so the source can be replaced under nobody's
        // feet.
        random = ScriptedRandom();
        program = std::make_unique<Program>(feedback, random);
        board = &program->board();
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        // Cleared a second time, with the random log, so that tests count only what they cause
        // themselves and not what starting up recorded. clear() leaves whileShown, pendingAnswer
        // and failSounds as they are.
        feedback.clear();
        random.log.clear();
    }
    void cleanup()
    {
        program.reset();
        board = nullptr;
    }

    // ---- window and menus -------------------------------------------------

    void freshBoard()
    {
        QCOMPARE(board->windowTitle(), QStringLiteral("My Math Board"));
        QCOMPARE(program->session().options(), Options());
        QVERIFY(item("mnuAdd")->isChecked());
        QVERIFY(!item("mnuNegNums")->isChecked());
        QVERIFY(item("mnu5by5")->isChecked());
        QVERIFY(answer().isEmpty());
        showsTheDrill();
        QVERIFY(!button("minusButton")->isVisible());
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Keeping Score"));
        // After the first frame.
        QTRY_VERIFY(!board->windowIcon().isNull());
        for (int digit = 0; digit < 10; ++digit)
            QCOMPARE(key(digit)->text(), QString::number(digit));
        // The keypad, the minus key, Go! and Delete: no hidden extras.
        QCOMPARE(board->findChildren<QPushButton *>().size(), 13);
    }

    // What a school's administrator locks is greyed, shows their value
    // whatever the pupil's own file says, and stays when chosen from the
    // menu; what they only preset, or lock with anything but True, the pupil
    // still chooses.
    void administratorLocks_data()
    {
        QTest::addColumn<QByteArray>("system"); // the system-wide file
        QTest::addColumn<QByteArray>("pupil"); // the pupil's own
        QTest::addColumn<QStringList>("greyed");
        // Lists only items that must be ticked. An empty list therefore asserts nothing about
        // check marks, as in the sounds row, where the greyed item is in fact expected to be off.
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("chosen"); // then chosen from the menu
        QTest::addColumn<int>("zoom");
        // The two files disagree on purpose: the system one says Multiply, the pupil's says Add.
        // Under the lock Multiply is ticked, all four operations are greyed, and choosing Subtract
        // changes nothing.
        QTest::newRow("operation") << QByteArray(
            "[Startup]\nmnuAdd=False\nmnuMultiply=True\n[Locked]\nOperation=True\n")
                                   << QByteArray("[Startup]\nmnuAdd=True\nmnuMultiply=False\n")
                                   << QStringList {"mnuAdd", "mnuSubtract", "mnuMultiply", "mnuDivide"}
                                   << QStringList {"mnuMultiply"} << "mnuSubtract" << 100;
        // The lock is written in lower case here and still holds, while "yes" in the last row does
        // not: the word counts, not its case. The item chosen, 8 x 8, is also the pupil's own
        // stored size, so the lock is tried from both sides.
        QTest::newRow("pieces") << QByteArray("[Startup]\nmnu5by5=False\nmnu3by3=True\n[Locked]\nPieces=true\n")
                                << QByteArray("[Startup]\nmnu5by5=False\nmnu8by8=True\n")
                                << QStringList {"mnu3by3", "mnu5by5", "mnu10by10"} << QStringList {"mnu3by3"}
                                << "mnu8by8" << 100;
        QTest::newRow("sounds") << QByteArray("[Startup]\nmnuSounds=False\n[Locked]\nSounds=True\n")
                                << QByteArray("[Startup]\nmnuSounds=True\n") << QStringList {"mnuSounds"}
                                << QStringList {} << "mnuSounds" << 100;
        // Zoom has no check mark, so the number itself is compared: 150 from the system file must
        // win over the pupil's 100, and Normal Size must not bring it back to 100.
        QTest::newRow("zoom") << QByteArray("[View]\nZoom=150\n[Locked]\nZoom=True\n")
                              << QByteArray("[View]\nZoom=100\n")
                              << QStringList {"mnuBigger", "mnuSmaller", "mnuNormalSize"} << QStringList {}
                              << "mnuNormalSize" << 150;
        // An empty greyed list marks a row without a lock; the test then expects the chosen item
        // to change the options. Here the system's False for sounds gives way to the pupil's True.
        QTest::newRow("preset, not locked: the pupil's choice")
            << QByteArray("[Startup]\nmnuSounds=False\n") << QByteArray("[Startup]\nmnuSounds=True\n") << QStringList {}
            << QStringList {"mnuSounds"} << "mnuNegNums" << 100;
        QTest::newRow("locked with another word than True")
            << QByteArray("[Startup]\nmnuSounds=False\n[Locked]\nSounds=yes\n")
            << QByteArray("[Startup]\nmnuSounds=True\n") << QStringList {} << QStringList {"mnuSounds"} << "mnuSounds"
            << 100;
    }
    void administratorLocks()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, pupil);
        QFETCH(QStringList, greyed);
        QFETCH(QStringList, checked);
        QFETCH(QString, chosen);
        QFETCH(int, zoom);
        QTemporaryDir dir;
        // The file is closed as the lambda returns, so its bytes are on disk before a QSettings is
        // made on the same path. A QVERIFY that fails in here leaves the lambda only.
        const auto write = [&](const char *name, const QByteArray &text) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        };
        write("system.conf", system);
        write("pupil.conf", pupil);
        QSettings systemStore(dir.filePath(QStringLiteral("system.conf")), QSettings::IniFormat);
        QSettings pupilStore(dir.filePath(QStringLiteral("pupil.conf")), QSettings::IniFormat);
        const OptionLocks locks = readOptionLocks(systemStore);
        // Reset first, because assigning straight away would build the new Program while the old
        // one was still alive, both using the same feedback and random source.
        program.reset();
        program = std::make_unique<Program>(feedback, random, &pupilStore, PracticeHistory {}, locks);
        board = &program->board();
        for (const QString &name : greyed) {
            QVERIFY2(!item(qPrintable(name))->isEnabled(), qPrintable(name));
        }
        for (const QString &name : checked)
            QVERIFY2(item(qPrintable(name))->isChecked(), qPrintable(name));
        QCOMPARE(program->session().options().zoom, zoom);
        // Taken after the locks and both files have been applied, so the comparison below sees
        // only what the menu choice does.
        const Options before = program->session().options();
        // trigger() does nothing on a disabled QAction, so for a locked item this stands for the
        // pupil choosing it in vain.
        item(qPrintable(chosen))->trigger();
        if (greyed.isEmpty()) {
            QVERIFY(program->session().options() != before);
        } else {
            // All options are compared, not just the locked one, so a refused choice may not
            // change anything else on its way either.
            QCOMPARE(program->session().options(), before);
            // And the next run, from what this one stored, is the same.
            program->session().end();
            program.reset();
            program = std::make_unique<Program>(feedback, random, &pupilStore, PracticeHistory {}, locks);
            board = &program->board();
            QCOMPARE(program->session().options(), before);
        }
    }

    // The practice's range and tables have no menu on the board; locked,
    // the administrator's hold over the pupil's (or a parent's) [Practice].
    void administratorLocksThePractice_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("newFacts");
        QTest::addColumn<int>("quickMillis");
        // The pupil's file says 10, 2 and 0. Locked, the system's 12 and 5 win, and the quick time
        // is 3000 although the system file does not name it: the pupil's 0 does not fill the gap.
        // Without the lock the pupil's three values win, and the system's 6 seconds are not used.
        QTest::newRow("locked") << QByteArray("[Practice]\nRange=12\nMultiplyTables=2,5\nNewFacts=5\n"
                                              "[Locked]\nPractice=True\n")
                                << 12 << 5 << 3000;
        QTest::newRow("preset only") << QByteArray("[Practice]\nRange=12\nNewFacts=5\nQuickSeconds=6\n") << 10 << 2
                                     << 0;
    }
    void administratorLocksThePractice()
    {
        QFETCH(QByteArray, system);
        QFETCH(int, range);
        QFETCH(int, newFacts);
        QFETCH(int, quickMillis);
        QTemporaryDir dir;
        QFile systemFile(dir.filePath(QStringLiteral("system.conf")));
        QVERIFY(systemFile.open(QIODevice::WriteOnly) && systemFile.write(system) == system.size());
        // The QFile stays in scope, unlike one in a helper, so it is closed by hand: QSettings
        // opens the path by itself and would miss bytes still in this object's buffer.
        systemFile.close();
        QFile pupilFile(dir.filePath(QStringLiteral("pupil.conf")));
        QVERIFY(pupilFile.open(QIODevice::WriteOnly)
                && pupilFile.write("[Practice]\nRange=10\nNewFacts=2\nQuickSeconds=0\n") > 0);
        pupilFile.close();
        QSettings systemStore(systemFile.fileName(), QSettings::IniFormat);
        QSettings pupilStore(pupilFile.fileName(), QSettings::IniFormat);
        program.reset();
        program = std::make_unique<Program>(feedback, random, &pupilStore, PracticeHistory {},
                                            readOptionLocks(systemStore));
        board = &program->board();
        QCOMPARE(program->session().practice().settings().range, range);
        QCOMPARE(program->session().practice().settings().newFacts, newFacts);
        QCOMPARE(program->session().practice().settings().quickMillis, quickMillis);
    }

    // The past answers may still be on their way while the board is built;
    // they are waited for once, before the first problem is drawn.
    void historyComesBeforeTheFirstProblem()
    {
        // The source is replaced only once the old Program is gone, so the new log starts empty
        // and holds the draws of one start-up.
        program.reset();
        random = ScriptedRandom();
        QList<QStringList> drawnWhenAsked;
        program = std::make_unique<Program>(
            feedback, random, nullptr,
            [&] {
                // Copies the log as it stands at the moment the history is asked for. One copy in
                // the list thus means one request, and its content tells what had been drawn by
                // then.
                drawnWhenAsked << random.log;
                return PracticeHistory();
            },
            OptionLocks());
        board = &program->board();
        QCOMPARE(drawnWhenAsked.size(), 1);
        // Eleven entries, the seed and ten draws, come before the request. The full log must begin
        // with the same eleven and be longer, which shows that further draws waited until the
        // history had been returned.
        QStringList order {QStringLiteral("seed")};
        order << QStringList(10, QStringLiteral("draw9"));
        QCOMPARE(drawnWhenAsked[0], order);
        QCOMPARE(random.log.mid(0, order.size()), order);
        QVERIFY(random.log.size() > order.size());
    }

    // Learn's typing check on the board: the number stands where a problem
    // would, with what to do in the strip, no sign and no score, and a zoom
    // during it changes nothing of that; the first problem then comes with
    // its sign. Today's goal reached, the board asks, and "Stop" closes it.
    void typingCheckAndDailyGoal()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath(QStringLiteral("pupil.conf")), QSettings::IniFormat);
        store.setValue(QStringLiteral("Startup/mnuScoreShow"), QStringLiteral("True"));
        store.setValue(QStringLiteral("Practice/Choice"), QStringLiteral("Learn"));
        store.setValue(QStringLiteral("Startup/mnuBitmap"), QStringLiteral("False"));
        store.setValue(QStringLiteral("Practice/SessionMinutes"), QStringLiteral("1"));
        program.reset();
        PracticeHistory history;
        // The goal is 1 minute, 60000 ms, and 59999 of them are already done, so a single
        // millisecond of practice reaches it.
        history.practisedTodayMillis = 60 * 1000 - 1;
        program = std::make_unique<Program>(feedback, random, &store, history, OptionLocks {});
        board = &program->board();
        // init() showed the board that has just been replaced. isVisible() is false for children
        // of a window that is not shown, so the new one must be up before the checks.
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board));
        const Session &session = program->session();
        QVERIFY(session.typingCheckActive());
        QLabel *notice = label("noticeLabel");
        // Run before and after the zoom, so a new layout that brought back the sign, the score or
        // the bottom number would show.
        const auto checkShown = [&] {
            QVERIFY(notice->isVisible());
            QVERIFY(notice->text().contains(QLatin1String("Type the number")));
            QVERIFY(label("bottomLabel")->text().isEmpty());
            QVERIFY(!label("scoreLabel")->isVisible());
            for (const char *sign : {"shpDivSignMid", "shpVertLine", "shpDivSignTop", "shpDivSignBottom"})
                QVERIFY2(!shape(sign), sign);
        };
        checkShown();
        QVERIFY(child<GoalLight>(QStringLiteral("goalLight"))->isVisible());
        item("mnuBigger")->trigger();
        checkShown();
        // The counter is read before each entry: "(1 of 5)" stands until Return takes the number.
        // The number to type is read from the top label, since none was scripted.
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(notice->text().contains(QStringLiteral("(%1 of 5)").arg(i)));
            type(label("topLabel")->text());
            QTest::qWait(2); // a typing time of its own
            QTest::keyClick(board, Qt::Key_Return);
        }
        QVERIFY(!session.typingCheckActive());
        QVERIFY(!notice->isVisible());
        QVERIFY(label("scoreLabel")->isVisible());
        QVERIFY(shape("shpVertLine") && shape("shpDivSignMid")); // the plus sign
        showsTheDrill();
        // The five entries took at least 10 ms by their waits and only 1 ms was missing, yet no
        // question has come: time spent in the typing check does not count towards the goal.
        QVERIFY(feedback.questions.isEmpty());

        QSignalSpy ending(board, &BoardWindow::programEnding);
        // The right answer is worked out from the problem on the board, with the drill's own
        // operation, because the problem was not scripted.
        type(QString::number(expectedResult(session.drill().operation(), session.drill().problem().top,
                                            session.drill().problem().bottom)));
        QTest::qWait(2); // the millisecond left to the goal
        QTest::keyClick(board, Qt::Key_Return);
        QCOMPARE(feedback.questions, QStringList {QStringLiteral("That's today's practice. Well done!")});
        // The recorder only keeps the question's callback, so the program is still waiting here.
        // Answering false then ends it: one programEnding, and the board hidden.
        QVERIFY(board->isVisible());
        feedback.pendingAnswer(false);
        QCOMPARE(ending.count(), 1);
        QVERIFY(!board->isVisible());
    }

    void menuCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("restart") << "mnuRestart"
                                 << "&Restart";
        QTest::newRow("exit") << "mnuExit"
                              << "&Exit";
        QTest::newRow("about") << "mnuAbout"
                               << "About";
        QTest::newRow("negatives") << "mnuNegNums"
                                   << "Negatives";
        QTest::newRow("divide") << "mnuDivide"
                                << "Divide";
        QTest::newRow("bitmap") << "mnuBitmap"
                                << "Bitmap";
        // The text is compared exactly, so both blanks after the count matter, and so does the "&"
        // of a shortcut in the rows above.
        QTest::newRow("3x3") << "mnu3by3"
                             << "9  (3 X 3)";
        QTest::newRow("10x10") << "mnu10by10"
                               << "100  (10 X 10)";
        QTest::newRow("sounds") << "mnuSounds"
                                << "Sounds";
        QTest::newRow("show") << "mnuScoreShow"
                              << "Show";
        QTest::newRow("reset") << "mnuReset"
                               << "Reset";
    }
    void menuCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(child<QAction>(name)->text(), caption);
    }

    void menuStructure()
    {
        QCOMPARE(child<QMenu>("mnuProgram")->title(), QStringLiteral("&Program"));
        QCOMPARE(child<QMenu>("mnuMath")->title(), QStringLiteral("&Math"));
        QCOMPARE(child<QMenu>("mnuOptions")->title(), QStringLiteral("&Options"));
        // This local list hides the member of the same name until the end of the method.
        QStringList program;
        for (QAction *a : child<QMenu>("mnuProgram")->actions())
            program << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(program, (QStringList {"&Restart", "&Exit", "-", "About"}));
        QStringList math;
        for (QAction *a : child<QMenu>("mnuMath")->actions())
            math << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(math, (QStringList {"Negatives", "-", "Add", "Subtract", "Multiply", "Divide"}));
    }

    void geometry()
    {
        const double tpp = twipsPerPixel();
        // Each position and size is rounded to the nearest pixel by itself. At 15 twips a pixel,
        // 4860 gives 324 and 3588 gives 239.2, so 239; at another screen resolution the expected
        // numbers move along with the board.
        auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
        QCOMPARE(board->centralWidget()->size(), QSize(px(4860), px(3588)));
        QCOMPARE(label("answerLabel")->geometry(), QRect(px(708), px(2088), px(1212), px(612)));
        QCOMPARE(button("goButton")->geometry(), QRect(px(2592), px(648), px(612), px(1092)));
        QCOMPARE(key(0)->geometry().topLeft(), QPoint(px(3828), px(2088)));
        QCOMPARE(key(9)->geometry().topLeft(), QPoint(px(4296), px(1608)));
        // The window cannot be resized.
        QCOMPARE(board->minimumSize(), board->maximumSize());
    }

    // The chalkboard green is behind the controls, whose frames the style
    // shades from it, while the menu bar keeps the desktop's colour. The keys
    // that look alike share one palette, so the style draws them once
    // (key 3 has a lighter face of its own).
    void colours()
    {
        const QColor green(0, 64, 0);
        QCOMPARE(board->centralWidget()->palette().color(QPalette::Window), green);
        QVERIFY(board->centralWidget()->autoFillBackground());
        QCOMPARE(board->menuBar()->palette().color(QPalette::Window),
                 QApplication::palette(board->menuBar()).color(QPalette::Window));
        QCOMPARE(key(3)->palette().color(QPalette::Button), board->palette().color(QPalette::Base));
        for (int digit : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
            QCOMPARE(key(digit)->palette().color(QPalette::Window), green);
            // The cache key is the same only for palettes that share their data. Two palettes with
            // equal colours that were set up separately differ here, so giving each key its own
            // palette fails even though it looks the same.
            QCOMPARE(key(digit)->palette().cacheKey(), key(1)->palette().cacheKey());
        }
        QCOMPARE(button("goButton")->palette().cacheKey(), key(1)->palette().cacheKey());
    }

    // Each option item changes that option and nothing else, and its check
    // mark shows it.
    void optionItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Options>("expected");
        // The rows copy o as it is at that moment, and some build on the line before: "bitmap"
        // changes the defaults that "add again" used, and "sounds" those of "5x5 again". Without
        // the resets in between, a row would also expect the changes of earlier ones.
        Options o;
        o.negatives = true;
        QTest::newRow("negatives") << "mnuNegNums" << o;
        o = Options();
        o.operation = Operation::Divide;
        QTest::newRow("divide") << "mnuDivide" << o;
        o = Options();
        // Choosing what is already chosen must leave it ticked: an operation, like a size in "5x5
        // again", cannot be switched off by its own item.
        QTest::newRow("add again") << "mnuAdd" << o;
        o.bitmap = false;
        QTest::newRow("bitmap") << "mnuBitmap" << o;
        o = Options();
        o.gridSize = 8;
        QTest::newRow("8x8") << "mnu8by8" << o;
        o = Options();
        QTest::newRow("5x5 again") << "mnu5by5" << o;
        o.sounds = false;
        QTest::newRow("sounds") << "mnuSounds" << o;
        o = Options();
        o.showScore = false;
        QTest::newRow("score shown") << "mnuScoreShow" << o;
    }
    void optionItems()
    {
        QFETCH(QString, name);
        QFETCH(Options, expected);
        child<QAction>(name)->trigger();
        QCOMPARE(program->session().options(), expected);
        QCOMPARE(item("mnuNegNums")->isChecked(), expected.negatives);
        // Indexed by the number of the operation, so the names must stay in the order of the
        // Operation values.
        const char *operations[] = {"mnuAdd", "mnuSubtract", "mnuMultiply", "mnuDivide"};
        for (Operation op : allOperations)
            QCOMPARE(item(operations[int(op)])->isChecked(), op == expected.operation);
        QCOMPARE(item("mnuBitmap")->isChecked(), expected.bitmap);
        // arg() replaces both places marked %1, so 8 gives "mnu8by8". All eight sizes are looked
        // at, which shows that the old one lost its mark.
        for (int n = 3; n <= 10; ++n)
            QCOMPARE(child<QAction>(QStringLiteral("mnu%1by%1").arg(n))->isChecked(), n == expected.gridSize);
        QCOMPARE(item("mnuSounds")->isChecked(), expected.sounds);
        QCOMPARE(item("mnuScoreShow")->isChecked(), expected.showScore);
        QCOMPARE(button("minusButton")->isVisible(), expected.negatives);
        QCOMPARE(label("scoreLabel")->isVisible(), expected.showScore);
        // Restart and Pieces can be used only while the picture is on, so the "bitmap" row expects
        // both greyed.
        QCOMPARE(item("mnuRestart")->isEnabled(), expected.bitmap);
        QCOMPARE(child<QMenu>("mnuPieces")->isEnabled(), expected.bitmap);
    }

    // ---- operations and Negatives ------------------------------------------

    void signElements_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("mid");
        QTest::addColumn<bool>("vert");
        QTest::addColumn<bool>("dots");
        QTest::addColumn<QString>("signText"); // "" hidden label, "=" visible and empty
        QTest::newRow("add") << "mnuAdd" << true << true << false << "";
        // Subtract keeps the sign label visible but blank and draws only the middle bar; Multiply
        // does the opposite, an X in the label and no shape at all.
        QTest::newRow("subtract") << "mnuSubtract" << true << false << false << "=";
        QTest::newRow("multiply") << "mnuMultiply" << false << false << false << "X";
        QTest::newRow("divide") << "mnuDivide" << true << false << true << "";
    }
    void signElements()
    {
        QFETCH(QString, operation);
        QFETCH(bool, mid);
        QFETCH(bool, vert);
        QFETCH(bool, dots);
        QFETCH(QString, signText);
        // Go through every other operation first, so nothing is left over.
        for (const char *op : {"mnuDivide", "mnuMultiply", "mnuSubtract", "mnuAdd"})
            item(op)->trigger();
        // The loop ends on Add, so the subtract row, for one, proves that the vertical bar of the
        // plus sign is taken away again.
        child<QAction>(operation)->trigger();
        QCOMPARE(shape("shpDivSignMid"), mid);
        QCOMPARE(shape("shpVertLine"), vert);
        QCOMPARE(shape("shpDivSignTop"), dots);
        QCOMPARE(shape("shpDivSignBottom"), dots);
        QCOMPARE(label("signLabel")->isVisible(), !signText.isEmpty());
        if (!signText.isEmpty())
            QCOMPARE(label("signLabel")->text(), signText == "=" ? QString() : signText);
        QVERIFY(child<QAction>(operation)->isChecked());
        QVERIFY(!child<BoardCanvas>("boardCanvas")->accessibleDescription().isEmpty());
    }

    // The Math menu reaches the drill: a fresh problem on the board, the
    // answer gone.
    void mathMenuDraws()
    {
        // Gives the answer something to lose; on an empty one the check below would prove nothing.
        key(4)->click();
        // The first number becomes the top and the second the bottom. Both must be below the limit
        // of their draw, or the source throws.
        random.script({6, 3});
        item("mnuAdd")->trigger();
        QCOMPARE(program->session().drill().operation(), Operation::Add);
        QCOMPARE(label("topLabel")->text(), QStringLiteral("6"));
        QCOMPARE(label("bottomLabel")->text(), QStringLiteral("3"));
        QVERIFY(answer().isEmpty());

        random.script({7, 5});
        item("mnuNegNums")->trigger();
        QVERIFY(program->session().drill().negatives());
        QVERIFY(button("minusButton")->isVisible());
        QCOMPARE(label("topLabel")->text(), QStringLiteral("7"));
        QCOMPARE(label("bottomLabel")->text(), QStringLiteral("5"));
        // Both scripted pairs have gone into the two problems. Switching Negatives off again draws
        // from the fallback, so after that only the flag and the minus button are checked.
        QVERIFY(random.exhausted());
        item("mnuNegNums")->trigger();
        QVERIFY(!program->session().drill().negatives());
        QVERIFY(!button("minusButton")->isVisible());
    }

    // ---- answer entry --------------------------------------------------------

    // Steps: "kD" clicks keypad digit D, "m" clicks the minus button, "d"
    // clicks Delete; anything else is a key typed on the keyboard
    // ("Backspace", "Delete", "Space", "Escape" or a single character).
    void answerEntry_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("focus");
        QTest::newRow("keypad keeps focus") << QStringList {"k1", "k0"} << "10"
                                            << "keypad0";
        QTest::newRow("typed digit moves focus") << QStringList {"k3", "4"} << "34"
                                                 << "goButton";
        // The answer grows from "1" to "-1" to "-12": the minus is put before what is there, and
        // later digits still go to the end. A second minus adds another sign instead of taking the
        // first away, as the next row shows with "--5".
        QTest::newRow("minus goes to the front") << QStringList {"1", "-", "2"} << "-12"
                                                 << "goButton";
        QTest::newRow("two minus signs") << QStringList {"5", "-", "-"} << "--5"
                                         << "goButton";
        QTest::newRow("minus button") << QStringList {"k7", "m", "m"} << "--7"
                                      << "minusButton";
        QTest::newRow("letters and blanks swallowed") << QStringList {"k2", "Space", "a", "Z"} << "2"
                                                      << "goButton";
        QTest::newRow("backspace swallowed") << QStringList {"4", "2", "Backspace"} << "42"
                                             << "goButton";
        QTest::newRow("punctuation swallowed") << QStringList {"k8", ".", "+", ",", "Escape"} << "8"
                                               << "goButton";
        QTest::newRow("delete key empties") << QStringList {"k9", "k9", "Delete"} << ""
                                            << "goButton";
        QTest::newRow("delete button empties") << QStringList {"k6", "d"} << ""
                                               << "deleteButton";
    }
    void answerEntry()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        QFETCH(QString, focus);
        item("mnuNegNums")->trigger(); // shows the minus button
        for (const QString &step : steps) {
            // Each step starts from where the last one left the focus, since the final focus is
            // part of what the rows expect.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : board;
            if (step.size() == 2 && step[0] == 'k') {
                // The focus is set by hand because whether a click gives it to a push button
                // depends on the platform, and the expected focus must not.
                key(step[1].digitValue())->setFocus();
                QTest::mouseClick(key(step[1].digitValue()), Qt::LeftButton);
            } else if (step == "m") {
                button("minusButton")->setFocus();
                QTest::mouseClick(button("minusButton"), Qt::LeftButton);
            } else if (step == "d") {
                button("deleteButton")->setFocus();
                QTest::mouseClick(button("deleteButton"), Qt::LeftButton);
            } else if (step == "Backspace") {
                QTest::keyClick(target, Qt::Key_Backspace);
            } else if (step == "Delete") {
                QTest::keyClick(target, Qt::Key_Delete);
            } else if (step == "Space") {
                QTest::keyClick(target, Qt::Key_Space);
            } else if (step == "Escape") {
                QTest::keyClick(target, Qt::Key_Escape);
            } else {
                QTest::keyClick(target, step[0].toLatin1());
            }
        }
        QCOMPARE(program->session().drill().answer(), expected);
        QCOMPARE(answer(), expected);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Keys that are swallowed go without a message too.
        QVERIFY(feedback.messages.isEmpty());
    }

    // A key typed while a keypad button has the focus is the board's, not
    // the button's: Space must not press the focused 5.
    void focusedButtonDoesNotTakeKeys()
    {
        key(5)->setFocus();
        QTest::keyClick(key(5), Qt::Key_Space);
        QVERIFY(answer().isEmpty());
        // The key is used up without entering anything, but it still moves the focus to Go!, as a
        // typed digit does.
        QCOMPARE(QApplication::focusWidget(), button("goButton"));
    }

    void enterPressesGo_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("focus");
        QTest::newRow("return on keypad") << int(Qt::Key_Return) << "keypad4";
        QTest::newRow("keypad enter on delete") << int(Qt::Key_Enter) << "deleteButton";
        QTest::newRow("return on go") << int(Qt::Key_Return) << "goButton";
        // Space counts as a press only on Go! itself; on a keypad button it is swallowed.
        QTest::newRow("space on go") << int(Qt::Key_Space) << "goButton";
    }
    void enterPressesGo()
    {
        QFETCH(int, keyCode);
        QFETCH(QString, focus);
        random.script({2, 3});
        item("mnuAdd")->trigger();
        key(5)->click();
        button(focus)->setFocus();
        QTest::keyClick(button(focus), Qt::Key(keyCode));
        // 2 + 3 is answered with 5, so one correct answer means Go! ran on the answer as entered.
        // Had Delete been pressed first the answer would have been empty, and had keypad 4 been
        // pressed afterwards a 4 would be left in the next one.
        QCOMPARE(program->session().drill().correctCount(), 1);
        QVERIFY(answer().isEmpty()); // and the focused button was not pressed too
    }

    // Enter held down on the board opens a box; its key repeats must not go
    // on to press that box's button, but a fresh Enter there still does.
    void heldEnterDoesNotPressNextWindow()
    {
        QDialog box;
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        ok->setDefault(true);
        QSignalSpy pressed(ok, &QPushButton::clicked);
        box.show();

        // Pressed without a release, so for the program the key is still down when the next window
        // gets its repeats.
        QTest::keyPress(button("goButton"), Qt::Key_Return);
        // The last argument marks the event as an auto-repeat, which is what tells a held key from
        // a fresh one. sendEvent() delivers it at once, so the count can be checked on the next
        // line.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(ok, &repeat);
        QCOMPARE(pressed.count(), 0);
        // The release ends the hold, even though it arrives at the other window; the Enter after
        // it is a new press and counts.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(ok, &release);
        QTest::keyClick(ok, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    // ---- Go! -----------------------------------------------------------------

    // What the window makes of each verdict, on 3 + 4. A box comes after its
    // beep, with the typed answer still in sight; the answer is gone after.
    void go_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text"); // the box; none when empty
        QTest::addColumn<QString>("title");
        QTest::addColumn<BoxStyle>("style");
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("nextProblem");
        const QString reEnter = QStringLiteral("Please Re-Enter!");
        // An empty answer and one that is refused get the same box, and neither touches the score:
        // the label keeps its opening text, while the wrong 8 counts as one retry.
        QTest::newRow("empty") << "" << reEnter << "Eeek" << BoxStyle::Exclamation << "Keeping Score" << false;
        QTest::newRow("refused") << "99999" << reEnter << "Eeek" << BoxStyle::Exclamation << "Keeping Score" << false;
        QTest::newRow("wrong") << "8"
                               << "Try Again!"
                               << "Ooops" << BoxStyle::Stop << "Correct= 0, Retries= 1" << false;
        QTest::newRow("correct") << "7"
                                 << ""
                                 << "" << BoxStyle::Plain << "Correct= 1, Retries= 0" << true;
    }
    void go()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(BoxStyle, style);
        QFETCH(QString, score);
        QFETCH(bool, nextProblem);

        random.script({3, 4});
        item("mnuAdd")->trigger();
        type(typed);
        feedback.clear();
        QString behindTheBox;
        // The recorder runs this inside message(), before it reports the box as closed, so it sees
        // the board as the pupil would behind an open box.
        feedback.whileShown = [&] { behindTheBox = answer(); };
        // Used when the answer is right: the new problem shows 5 on top, the third number, because
        // two draws come before it. What a row leaves over goes when init() replaces the source.
        random.script({0, 0, 5, 6});
        button("goButton")->click();
        // The function refers to a local of this test, while the recorder lives on through the
        // tests after it.
        feedback.whileShown = nullptr;

        if (text.isEmpty()) {
            QVERIFY(feedback.messages.isEmpty());
            QCOMPARE(feedback.beeps, 0);
        } else {
            QCOMPARE(feedback.messages.size(), 1);
            QCOMPARE(feedback.messages[0].text, text);
            QCOMPARE(feedback.messages[0].title, title);
            QCOMPARE(feedback.messages[0].style, style);
            QCOMPARE(feedback.events.first(), QStringLiteral("beep"));
            QCOMPARE(behindTheBox, typed);
        }
        showsTheDrill();
        QVERIFY(answer().isEmpty());
        QCOMPARE(label("topLabel")->text(), nextProblem ? QStringLiteral("5") : QStringLiteral("3"));
        QCOMPARE(label("scoreLabel")->text(), score);
    }

    // ---- score menu ----------------------------------------------------------

    void scoreMenu()
    {
        QVERIFY(label("scoreLabel")->isVisible());
        item("mnuScoreShow")->trigger();
        QVERIFY(!item("mnuScoreShow")->isChecked());
        QVERIFY(!label("scoreLabel")->isVisible());
        // 1 + 1 answered with 5 is a retry. The label's text must follow even while it is hidden,
        // so that it is right when shown again.
        random.script({1, 1});
        item("mnuAdd")->trigger();
        type(QStringLiteral("5"));
        button("goButton")->click();
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 0, Retries= 1"));
        // Reset puts zeros in the label, not the opening "Keeping Score", and does not bring a
        // hidden score back.
        item("mnuReset")->trigger();
        QCOMPARE(program->session().drill().retryCount(), 0);
        QCOMPARE(label("scoreLabel")->text(), QStringLiteral("Correct= 0, Retries= 0"));
        QVERIFY(!label("scoreLabel")->isVisible());
        item("mnuScoreShow")->trigger();
        QVERIFY(label("scoreLabel")->isVisible());
    }

    // ---- program menu ----------------------------------------------------------

    void aboutIsModeless()
    {
        item("mnuAbout")->trigger();
        auto *about = board->findChild<QWidget *>("aboutWindow");
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Chalkpad"));
        QVERIFY(!about->isModal());
        auto *text = about->findChild<QWidget *>("aboutText");
        QCOMPARE(text->size(), about->size());
        QVERIFY(board->isEnabled());
    }

    // Closed and opened again, About is back at its place, scrolled to the
    // top, wherever it was left.
    void aboutOpensAtItsPlace()
    {
        item("mnuAbout")->trigger();
        auto *about = board->findChild<QWidget *>("aboutWindow");
        const QPoint designed = about->frameGeometry().topLeft();
        QCOMPARE(designed, QPoint(twipsToPixels(1752), twipsToPixels(1980)));
        auto *text = about->findChild<QAbstractScrollArea *>("aboutText");
        QScrollBar *bars[] = {text->verticalScrollBar(), text->horizontalScrollBar()};
        for (QScrollBar *bar : bars)
            bar->setValue(bar->maximum());
        // At least one bar must really have moved, or finding both at 0 later would prove nothing.
        QVERIFY(bars[0]->value() > 0 || bars[1]->value() > 0);
        about->move(designed + QPoint(60, 40));
        about->close();

        item("mnuAbout")->trigger();
        // Looked up again rather than reused, so the test holds whether About is kept or built
        // anew when it opens.
        about = board->findChild<QWidget *>("aboutWindow");
        QVERIFY(about->isVisible());
        QCOMPARE(about->frameGeometry().topLeft(), designed);
        text = about->findChild<QAbstractScrollArea *>("aboutText");
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->horizontalScrollBar()->value(), 0);

        // Open, it stays where the pupil put it.
        about->move(designed + QPoint(60, 40));
        item("mnuAbout")->trigger();
        QCOMPARE(board->findChild<QWidget *>("aboutWindow")->frameGeometry().topLeft(), designed + QPoint(60, 40));
    }

    void exitEndsProgram()
    {
        QSignalSpy ending(board, &BoardWindow::programEnding);
        // About is opened first to show that Exit takes it along, and that with two windows open
        // the end is still announced only once.
        item("mnuAbout")->trigger();
        item("mnuExit")->trigger();
        QCOMPARE(ending.count(), 1);
        QVERIFY(!board->isVisible());
        QVERIFY(!board->findChild<QWidget *>("aboutWindow")->isVisible());
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
