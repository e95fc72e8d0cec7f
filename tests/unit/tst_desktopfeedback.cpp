// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfeedback.h"
#include "tools/mediapack.h"
#include "media/soundplayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Checks that DesktopFeedback puts up the right message box for three styles and stays quiet about
// a sound file that is missing. In the box tests answerBox() is queued before message() is called;
// the QTRY macros then run the event loop, where the timer finds the box, copies what it shows
// into this struct and presses OK. The sound test counts the player's started signals instead.
struct SeenBox {
    bool found = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    QWidget *parent = nullptr;
};

// Looks at the box that message() puts up and presses its OK button.
void answerBox(SeenBox *seen)
{
    // A zero timer fires on the next turn of the event loop, so it can be armed before the box
    // exists; a call that comes too early arms another.
    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerBox(seen); // not up yet
            return;
        }
        seen->found = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->modal = box->isModal();
        seen->parent = box->parentWidget();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << box->standardButton(b);
        // Pressed last, because closing may destroy the box and everything above is read from it.
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

class TestDesktopFeedback : public QObject {
    Q_OBJECT
private slots:
    // Runs before the other tests, so a PulseAudio client started by them looks for its server at
    // a path where there is none.
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/chalkpad-no-sound-server"); }

    void messageBoxes_data()
    {
        // The enums travel as int, which needs no metatype declaration; the test casts the style
        // back.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain") << int(BoxStyle::Plain) << int(QMessageBox::NoIcon);
        QTest::newRow("exclamation") << int(BoxStyle::Exclamation) << int(QMessageBox::Warning);
        QTest::newRow("stop") << int(BoxStyle::Stop) << int(QMessageBox::Critical);
    }
    void messageBoxes()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        QWidget window;
        DesktopFeedback feedback(&window);
        SeenBox seen;
        answerBox(&seen);
        bool closed = false;
        feedback.message(QStringLiteral("Please Re-Enter!"), QStringLiteral("Oops"), BoxStyle(style),
                         [&closed] { closed = true; });
        // Opened, not run: the caller goes on while the box is up.
        QVERIFY(!closed);
        QTRY_VERIFY(seen.found);
        QTRY_VERIFY(closed);
        QCOMPARE(seen.title, QStringLiteral("Oops"));
        QCOMPARE(seen.text, QStringLiteral("Please Re-Enter!"));
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
        QVERIFY(seen.modal);
        QCOMPARE(seen.parent, &window);
    }

    void defaultTitleAndAGoneParent()
    {
        // On the heap, so it can be deleted while feedback is still in use; the box must then come
        // up with no parent.
        auto *window = new QWidget;
        DesktopFeedback feedback(window);
        delete window;
        SeenBox seen;
        answerBox(&seen);
        feedback.message(QStringLiteral("Hello"));
        QTRY_VERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Chalkpad"));
        QCOMPARE(seen.parent, nullptr);
    }

    void soundsGoToItsPlayerAndBadOnesStaySilent()
    {
        DesktopFeedback feedback;
        QSignalSpy started(&feedback.soundPlayer(), &SoundPlayer::started);
        QTemporaryDir dir;
        feedback.playSound(dir.filePath(QStringLiteral("10.wav")));
        // The new directory is empty, so 10.wav is missing; the wait gives a late started signal
        // time to arrive.
        QTest::qWait(200);
        QCOMPARE(started.count(), 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());

        QVERIFY(fillMediaPack(dir.path()).errors.isEmpty());
        feedback.playSound(dir.filePath(QStringLiteral("10.wav")));
        // The spy has watched since before the failed attempt, so 1 means this play alone.
        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), dir.filePath(QStringLiteral("10.wav")));
        feedback.beep(); // must neither block nor throw
    }
};

QTEST_MAIN(TestDesktopFeedback)
#include "tst_desktopfeedback.moc"
