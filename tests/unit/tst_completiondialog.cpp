#include "platform/twips.h"
#include "reward/completiondialog.h"
#include "testsupport.h"

#include <QPushButton>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

Q_DECLARE_METATYPE(CompletionDialog::Choice)

namespace {
// A scripted source that also counts what must not happen here.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(std::vector<int> values) : m_script(std::move(values)) {}
    int drawInt(int k) override
    {
        asked.push_back(k);
        return m_script.drawInt(k);
    }
    void mixClock() override { ++mixes; }
    void seedFromClock() override { ++seeds; }
    std::vector<int> asked;
    int mixes = 0;
    int seeds = 0;

private:
    ScriptedRandom m_script;
};

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
} // namespace

class TestCompletionDialog : public QObject {
    Q_OBJECT
private slots:
    void designedLook()
    {
        ScriptedRandom random;
        CompletionDialog dlg(random);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("You Did It ! "));
        QVERIFY(dlg.isModal());
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::WindowSystemMenuHint)));
        QVERIFY(flags & Qt::WindowTitleHint);
        const QSize client(twipsToPixels(2184), twipsToPixels(2172));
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
        for (const Expected &e : buttons) {
            QCOMPARE(e.button->text(), e.caption);
            QCOMPARE(e.button->geometry(), e.geometry);
            QCOMPARE(e.button->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(e.button->font().pointSizeF(), 9.6);
        }
        QVERIFY(dlg.restartButton()->isDefault());
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::Button), QColor(0, 0, 192));
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::ButtonText), QColor(Qt::white));
    }

    void paletteTable()
    {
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
        CountingRandom random({12, 1, 7, 0});
        CompletionDialog dlg(random);
        QVERIFY(!dlg.flashTimer().isActive());
        dlg.show();
        QVERIFY(dlg.flashTimer().isActive());
        QCOMPARE(dlg.flashTimer().interval(), 750);

        QTest::qWait(400);
        QCOMPARE(dlg.backgroundColor(), QColor(Qt::white));
        QVERIFY(random.asked.empty());
        QTRY_COMPARE_WITH_TIMEOUT(random.asked.size(), size_t(1), 1000);
        QCOMPARE(dlg.backgroundColor(), QColor(255, 0, 0));

        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(0, 0, 128));
        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(192, 192, 192));
        dlg.flash();
        QCOMPARE(dlg.backgroundColor(), QColor(0, 0, 0));
        QCOMPARE(random.asked, (std::vector<int>{16, 16, 16, 16}));
        QCOMPARE(random.mixes, 0);
        QCOMPARE(random.seeds, 0);
        // The buttons keep their own faces while the background flashes.
        QCOMPARE(dlg.restartButton()->palette().color(QPalette::Button), QColor(0, 0, 192));
    }

    void buttonsGiveTheirChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<CompletionDialog::Choice>("choice");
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
        QTimer::singleShot(0, buttons[index], [b = buttons[index]] { QTest::mouseClick(b, Qt::LeftButton); });
        QCOMPARE(dlg.ask(), choice);
        QCOMPARE(dlg.choice(), choice);
        QCOMPARE(dlg.result(), CompletionDialog::resultFor(choice));
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.flashTimer().isActive());
    }

    void enterPressesRestart_data()
    {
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
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QCloseEvent fromFrame;
        QSpontaneKeyEvent::setSpontaneous(&fromFrame);
        QApplication::instance()->notify(&dlg, &fromFrame);
        QVERIFY(!fromFrame.isAccepted());
        dlg.reject();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.flashTimer().isActive());

        // Shown again after a button closed it, it still guards itself.
        dlg.goToPictureButton()->click();
        QVERIFY(!dlg.isVisible());
        dlg.show();
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
    }
};

QTEST_MAIN(TestCompletionDialog)
#include "tst_completiondialog.moc"
