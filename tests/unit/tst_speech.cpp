// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "platform/speech.h"

#include <QWidget>

// Read Aloud's voice as the window's thread sees it. No engine is made: what
// the voice would hand to its thread is taken away before it arrives.
class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void handsOverOnceAfterTheRepaint();
};

namespace {

// Notes the window's paints and every event meant for the voice, in order,
// and keeps the latter from the voice.
class Watch : public QObject {
public:
    Watch(QObject *window, QObject *voice) : m_window(window), m_voice(voice) { qApp->installEventFilter(this); }
    ~Watch() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            seen << QStringLiteral("paint");
        if (watched != m_voice)
            return false;
        seen << QStringLiteral("voice");
        return true;
    }

private:
    QObject *m_window;
    QObject *m_voice;
};

} // namespace

void TestSpeech::handsOverOnceAfterTheRepaint()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Speech voice;
    voice.release();
    Watch watch(&window, &voice);

    // As on Go!: the board's numbers change, then the new problem is said;
    // a second sentence in the same turn replaces the first.
    window.update();
    voice.say(QStringLiteral("seven times eight"));
    voice.say(QStringLiteral("six times nine"));
    QTRY_VERIFY(watch.seen.contains(QStringLiteral("voice")));
    QTest::qWait(50);
    // The frame first: the speech thread and its engine take the
    // processors only once the problem is on screen.
    QVERIFY2(watch.seen.indexOf(QStringLiteral("paint")) >= 0, qPrintable(watch.seen.join(u' ')));
    QVERIFY2(watch.seen.indexOf(QStringLiteral("paint")) < watch.seen.indexOf(QStringLiteral("voice")),
             qPrintable(watch.seen.join(u' ')));
    QCOMPARE(watch.seen.count(QStringLiteral("voice")), 1);
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
