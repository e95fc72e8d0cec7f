#include "board/boardcanvas.h"
#include "board/frmblackboard.h"
#include "platform/twips.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The board window: its menus, the operation display, answer entry, Go! and
// the score. Message boxes and beeps are recorded, never shown.
class TestBoard : public QObject {
    Q_OBJECT

    RecordingFeedback feedback;
    ScriptedRandom random;
    std::unique_ptr<frmBlackBoard> board;

    template <typename T> T *child(const QString &name) { return namedChild<T>(board.get(), name); }
    QLabel *label(const char *name) { return child<QLabel>(QLatin1String(name)); }
    QAction *item(const char *name) { return child<QAction>(QLatin1String(name)); }
    QPushButton *button(const QString &name) { return child<QPushButton>(name); }
    QPushButton *key(int digit) { return button(QStringLiteral("cmdNum%1").arg((digit + 9) % 10)); }
    QString answer() { return label("lblAns")->text(); }
    bool shape(const char *name) { return child<BoardCanvas>("boardCanvas")->isShapeVisible(QLatin1String(name)); }

    void setProblem(const char *operation, const QString &top, const QString &bottom)
    {
        item(operation)->trigger();
        label("lblTopNum")->setText(top);
        label("lblBottomNum")->setText(bottom);
    }

private slots:
    void init()
    {
        feedback.clear();
        random = ScriptedRandom();
        board = std::make_unique<frmBlackBoard>(feedback, random);
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board.get()));
        feedback.clear();
        random.asked.clear();
    }
    void cleanup() { board.reset(); }

    // ---- window and menus -------------------------------------------------

    void freshBoard()
    {
        QCOMPARE(board->windowTitle(), QStringLiteral("My Math Board"));
        QVERIFY(item("mnuAdd")->isChecked());
        QVERIFY(!item("mnuNegNums")->isChecked());
        QVERIFY(item("mnu5by5")->isChecked());
        QCOMPARE(board->iGridSize(), 5);
        QVERIFY(answer().isEmpty());
        QVERIFY(!button("cmdNegSign")->isVisible());
        QVERIFY(!button("cmdTest")->isVisible());
        QVERIFY(!button("cmdTest")->isEnabled());
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Keeping Score"));
        QVERIFY(!board->windowIcon().isNull());
        // Keypad: element i bears the digit (i + 1) mod 10.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(button(QStringLiteral("cmdNum%1").arg(i))->text(), QString::number((i + 1) % 10));
    }

    void menuCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("restart") << "mnuRestart" << "&Restart";
        QTest::newRow("exit") << "mnuExit" << "&Exit";
        QTest::newRow("about") << "mnuAbout" << "About";
        QTest::newRow("negatives") << "mnuNegNums" << "Negatives";
        QTest::newRow("divide") << "mnuDivide" << "Divide";
        QTest::newRow("bitmap") << "mnuBitmap" << "Bitmap";
        QTest::newRow("3x3") << "mnu3by3" << "9  (3 X 3)";
        QTest::newRow("10x10") << "mnu10by10" << "100  (10 X 10)";
        QTest::newRow("sounds") << "mnuSounds" << "Sounds";
        QTest::newRow("show") << "mnuScoreShow" << "Show";
        QTest::newRow("reset") << "mnuReset" << "Reset";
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
        QStringList program;
        for (QAction *a : child<QMenu>("mnuProgram")->actions())
            program << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(program, (QStringList{"&Restart", "&Exit", "-", "About"}));
        QStringList math;
        for (QAction *a : child<QMenu>("mnuMath")->actions())
            math << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(math, (QStringList{"Negatives", "-", "Add", "Subtract", "Multiply", "Divide"}));
    }

    void geometry()
    {
        const double tpp = twipsPerPixel();
        auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
        QCOMPARE(board->centralWidget()->size(), QSize(px(4860), px(3588)));
        QCOMPARE(label("lblAns")->geometry(), QRect(px(708), px(2088), px(1212), px(612)));
        QCOMPARE(button("cmdGo")->geometry(), QRect(px(2592), px(648), px(612), px(1092)));
        QCOMPARE(key(0)->geometry().topLeft(), QPoint(px(3828), px(2088)));
        QCOMPARE(key(9)->geometry().topLeft(), QPoint(px(4296), px(1608)));
        // The window cannot be resized.
        QCOMPARE(board->minimumSize(), board->maximumSize());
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
        child<QAction>(operation)->trigger();
        QCOMPARE(shape("shpDivSignMid"), mid);
        QCOMPARE(shape("shpVertLine"), vert);
        QCOMPARE(shape("shpDivSignTop"), dots);
        QCOMPARE(shape("shpDivSignBottom"), dots);
        QCOMPARE(label("lblSign")->isVisible(), !signText.isEmpty());
        if (!signText.isEmpty())
            QCOMPARE(label("lblSign")->text(), signText == "=" ? QString() : signText);
        int checked = 0;
        for (const char *op : {"mnuAdd", "mnuSubtract", "mnuMultiply", "mnuDivide"})
            checked += item(op)->isChecked();
        QCOMPARE(checked, 1);
        QVERIFY(child<QAction>(operation)->isChecked());
        QVERIFY(!child<BoardCanvas>("boardCanvas")->accessibleDescription().isEmpty());
    }

    void choosingCheckedOperationStillDraws()
    {
        key(4)->click();
        random.script({6, 3});
        item("mnuAdd")->trigger();
        QVERIFY(item("mnuAdd")->isChecked());
        QCOMPARE(label("lblTopNum")->text(), QStringLiteral("6"));
        QCOMPARE(label("lblBottomNum")->text(), QStringLiteral("3"));
        QVERIFY(answer().isEmpty());
    }

    void negativesToggle()
    {
        random.script({7, 5});
        item("mnuNegNums")->trigger();
        QVERIFY(item("mnuNegNums")->isChecked());
        QVERIFY(button("cmdNegSign")->isVisible());
        // The very next problem is a fresh one, free of signs.
        QCOMPARE(label("lblTopNum")->text(), QStringLiteral("7"));
        QCOMPARE(label("lblBottomNum")->text(), QStringLiteral("5"));
        QCOMPARE(random.asked, (std::vector<int>{10, 10}));
        item("mnuNegNums")->trigger();
        QVERIFY(!item("mnuNegNums")->isChecked());
        QVERIFY(!button("cmdNegSign")->isVisible());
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
        QTest::newRow("keypad keeps focus") << QStringList{"k1", "k0"} << "10" << "cmdNum9";
        QTest::newRow("typed digit moves focus") << QStringList{"k3", "4"} << "34" << "cmdGo";
        QTest::newRow("minus goes to the front") << QStringList{"1", "-", "2"} << "-12" << "cmdGo";
        QTest::newRow("two minus signs") << QStringList{"5", "-", "-"} << "--5" << "cmdGo";
        QTest::newRow("minus button") << QStringList{"k7", "m", "m"} << "--7" << "cmdNegSign";
        QTest::newRow("letters and blanks swallowed") << QStringList{"k2", "Space", "a", "Z"} << "2" << "cmdGo";
        QTest::newRow("backspace swallowed") << QStringList{"4", "2", "Backspace"} << "42" << "cmdGo";
        QTest::newRow("punctuation swallowed") << QStringList{"k8", ".", "+", ",", "Escape"} << "8" << "cmdGo";
        QTest::newRow("delete key empties") << QStringList{"k9", "k9", "Delete"} << "" << "cmdGo";
        QTest::newRow("delete button empties") << QStringList{"k6", "d"} << "" << "cmdDelete";
    }
    void answerEntry()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        QFETCH(QString, focus);
        item("mnuNegNums")->trigger(); // shows the minus button
        for (const QString &step : steps) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : board.get();
            if (step.size() == 2 && step[0] == 'k') {
                key(step[1].digitValue())->setFocus();
                QTest::mouseClick(key(step[1].digitValue()), Qt::LeftButton);
            } else if (step == "m") {
                button("cmdNegSign")->setFocus();
                QTest::mouseClick(button("cmdNegSign"), Qt::LeftButton);
            } else if (step == "d") {
                button("cmdDelete")->setFocus();
                QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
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
        QCOMPARE(answer(), expected);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(feedback.messages.isEmpty());
    }

    // A key typed while a keypad button has the focus is the board's, not
    // the button's: Space must not press the focused 5.
    void focusedButtonDoesNotTakeKeys()
    {
        key(5)->setFocus();
        QTest::keyClick(key(5), Qt::Key_Space);
        QVERIFY(answer().isEmpty());
        QCOMPARE(QApplication::focusWidget(), button("cmdGo"));
    }

    void enterPressesGo_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("focus");
        QTest::newRow("return on keypad") << int(Qt::Key_Return) << "cmdNum4";
        QTest::newRow("keypad enter on delete") << int(Qt::Key_Enter) << "cmdDelete";
        QTest::newRow("return on go") << int(Qt::Key_Return) << "cmdGo";
        QTest::newRow("space on go") << int(Qt::Key_Space) << "cmdGo";
    }
    void enterPressesGo()
    {
        QFETCH(int, keyCode);
        QFETCH(QString, focus);
        setProblem("mnuAdd", "2", "3");
        key(5)->click();
        button(focus)->setFocus();
        QTest::keyClick(button(focus), Qt::Key(keyCode));
        QCOMPARE(board->iCorrect(), 1);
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

        setProblem("mnuAdd", "2", "3");
        QTest::keyPress(button("cmdGo"), Qt::Key_Return);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(ok, &repeat);
        QCOMPARE(pressed.count(), 0);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(ok, &release);
        QTest::keyClick(ok, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    // ---- Go! -----------------------------------------------------------------

    void go_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("negatives");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<QString>("message"); // "" none, else "text|title|style"
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("retries");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("newTop"); // "" when the problem stays
        QTest::addColumn<QString>("newBottom");

        const QString eeek = "Please Re-Enter!|Eeek|1";
        QTest::newRow("empty") << "mnuAdd" << "3" << "4" << "" << false << std::vector<int>{}
                               << eeek << 0 << 0 << "Keeping Score" << "" << "";
        QTest::newRow("wrong") << "mnuAdd" << "3" << "4" << "8" << false << std::vector<int>{}
                               << "Try Again!|Ooops|2" << 0 << 1 << "Correct= 0, Retries= 1" << "" << "";
        QTest::newRow("correct") << "mnuAdd" << "3" << "4" << "7" << false << std::vector<int>{0, 0, 5, 6}
                                 << "" << 1 << 0 << "Correct= 1, Retries= 0" << "5" << "6";
        QTest::newRow("lone minus is zero") << "mnuSubtract" << "4" << "4" << "-" << false << std::vector<int>{0, 0, 1, 1, 2, 3}
                                            << "" << 1 << 0 << "Correct= 1, Retries= 0" << "5" << "2";
        QTest::newRow("out of range") << "mnuAdd" << "3" << "4" << "99999" << false << std::vector<int>{}
                                      << eeek << 0 << 0 << "Keeping Score" << "" << "";
        QTest::newRow("divide") << "mnuDivide" << "63" << "9" << "7" << false << std::vector<int>{0, 0, 0, 0, 3, 5}
                                << "" << 1 << 0 << "Correct= 1, Retries= 0" << "20" << "4";
        QTest::newRow("negatives both minus") << "mnuMultiply" << "-7" << "3" << "-21" << true << std::vector<int>{1, 1, 7, 3}
                                              << "" << 1 << 0 << "Correct= 1, Retries= 0" << "-7" << "-3";
        QTest::newRow("negative subtraction") << "mnuSubtract" << "12" << "-4" << "16" << true << std::vector<int>{1, 1, 0, 0, 4, 2}
                                              << "" << 1 << 0 << "Correct= 1, Retries= 0" << "6" << "-4";
        QTest::newRow("negatives off ignores draws") << "mnuMultiply" << "2" << "3" << "6" << false << std::vector<int>{1, 1, 7, 3}
                                                     << "" << 1 << 0 << "Correct= 1, Retries= 0" << "7" << "3";
    }
    void go()
    {
        QFETCH(QString, operation);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QString, typed);
        QFETCH(bool, negatives);
        QFETCH(std::vector<int>, draws);
        QFETCH(QString, message);
        QFETCH(int, correct);
        QFETCH(int, retries);
        QFETCH(QString, score);
        QFETCH(QString, newTop);
        QFETCH(QString, newBottom);

        if (negatives)
            item("mnuNegNums")->trigger();
        setProblem(qPrintable(operation), top, bottom);
        label("lblAns")->setText(typed);
        feedback.clear();
        random.script(draws);
        button("cmdGo")->click();

        QVERIFY(random.exhausted());
        if (message.isEmpty()) {
            QVERIFY(feedback.messages.isEmpty());
            QCOMPARE(feedback.beeps, 0);
        } else {
            const QStringList parts = message.split('|');
            QCOMPARE(feedback.messages.size(), 1);
            QCOMPARE(feedback.messages[0].text, parts[0]);
            QCOMPARE(feedback.messages[0].title, parts[1]);
            QCOMPARE(int(feedback.messages[0].style), parts[2].toInt());
            QCOMPARE(feedback.events.first(), QStringLiteral("beep")); // the beep comes first
        }
        QVERIFY(answer().isEmpty());
        QCOMPARE(board->iCorrect(), correct);
        QCOMPARE(board->iRetries(), retries);
        QCOMPARE(label("lblScore")->text(), score);
        QCOMPARE(label("lblTopNum")->text(), newTop.isEmpty() ? top : newTop);
        QCOMPARE(label("lblBottomNum")->text(), newBottom.isEmpty() ? bottom : newBottom);
    }

    // The counters are wide: a long session never turns correct answers
    // into errors.
    void countsPastSixteenBits()
    {
        random.fallback = 0;
        for (int i = 0; i < 33000; ++i) {
            label("lblTopNum")->setText("0");
            label("lblBottomNum")->setText("0");
            label("lblAns")->setText("0");
            button("cmdGo")->click();
        }
        QCOMPARE(board->iCorrect(), 33000);
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Correct= 33000, Retries= 0"));
    }

    // ---- score menu ----------------------------------------------------------

    void scoreMenu()
    {
        QVERIFY(label("lblScore")->isVisible());
        item("mnuScoreShow")->trigger();
        QVERIFY(!item("mnuScoreShow")->isChecked());
        QVERIFY(!label("lblScore")->isVisible());
        setProblem("mnuAdd", "1", "1");
        label("lblAns")->setText("5");
        button("cmdGo")->click();
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Correct= 0, Retries= 1"));
        item("mnuReset")->trigger();
        QCOMPARE(label("lblScore")->text(), QStringLiteral("Correct= 0, Retries= 0"));
        QVERIFY(!label("lblScore")->isVisible());
        item("mnuScoreShow")->trigger();
        QVERIFY(label("lblScore")->isVisible());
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

    void exitEndsProgram()
    {
        QSignalSpy ending(board.get(), &frmBlackBoard::programEnding);
        item("mnuAbout")->trigger();
        item("mnuExit")->trigger();
        QCOMPARE(ending.count(), 1);
        QVERIFY(!board->isVisible());
        QVERIFY(!board->findChild<QWidget *>("aboutWindow")->isVisible());
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
