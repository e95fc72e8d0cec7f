// SPDX-License-Identifier: GPL-3.0-or-later
// The player against a real sound server: a private PulseAudio with a null
// sink, started for this program alone, so the sounds really go out (and can
// be recorded back) without a sound card or a speaker.
#include "media/soundplayer.h"

#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <memory>

namespace {

// Writes generated sine tones as WAV files, plays them through SoundPlayer and judges the result
// from outside the player: pactl lists the streams the server holds, and parec records what the
// sink plays. initTestCase has to come first, because it finds the tools, starts the server and
// points PULSE_SERVER at its socket; if it skips, Qt Test skips the other tests too. The server,
// the temporary folder and the tool paths are shared by all tests. Those that count streams
// therefore wait for the count to fall back to 0 before they end, so the next one starts from a
// silent server.
const QString kSink = QStringLiteral("chalkpad_test");

// A 16-bit PCM sine at 0.6 of full scale.
QByteArray toneWav(double seconds, int rate, int channels, double hz)
{
    // The fraction of a frame is cut off: 0.5 s at 22050 Hz gives 11025 frames.
    const int frames = int(seconds * rate);
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // The product is a double before the division by rate, so no integer division flattens the
        // wave. The largest sample is about 19660, well inside 16 bits.
        const qint16 v = qint16(std::lround(0.6 * 32767 * std::sin(2 * M_PI * hz * i / rate)));
        // All channels of a frame carry the same value, interleaved, so a stereo tone mixed down
        // to mono keeps its height.
        for (int c = 0; c < channels; ++c) {
            char b[2];
            qToLittleEndian(v, b);
            data.append(b, 2);
        }
    }
    // The array is made at its full size first, because qToLittleEndian writes into memory that
    // must already exist.
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // A 44-byte header, then the samples. The RIFF size leaves out its own first 8 bytes, hence 36
    // plus the data: 11025 mono frames are 22050 data bytes and a RIFF size of 22086. The byte
    // rate and the frame size both count 2 bytes per sample for each channel.
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(quint16(channels)) + u32(rate)
           + u32(rate * channels * 2) + u16(quint16(channels * 2)) + u16(16) + "data" + u32(data.size()) + data;
}

// Runs the event loop for a while as the window's thread does (QTest::qWait
// sleeps between its turns, which would hide a short stall).
void turnFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestSoundServer : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_pulseaudio;
    QString m_pactl;
    QString m_parec;
    // The player reaches the server through one socket; the test's own
    // pactl through another, so that the player's can be taken away while
    // the server goes on.
    QString m_socket;
    QString m_controlSocket;

    QString writeTone(const QString &name, double seconds, int rate = 22050, int channels = 1, double hz = 440)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(toneWav(seconds, rate, channels, hz));
        // The file is closed as the function returns, so the whole tone is on disk before a caller
        // can play it.
        return path;
    }

    QString pactl(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_controlSocket);
        p.setProcessEnvironment(env);
        p.start(m_pactl, args);
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
            return QStringLiteral("(pactl did not answer)");
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // How many streams are playing into the server right now.
    int streams()
    {
        const QString out = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (out.startsWith(QLatin1Char('(')))
            return -1;
        return out.split('\n', Qt::SkipEmptyParts).size();
    }

    static QString socketModule(const QString &socket)
    {
        return QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket;
    }

    bool startServer(QString *why)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(m_pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                      QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                      QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                                      QStringLiteral("module-null-sink sink_name=") + kSink, QStringLiteral("-L"),
                                      socketModule(m_socket), QStringLiteral("-L"), socketModule(m_controlSocket)});
        QElapsedTimer clock;
        clock.start();
        while (streams() < 0 && m_server.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QTest::qWait(50);
        if (streams() < 0) {
            *why = QString::fromLocal8Bit(m_server.readAll().right(400));
            return false;
        }
        return true;
    }

    void stopServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(5000);
        // A killed server leaves its sockets behind.
        QFile::remove(m_socket);
        QFile::remove(m_controlSocket);
    }

    // The index of the module that serves the player's socket.
    QString playerSocketModule()
    {
        const QStringList lines = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")})
                                      .split('\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (line.contains(QStringLiteral("socket=") + m_socket))
                return line.section(QLatin1Char('\t'), 0, 0);
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        m_pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        m_pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        m_parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (m_pulseaudio.isEmpty() || m_pactl.isEmpty() || m_parec.isEmpty())
            QSKIP("pulseaudio, pactl or parec is not installed (apt-get install pulseaudio pulseaudio-utils)");
        QVERIFY(m_dir.isValid());
        m_socket = m_dir.filePath(QStringLiteral("native"));
        m_controlSocket = m_dir.filePath(QStringLiteral("control"));
        QString why;
        if (!startServer(&why))
            QSKIP(qPrintable(QStringLiteral("could not start a private PulseAudio server: ") + why));
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + m_socket));
        // The player's own device look-up is the first in this process,
        // so it meets the private server.
    }

    void cleanupTestCase() { stopServer(); }

    void playsToTheEndInTheBackground()
    {
        const QString path = writeTone(QStringLiteral("short.wav"), 0.5);
        SoundPlayer player;
        QSignalSpy stopped(&player, &SoundPlayer::stopped);
        QElapsedTimer clock;
        clock.start();
        player.play(path);
        QVERIFY2(clock.elapsed() < 1000, "play() must return at once");
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 5000);
        // The clock started before play(), so a 0.5 s tone can't properly end before about 500 ms;
        // 450 leaves a little slack. An earlier end means the sound was cut short.
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(stopped.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);
    }

    void aNewerSoundCutsOffTheOlder()
    {
        const QString longTone = writeTone(QStringLiteral("long.wav"), 8.0, 44100, 2, 330);
        const QString shortTone = writeTone(QStringLiteral("next.wav"), 0.3, 8000, 1, 660);
        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        QSignalSpy stopped(&player, &SoundPlayer::stopped);
        player.play(longTone);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 3000);
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        player.play(shortTone);
        // Compared without waiting: play() itself has to report the end of the older sound before
        // it returns.
        QCOMPARE(stopped.count(), 1); // the long one, at once
        QTRY_COMPARE(started.count(), 2);
        QVERIFY(player.isPlaying());
        QTRY_VERIFY(streams() <= 1);
        // A null sink may take a moment to wake, but nowhere near the
        // eight seconds the first sound would have lasted.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 4000);
        QVERIFY2(clock.elapsed() < 4000, "the long sound went on playing");
        // One signal for the sound that was cut off and one for the sound that ran out.
        QCOMPARE(stopped.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);
    }

    void aBadFileSilencesTheSoundPlaying()
    {
        const QString longTone = writeTone(QStringLiteral("long2.wav"), 4.0);
        SoundPlayer player;
        player.play(longTone);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 3000);
        player.play(m_dir.filePath(QStringLiteral("missing.wav")));
        // Checked without waiting, so the failed play() must already have stopped the older sound.
        // lastStarted() still names that one, because the missing file never started.
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.lastStarted(), longTone);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);
    }

    void theToneReachesTheDevice_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("8 kHz mono") << 8000 << 1;
        QTest::newRow("22.05 kHz mono") << 22050 << 1;
        QTest::newRow("44.1 kHz stereo") << 44100 << 2;
    }
    void theToneReachesTheDevice()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        const QString path
            = writeTone(QStringLiteral("tone%1x%2.wav").arg(rate).arg(channels), 0.6, rate, channels, 500);

        // Record what the null sink plays, at a rate of our own choosing.
        QProcess recorder;
        recorder.start(m_parec,
                       {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                        kSink + QStringLiteral(".monitor")});
        QVERIFY(recorder.waitForStarted(5000));
        QTest::qWait(400);
        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        player.play(path);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 5000);
        QTest::qWait(300);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        const QByteArray raw = recorder.readAllStandardOutput();

        // Count the loud stretch and its zero crossings: 0.6 s of 500 Hz.
        const int n = int(raw.size() / 2);
        int loud = 0;
        int crossings = 0;
        int peak = 0;
        qint16 previous = 0;
        for (int i = 0; i < n; ++i) {
            const qint16 v = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
            peak = std::max(peak, std::abs(int(v)));
            if (std::abs(int(v)) > 3000)
                ++loud;
            if ((previous < 0) != (v < 0) && std::abs(int(v) - previous) > 2000)
                ++crossings;
            previous = v;
        }
        QVERIFY2(peak > 0.4 * 32767, qPrintable(QStringLiteral("peak %1 of %2 samples").arg(peak).arg(n)));
        // 90 % of a sine's samples are above 0.15 of its peak. The whole
        // 0.6 s should arrive; the recorder itself may miss a few tens of
        // milliseconds as the null sink wakes, but a sound cut short or
        // played twice falls outside.
        const double expected = 0.9 * 0.6 * 16000;
        QVERIFY2(loud > 0.85 * expected && loud < 1.06 * expected,
                 qPrintable(QStringLiteral("%1 loud samples, %2 expected").arg(loud).arg(expected)));
        QVERIFY2(std::abs(crossings - 600) < 60, qPrintable(QString::number(crossings)));
    }
    // A sound server that stalls (here stopped with SIGSTOP) while a sink
    // opens holds Qt's PulseAudio sink in start() for as long as the stall,
    // or for good. The window's thread must go on turning meanwhile, a
    // player must close at once, and sounds must come back with the server.
    void theWindowNeverWaitsOnAStalledServer()
    {
        // Long enough to be seen by pactl on a loaded machine.
        const QString tone = writeTone(QStringLiteral("stall.wav"), 3.0);
        auto player = std::make_unique<SoundPlayer>();
        player->play(tone);
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 5000);
        player->stop();
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);

        const qint64 server = m_server.processId();
        QVERIFY(server > 0);
        // Said once: the player finds its sinks' thread held in Qt.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sound server does not answer")));
        // A player that blocks this thread would never see the server go on:
        // the server is sent on from outside as well, after the test's time.
        QVERIFY(QProcess::startDetached(QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("sleep 20; kill -CONT %1").arg(server)}));
        QCOMPARE(::kill(pid_t(server), SIGSTOP), 0);
        // The widest gap between the turns of the window's event loop.
        QElapsedTimer turn;
        qint64 widest = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(1);
        connect(&beat, &QTimer::timeout, this, [&] { widest = std::max(widest, turn.restart()); });
        QElapsedTimer clock;
        clock.start();
        turn.start();
        beat.start();
        player->play(tone);
        const qint64 playMs = clock.elapsed();
        // Well past the player's patience with its sinks' thread (3 s), with
        // sounds asked for meanwhile, which are silent.
        turnFor(5000);
        player->play(tone);
        turnFor(5000);
        clock.restart();
        player.reset();
        const qint64 closeMs = clock.elapsed();
        turnFor(200);
        beat.stop();
        QCOMPARE(::kill(pid_t(server), SIGCONT), 0);
        qDebug() << "play" << playMs << "ms, close" << closeMs << "ms, widest gap" << widest << "ms";
        QVERIFY2(playMs < 50, qPrintable(QString::number(playMs)));
        QVERIFY2(closeMs < 100, qPrintable(QString::number(closeMs)));
        QVERIFY2(widest < 100, qPrintable(QString::number(widest)));

        // A new player hears its sounds once the server answers again.
        SoundPlayer next;
        QElapsedTimer back;
        back.start();
        bool heard = false;
        while (!heard && back.elapsed() < 20000) {
            next.play(tone);
            QTest::qWait(500);
            heard = streams() == 1;
        }
        qDebug() << "heard again after" << back.elapsed() << "ms";
        QVERIFY2(heard, "no sound once the server went on");
        next.stop();
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);
    }
    // A sound server can go away while a sound plays: killed, or dropping
    // its clients. The player must neither crash nor hang; its sounds
    // stop, and they come back once a server is there again.
    void outlivesTheServerGoingAway_data()
    {
        QTest::addColumn<bool>("kill");
        QTest::newRow("server killed") << true;
        QTest::newRow("connection dropped") << false;
    }
    void outlivesTheServerGoingAway()
    {
        QFETCH(bool, kill);
        const QString tone = writeTone(QStringLiteral("away.wav"), 3.0, 44100, 2, 330);
        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        // One warning each time the server goes, however many sounds it misses.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("chalkpad\\.sound")));
        for (int round = 0; round < 4; ++round) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sound server went away")));
            player.play(tone);
            QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 5000);
            QTest::qWait(100 * round);
            QElapsedTimer clock;
            clock.start();
            if (kill) {
                stopServer();
            } else {
                const QString module = playerSocketModule();
                QVERIFY(!module.isEmpty());
                pactl({QStringLiteral("unload-module"), module});
            }
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
            // A sound asked for while there is no server is silent.
            const int before = started.count();
            player.play(tone);
            QTRY_VERIFY_WITH_TIMEOUT(started.count() > before, 5000);
            QTest::qWait(300);
            if (kill) {
                QString why;
                QVERIFY2(startServer(&why), qPrintable(why));
            } else {
                pactl({QStringLiteral("load-module"), QStringLiteral("module-native-protocol-unix"),
                       QStringLiteral("auth-anonymous=1"), QStringLiteral("socket=") + m_socket});
            }
            // Qt looks for the server again every few seconds; a sound
            // asked for meanwhile is lost, one after it is heard.
            QElapsedTimer back;
            back.start();
            bool heard = false;
            while (!heard && back.elapsed() < 20000) {
                player.play(tone);
                QTest::qWait(500);
                heard = streams() == 1;
            }
            QVERIFY2(heard, "no sound once the server was back");
            player.stop();
            QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 3000);
        }
    }
};

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
