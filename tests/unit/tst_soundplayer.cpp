// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder, the output conversion and the player with no sound server.
#include "media/sounddecoder.h"
#include "media/soundplayer.h"

#include <QApplication>
#include <QAudioFormat>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

// Makes a 0.2 s, half-scale 440 Hz sine with sox in the given encoding.
bool makeTone(const QString &sox, const QString &path, const QStringList &encoding, int rate, int channels,
              QString *error)
{
    QProcess p;
    QStringList args {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
                      QString::number(channels)};
    // The order matters to sox: encoding options apply to the file name that follows them, and the
    // effects (synth, vol) come after the output file.
    args << encoding << path << QStringLiteral("synth") << QStringLiteral("0.2") << QStringLiteral("sine")
         << QStringLiteral("440") << QStringLiteral("vol") << QStringLiteral("0.5");
    p.start(sox, args);
    // The exit code is read only once the process has finished; a sox that cannot start or hangs
    // for 20 s fails on the first half of the test.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// Over the first `frames` frames only: ADPCM pads its last block with silence.
double rms(const DecodedSound &s, qsizetype frames)
{
    // Samples are interleaved, so frames times channels gives the count: 9600 stereo frames are
    // 19200 samples. With no samples the result is NaN, which fails the caller's "less than
    // tolerance" check instead of passing it.
    const std::size_t n = std::size_t(std::min(frames, s.frameCount()) * s.channels);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(n));
}

// Averages the samples of all channels together. A sine over whole periods sums to about zero, so
// what is left is a constant offset.
double mean(const DecodedSound &s)
{
    double sum = 0;
    for (float v : s.samples)
        sum += v;
    return sum / double(s.samples.size());
}

// Builds a 44-byte header and 200 bytes of samples. badFilesPlayNothing_data() cuts and patches
// the header at fixed offsets, and theSameWaveDecodesIntact() expects this rate, channel count and
// ramp, so a change here must be carried over to both.
QByteArray validWav()
{
    // 16-bit mono, 100 frames of a ramp.
    QByteArray data;
    for (int i = 0; i < 100; ++i) {
        char b[2];
        qToLittleEndian(qint16(i * 100), b);
        // The length is passed because the bytes may contain zeros: the value 100 is stored as
        // 0x64 0x00, and an append that takes a C string would stop at the zero.
        data.append(b, 2);
    }
    QByteArray wav("RIFF");
    char b[4];
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus 200 of
    // data gives 236.
    qToLittleEndian(quint32(36 + data.size()), b);
    wav.append(b, 4);
    wav.append("WAVEfmt ");
    const quint8 fmt[] = {16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
    wav.append(reinterpret_cast<const char *>(fmt), sizeof fmt);
    wav.append("data");
    qToLittleEndian(quint32(data.size()), b);
    wav.append(b, 4);
    return wav + data;
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT
private:
    // Shared by the tests that write good files, so each must use its own file names. It is
    // removed together with the test object.
    QTemporaryDir m_dir;
    // Empty when sox is not found; only decodesEveryWaveEncoding() needs it, and it skips itself
    // then.
    QString m_sox;

private slots:
    // Qt Test runs this once before the other tests, so the variable is set before the first
    // SoundPlayer exists.
    void initTestCase()
    {
        // Whatever the machine has, this program checks the player with no
        // sound server at all: a server address that leads nowhere.
        qputenv("PULSE_SERVER", "unix:/nonexistent/chalkpad-no-sound-server");
        QVERIFY(m_dir.isValid());
        m_sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    }

    void decodesEveryWaveEncoding_data()
    {
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        // Largest allowed error for both the RMS level and the mean. The lossy ADPCM rows get
        // 0.04, the 8-bit ones 0.02 and the wider formats 0.01.
        QTest::addColumn<double>("tolerance");
        const auto e = [](const char *enc, int bits) {
            return QStringList {QStringLiteral("-e"), QString::fromLatin1(enc), QStringLiteral("-b"),
                                QString::number(bits)};
        };
        QTest::newRow("pcm 8-bit unsigned") << e("unsigned", 8) << 8000 << 1 << 0.02;
        QTest::newRow("pcm 16-bit") << e("signed", 16) << 22050 << 1 << 0.01;
        QTest::newRow("pcm 16-bit stereo 44.1 kHz") << e("signed", 16) << 44100 << 2 << 0.01;
        QTest::newRow("pcm 24-bit") << e("signed", 24) << 8000 << 1 << 0.01;
        QTest::newRow("pcm 32-bit") << e("signed", 32) << 11025 << 1 << 0.01;
        QTest::newRow("float 32-bit") << e("floating-point", 32) << 8000 << 1 << 0.01;
        QTest::newRow("float 32-bit stereo") << e("floating-point", 32) << 48000 << 2 << 0.01;
        QTest::newRow("ima adpcm") << e("ima-adpcm", 4) << 8000 << 1 << 0.04;
        QTest::newRow("ms adpcm") << e("ms-adpcm", 4) << 11025 << 1 << 0.04;
        QTest::newRow("u-law") << e("u-law", 8) << 8000 << 1 << 0.02;
        QTest::newRow("a-law") << e("a-law", 8) << 8000 << 1 << 0.02;
    }
    void decodesEveryWaveEncoding()
    {
        if (m_sox.isEmpty())
            QSKIP("sox is not installed: it makes the WAVE files in every encoding (apt-get install sox)");
        QFETCH(QStringList, encoding);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, tolerance);
        // The row name becomes the file name, so rows do not overwrite each other: "ima adpcm" is
        // written to ima_adpcm.wav.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".wav");
        QString error;
        QVERIFY2(makeTone(m_sox, path, encoding, rate, channels, &error), qPrintable(error));

        const Result<DecodedSound> sound = decodeSoundFile(path);
        QVERIFY(sound);
        QCOMPARE(sound->sampleRate, rate);
        QCOMPARE(sound->channels, channels);
        // ADPCM rounds up to whole blocks; everything else is exact.
        QVERIFY2(std::abs(sound->seconds() - 0.2) < 0.07, qPrintable(QString::number(sound->seconds())));
        // One frame of slack for rounding: at 8000 Hz, 0.2 s is 1600 frames and 1599 still pass.
        QVERIFY(sound->frameCount() >= qsizetype(rate * 0.2) - 1);
        // A half-scale sine has an RMS of 0.354 and no offset: wrong scaling
        // of float or wide samples, or a signed/unsigned mix-up, shows here.
        const double level = rms(*sound, qsizetype(rate * 0.2));
        QVERIFY2(std::abs(level - 0.5 / std::sqrt(2.0)) < tolerance, qPrintable(QString::number(level)));
        QVERIFY2(std::abs(mean(*sound)) < tolerance, qPrintable(QString::number(mean(*sound))));

        SoundPlayer player;
        // The spy has to be connected before play(), or a signal sent early would be missed.
        QSignalSpy started(&player, &SoundPlayer::started);
        QElapsedTimer clock;
        clock.start();
        player.play(path);
        QVERIFY2(clock.elapsed() < 2000, "play() must return at once");
        // QTRY_COMPARE keeps the event loop running while it waits, so the signal may come after
        // play() has returned.
        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), path);
        // started() and lastStarted() report the sound even though nothing is audible, so they
        // must not be read as proof of output; isPlaying() is the one that stays false here.
        QCOMPARE(player.lastStarted(), path);
        // There is no sound server, so nothing is going out.
        QVERIFY(!player.isPlaying());
    }

    // The content column has two kinds of nothing: a null QByteArray() means that no file is
    // written, while QByteArray("") is empty but not null and makes a file of zero bytes. The
    // folder flag is looked at first, so its content is ignored.
    void badFilesPlayNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        QByteArray noise(4096, Qt::Uninitialized);
        // A fixed seed, so the noise is the same on every run and a failure can be repeated.
        QRandomGenerator gen(7);
        for (char &c : noise)
            c = char(gen.bounded(256));
        const QByteArray wav = validWav();
        // Keeps only the 44 header bytes. The data size at offset 40 is then set to 0; left at
        // 200, the row would test a truncated file and not one that declares no samples.
        QByteArray headerOnly = wav.left(44);
        qToLittleEndian(quint32(0), headerOnly.data() + 40);
        QTest::newRow("missing file") << "missing.wav" << QByteArray() << false;
        QTest::newRow("folder named like a sound") << "10.wav" << QByteArray() << true;
        QTest::newRow("empty file") << "empty.wav" << QByteArray("") << false;
        QTest::newRow("random bytes") << "noise.wav" << noise << false;
        // The length 12 is given because the literal contains zero bytes; without it the array
        // would end after the first size byte and lose "WAVE".
        QTest::newRow("RIFF header and noise")
            << "riffnoise.wav" << QByteArray("RIFF\x10\0\0\0WAVE", 12) + noise << false;
        QTest::newRow("truncated header") << "cut.wav" << wav.left(20) << false;
        QTest::newRow("header without samples") << "silent.wav" << headerOnly << false;
        QTest::newRow("text file") << "readme.wav" << QByteArray("not a sound at all\r\n") << false;
    }
    void badFilesPlayNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        // A new folder for each row, so "missing.wav" cannot exist from an earlier one.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (folder) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }

        QVERIFY(!decodeSoundFile(path));

        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        QSignalSpy refused(&player, &SoundPlayer::refused);
        player.play(path);
        // Waiting for the refusal comes first: checked straight after play(), the zero count of
        // started() below would prove nothing, since the signal might still be on its way.
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), path);
        QCOMPARE(started.count(), 0);
        QVERIFY(player.lastStarted().isEmpty());
        QVERIFY(!player.isPlaying());
        // A bad file must not open a message box or any other window.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void theSameWaveDecodesIntact()
    {
        // A hand-made file, so the decoder is checked without sox too.
        const QString path = m_dir.filePath(QStringLiteral("ramp.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(validWav());
        // Closing flushes the buffered bytes to disk; the decoder opens the file by its path and
        // might otherwise see it incomplete.
        f.close();
        const Result<DecodedSound> sound = decodeSoundFile(path);
        QVERIFY(sound);
        QCOMPARE(sound->sampleRate, 22050);
        QCOMPARE(sound->channels, 1);
        QCOMPARE(sound->frameCount(), qsizetype(100));
        // Scaling back by 32768 recovers the 16-bit values, with qRound absorbing the float error:
        // the last one, 9900, decodes to about 0.302 and must come back as 9900.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(qRound(sound->samples[std::size_t(i)] * 32768.0f), i * 100);
    }

    void aNewSoundReplacesTheLastOne()
    {
        const QString a = m_dir.filePath(QStringLiteral("a.wav"));
        const QString b = m_dir.filePath(QStringLiteral("b.wav"));
        // Each QFile is closed at the end of its pass, so both files are complete before the
        // player reads them.
        for (const QString &p : {a, b}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(validWav());
        }
        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        QSignalSpy refused(&player, &SoundPlayer::refused);
        player.play(a);
        QTRY_COMPARE(started.count(), 1);
        // Asked for at once one after the other, only the newer one starts:
        // the piece sound that the completion sound replaces is never heard.
        player.play(a);
        player.play(b);
        // Two in total, not three: one for the first a and one for b. If the second a had started
        // as well, entry 1 below would be a.
        QTRY_COMPARE(started.count(), 2);
        QCOMPARE(started.at(1).at(0).toString(), b);
        QCOMPARE(player.lastStarted(), b);
        // A refused file must leave the record of the last started sound alone, so b is still
        // expected afterwards.
        player.play(m_dir.filePath(QStringLiteral("nothing-here.wav")));
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(started.count(), 2);
        QCOMPARE(player.lastStarted(), b);
    }

    // The input rate is 8000 Hz in every row, set in renderSound(), so an outRate of 8000 means no
    // resampling. The expected list holds interleaved output samples, one for each channel of each
    // frame.
    void renderSound_data()
    {
        QTest::addColumn<int>("inChannels");
        QTest::addColumn<QList<float>>("samples");
        QTest::addColumn<int>("outRate");
        QTest::addColumn<int>("outChannels");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<QList<double>>("expected"); // as signed values in -1 … 1
        using F = QList<float>;
        using D = QList<double>;
        QTest::newRow("mono to stereo") << 1 << F {0.5f, -0.25f} << 8000 << 2 << int(QAudioFormat::Int16)
                                        << D {0.5, 0.5, -0.25, -0.25};
        // Each frame becomes one value: (1.0 + 0.0) / 2 = 0.5 and (-0.5 - 0.5) / 2 = -0.5.
        QTest::newRow("stereo to mono is the mean")
            << 2 << F {1.0f, 0.0f, -0.5f, -0.5f} << 8000 << 1 << int(QAudioFormat::Int16) << D {0.5, -0.5};
        // Values beyond full scale must stop at the limit; 1.5 does not fit in 16 bits and could
        // otherwise wrap to the opposite sign.
        QTest::newRow("loud float is clamped")
            << 1 << F {1.5f, -3.0f} << 8000 << 1 << int(QAudioFormat::Int16) << D {1.0, -1.0};
        // Two frames become four, read at input positions 0, 0.5, 1 and 1.5. Position 0.5 lies
        // midway between 0.0 and 0.5, giving 0.25; 1.5 has no right neighbour, so the last sample
        // is held.
        QTest::newRow("double rate interpolates")
            << 1 << F {0.0f, 0.5f} << 16000 << 1 << int(QAudioFormat::Float) << D {0.0, 0.25, 0.5, 0.5};
        QTest::newRow("unsigned 8-bit") << 1 << F {0.0f, 1.0f, -1.0f} << 8000 << 1 << int(QAudioFormat::UInt8)
                                        << D {0.0, 1.0, -1.0};
        QTest::newRow("32-bit") << 1 << F {0.25f} << 8000 << 1 << int(QAudioFormat::Int32) << D {0.25};
    }
    void renderSound()
    {
        QFETCH(int, inChannels);
        QFETCH(QList<float>, samples);
        QFETCH(int, outRate);
        QFETCH(int, outChannels);
        QFETCH(int, sampleFormat);
        QFETCH(QList<double>, expected);
        DecodedSound sound;
        sound.sampleRate = 8000;
        sound.channels = inChannels;
        sound.samples.assign(samples.begin(), samples.end());
        QAudioFormat format;
        format.setSampleRate(outRate);
        format.setChannelCount(outChannels);
        format.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));

        // The leading :: is needed: inside this class the plain name means the test slot, which
        // hides the free function.
        const QByteArray bytes = ::renderSound(sound, format);
        // Checked before the loop, which would read past the end of a shorter buffer. Mono to
        // stereo expects 4 samples of 2 bytes, so 8 bytes.
        QCOMPARE(bytes.size(), expected.size() * format.bytesPerSample());
        for (int i = 0; i < expected.size(); ++i) {
            const char *at = bytes.constData() + i * format.bytesPerSample();
            double got = 0;
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                // Unsigned 8-bit has its silence at 128, so 255 reads back as 1.0 and 1 as -1.0.
                got = (quint8(*at) - 128) / 127.0;
                break;
            case QAudioFormat::Int16:
                // A byte array promises no alignment for wider types, so the value is copied out
                // and not read through a cast pointer.
                got = qFromUnaligned<qint16>(at) / 32767.0;
                break;
            case QAudioFormat::Int32:
                got = qFromUnaligned<qint32>(at) / 2147483647.0;
                break;
            case QAudioFormat::Float:
                got = qFromUnaligned<float>(at);
                break;
            default:
                break;
            }
            // One 8-bit step is 1/127, about 0.008, so this tolerance accepts a rounding
            // difference of a single step in the coarsest format.
            QVERIFY2(std::abs(got - expected[i]) < 0.01,
                     qPrintable(QStringLiteral("sample %1: %2, not %3").arg(i).arg(got).arg(expected[i])));
        }
    }

    void constructingTouchesNoDevice()
    {
        // Cheap enough to make at start-up and throw away.
        QElapsedTimer clock;
        clock.start();
        // Each pass also destroys its player, so the one-second limit covers construction and
        // teardown together, about 10 ms a round.
        for (int i = 0; i < 100; ++i) {
            SoundPlayer player;
            QVERIFY(!player.isPlaying());
        }
        QVERIFY(clock.elapsed() < 1000);
    }
};

// Not the guiless variant: badFilesPlayNothing() asks QApplication for its top-level widgets.
QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
