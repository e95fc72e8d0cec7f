// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/twips.h"
#include "reward/completiondialog.h"
#include "testsupport.h"

#include <QPushButton>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

// Drives CompletionDialog through its public calls and through key, mouse and close events,
// checking its look, its flashing and the ways it may close. Tests that need a dialog build their
// own on a fresh ScriptedRandom, so no state passes from one test to the next. That source hands
// out numbers given in advance and logs the calls made on it, which makes the flashing colours
// predictable. Choice is made known to QVariant here, before the class, because the test data
// table and the signal spy both carry it in that form.
Q_DECLARE_METATYPE(CompletionDialog::Choice)

namespace {
// Each of the four values is converted on its own, at normal scale. The right edge is therefore
// left plus width in pixels, which can differ by a pixel from converting the sum.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name.
class TestCompletionDialog : public QObject {
    Q_OBJECT
private slots:
    void designedLook()
    {
        // Declared before the dialog so that it is destroyed after it, since the dialog goes on
        // drawing from it.
        ScriptedRandom random;
        CompletionDialog dlg(random);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("You Did It ! "));
        QVERIFY(dlg.isModal());
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(!(flags
                  & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                     | Qt::WindowSystemMenuHint)));
        QVERIFY(flags & Qt::WindowTitleHint);
        const QSize client(twipsToPixels(2184), twipsToPixels(2172));
        // Equal minimum and maximum sizes are what stop the user resizing the dialog.
        QCOMPARE(dlg.minimumSize(), client);
        QCOMPARE(dlg.maximumSize(), client);
        QCOMPARE(dlg.pos(), QPoint(twipsToPixels(3216), twipsToPixels(1308)));
        QCOMPARE(dlg.backgroundColor(), QColor(Qt::white));

        struct Expected {
            QPushButton *button;
            QString caption;
            QRect geometry;
        };
        const Expected buttons[] = {
            {dlg.restartButton(), QStringLiteral("Restart"), twipsRect(360, 132, 1452, 492)},
            {dlg.goToPictureButton(), QStringLiteral("Go To Picture"), twipsRect(336, 720, 1452, 492)},
            {dlg.exitButton(), QStringLiteral("Exit Program"), twipsRect(360, 1320, 1452, 492)},
        };
        // A failed QCOMPARE returns from the whole slot, so the buttons after a failing one go
        // unchecked.
        for (const Expected &e : buttons) {
            QCOMPARE(e.button->text(), e.caption);
            QCOMPARE(e.button->geometry(), e.geometry);
            // This is the family asked for, not the one the system found, so the check holds even
            // where the font is not installed.
            QCOMPARE(e.button->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(e.button->font().pointSizeF(), 9.6);
        }
        QVERIFY(dlg.restartButton()->isDefault());
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::Button), QColor(0, 0, 192));
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::ButtonText), QColor(Qt::white));
    }

    // With the board zoomed the dialog grows with it, buttons and
    // lettering too; its place stays.
    void zoomed()
    {
        ScriptedRandom random;
        CompletionDialog normal(random);
        CompletionDialog dlg(random, nullptr, 2.0);
        QCOMPARE(dlg.minimumSize(), QSize(twipsToPixels(2184, 2.0), twipsToPixels(2172, 2.0)));
        QCOMPARE(dlg.maximumSize(), dlg.minimumSize());
        QCOMPARE(dlg.pos(), normal.pos());
        const QPushButton *pairs[][2] = {{normal.restartButton(), dlg.restartButton()},
                                         {normal.goToPictureButton(), dlg.goToPictureButton()},
                                         {normal.exitButton(), dlg.exitButton()}};
        for (const auto &pair : pairs) {
            const QRect a = pair[0]->geometry(), b = pair[1]->geometry();
            // Pixels are whole numbers, so doubling a rounded value can miss the rounded double by
            // one: 10.4 rounds to 10 and doubles to 20, while 20.8 rounds to 21.
            QVERIFY(std::abs(b.x() - 2 * a.x()) <= 1 && std::abs(b.y() - 2 * a.y()) <= 1);
            QVERIFY(std::abs(b.width() - 2 * a.width()) <= 1 && std::abs(b.height() - 2 * a.height()) <= 1);
            // Twice the normal 9.6 points.
            QCOMPARE(pair[1]->font().pointSizeF(), 19.2);
        }
    }

    void paletteTable()
    {
        // The size must match the bound of the draw: drawInt(16) gives 0 to 15, and each needs an
        // entry.
        QCOMPARE(CompletionDialog::kFlashPalette.size(), size_t(16));
        QCOMPARE(CompletionDialog::kFlashPalette[0], qRgb(0, 0, 0));
        QCOMPARE(CompletionDialog::kFlashPalette[7], qRgb(192, 192, 192));
        QCOMPARE(CompletionDialog::kFlashPalette[8], qRgb(128, 128, 128));
        QCOMPARE(CompletionDialog::kFlashPalette[9], qRgb(0, 0, 255));
        QCOMPARE(CompletionDialog::kFlashPalette[14], qRgb(255, 255, 0));
        QCOMPARE(CompletionDialog::kFlashPalette[15], qRgb(255, 255, 255));
    }

    // White for the first 750 ms; each tick then takes colour drawInt(16),
    // with no stirring or reseeding of the source.
    void flashesFromTheTable()
    {
        // One scripted number for each flash below: 12 gives red, 1 dark blue, 7 light grey and 0
        // black.
        ScriptedRandom random({12, 1, 7, 0});
        CompletionDialog dlg(random);
        // Building the dialog does not start the flashing; showing it does.
        QVERIFY(!dlg.flashTimer().isActive());
        dlg.show();
        QVERIFY(dlg.flashTimer().isActive());
        QCOMPARE(dlg.flashTimer().interval(), 750);

        QTest::qWait(400);
        QCOMPARE(dlg.backgroundColor(), QColor(Qt::white));
        QVERIFY(random.log.isEmpty());
        // The wait ends at about 1400 ms at the latest, after the first tick at 750 but before the
        // second at 1500, so exactly one draw can be seen.
        QTRY_COMPARE_WITH_TIMEOUT(random.log.size(), 1, 1000);
        QCOMPARE(dlg.backgroundColor(), QColor(255, 0, 0));

        // Called directly, with no return to the event loop, so the running timer cannot slip in a
        // draw of its own.
        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(0, 0, 128));
        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(192, 192, 192));
        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(0, 0, 0));
        // Four draws of 16 and no mixing or seeding in between.
        QCOMPARE(random.log, QStringList(4, QStringLiteral("draw16")));
        // The buttons keep their own faces while the background flashes.
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::Button), QColor(0, 0, 192));
    }

    void buttonsGiveTheirChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<CompletionDialog::Choice>("choice");
        // The number is the button's place in the buttons array of the test below; the two orders
        // must stay in step.
        QTest::newRow("Restart") << 0 << CompletionDialog::Choice::Restart;
        QTest::newRow("Go To Picture") << 1 << CompletionDialog::Choice::GoToPicture;
        QTest::newRow("Exit Program") << 2 << CompletionDialog::Choice::ExitProgram;
    }
    void buttonsGiveTheirChoice()
    {
        QFETCH(int, index);
        QFETCH(CompletionDialog::Choice, choice);
        ScriptedRandom random;
        CompletionDialog dlg(random);
        QPushButton *buttons[] = {dlg.restartButton(), dlg.goToPictureButton(), dlg.exitButton()};
        // The spy must be connected before the click, as it records only later signals.
        QSignalSpy chosen(&dlg, &CompletionDialog::chosen);
        dlg.open();
        // Open returns at once, modal for the whole program.
        QVERIFY(dlg.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &dlg);
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        // One click must report once, and the signal argument, choice() and result() must all
        // agree on it.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][0].value<CompletionDialog::Choice>(), choice);
        QCOMPARE(dlg.choice(), choice);
        QCOMPARE(dlg.result(), CompletionDialog::resultFor(choice));
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.flashTimer().isActive());
    }

    void enterPressesRestart_data()
    {
        // Return and the keypad's Enter are different key codes, so each gets a row.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterPressesRestart()
    {
        QFETCH(int, key);
        ScriptedRandom random;
        CompletionDialog dlg(random);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Keys go to the focused widget, as they would from a user; the dialog itself stands in
        // when nothing has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &dlg;
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.choice(), CompletionDialog::Choice::Restart);
        QCOMPARE(dlg.result(), CompletionDialog::resultFor(CompletionDialog::Choice::Restart));
    }

    // Escape, a close request from the program or from the window system:
    // the dialog stays, still flashing.
    void onlyButtonsClose()
    {
        ScriptedRandom random;
        CompletionDialog dlg(random);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        // close() returns false when the dialog ignores the close event.
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QCloseEvent fromFrame;
        // Marks the event as coming from the window system. It then goes through notify(), because
        // sendEvent() would clear the mark.
        QSpontaneKeyEvent::setSpontaneous(&fromFrame);
        QApplication::instance()->notify(&dlg, &fromFrame);
        // A close event starts out accepted, so this shows that the dialog turned it down.
        QVERIFY(!fromFrame.isAccepted());
        // reject() can hide a dialog without any close event, so it needs a check of its own.
        dlg.reject();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.flashTimer().isActive());

        // Shown again after a button closed it, it still guards itself.
        dlg.goToPictureButton()->click();
        QVERIFY(!dlg.isVisible());
        dlg.show();
        // The leave to close that the button gave must not last into the next showing.
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestCompletionDialog)
#include "tst_completiondialog.moc"
