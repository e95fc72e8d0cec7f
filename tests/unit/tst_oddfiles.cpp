// SPDX-License-Identifier: GPL-3.0-or-later
// The faults found by treating the program as a hostile or unlucky user
// would: odd files (FIFOs, devices, links) under the media and option names,
// endless and huge files, damaged pictures and unusual encodings. One small
// file per fault lives in tests/data/regress; FIFOs and links are made here
// at run time. Each row says what used to go wrong.
#include "media/mediadir.h"
#include "media/sounddecoder.h"
#include "media/soundplayer.h"
#include "common/random.h"
#include "common/regularfile.h"
#include "media/mediadir.h"
#include "platform/twips.h"
#include "reward/picturereward.h"
#include "reward/picturewindow.h"
#include "board/program.h"
#include "common/failure.h"
#include "media/picturefile.h"
#include "media/textfile.h"
#include "settings/optionlocks.h"
#include "settings/storedoptions.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace {

const QString kData = QStringLiteral(CHALKPAD_TEST_DATA "/regress/");

// A FIFO at path, and a watch on it: a reader that waits on it for longer
// than the grace time is let go (the FIFO is opened for writing and closed
// again, which gives the reader an end of file) and counted, so a reader that
// blocks fails its test instead of hanging it.
class FifoWatch {
public:
    explicit FifoWatch(const QString &path, int graceMs = 1500) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_thread = std::thread([this, graceMs] { watch(graceMs); });
    }
    ~FifoWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool made() const { return m_made; }
    bool readerWasStuck() const { return m_stuck; }

private:
    void watch(int graceMs)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(graceMs))
                continue;
            // Opening for writing without waiting succeeds only when a
            // reader has the FIFO open.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_stuck = true;
                ::close(fd);
            }
        }
    }
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_stuck {false};
    std::thread m_thread;
};

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

mode_t typeAt(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// What each reader gives for the file at path, as the program sees it:
// "missing" when it treats the file as absent.
QString readAs(const QString &reader, const QString &path)
{
    if (reader == QLatin1String("picture"))
        return loadPictureFile(path) ? QStringLiteral("loaded") : QStringLiteral("missing");
    if (reader == QLatin1String("text"))
        return readTextFile(path) ? QStringLiteral("loaded") : QStringLiteral("missing");
    if (reader == QLatin1String("sound"))
        return decodeSoundFile(path) ? QStringLiteral("loaded") : QStringLiteral("missing");
    if (reader == QLatin1String("store"))
        return openProgramStore() ? QStringLiteral("loaded") : QStringLiteral("missing");
    if (reader == QLatin1String("system")) {
        // The user's store reads the administrator's file for its defaults,
        // the locks read it alone: neither may wait on it.
        if (!openProgramStore())
            return QStringLiteral("the user's store is lost with it");
        administratorLocks();
        return openSystemStore() ? QStringLiteral("loaded") : QStringLiteral("missing");
    }
    return QStringLiteral("no such reader");
}

// An options file one byte past the limit: the sixteen keys, then a comment
// line and a hole that reads as nothing but takes no room on disk.
bool makeHugeOptions(const QString &at)
{
    QFile::remove(at);
    QFile file(at);
    return file.open(QIODevice::WriteOnly) && file.write("[Startup]\nmnuMultiply=True\n; kept\n") > 0
           && file.resize(kLargestStoreBytes + 1);
}

bool copyTo(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

class TestOddFiles : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    RecordingFeedback m_feedback;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(kData + QStringLiteral("bmp-size-overflow.bmp")));
        // No sound server: the player is checked up to the device.
        qputenv("PULSE_SERVER", "unix:/nonexistent/chalkpad-no-sound-server");
        // The administrator's file in a folder of the test's own, and
        // where QSettings itself looks for it.
        QVERIFY(QDir().mkpath(path(QStringLiteral("etc-xdg"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("etc-xdg"))));
        QCOMPARE(systemStorePath(), path(QStringLiteral("etc-xdg/chalkpad.conf")));
        QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("chalkpad")).fileName(),
                 systemStorePath());
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        // Fresh memory is never zero here, so a pixel left unset shows.
        mallopt(M_PERTURB, 0x5A);
#endif
    }
    void init()
    {
        m_feedback.clear();
        QDir(programStorePath()).removeRecursively();
        QFile::remove(programStorePath());
        QDir().mkpath(QFileInfo(programStorePath()).absolutePath());
    }

    // Faults 1 to 3: a FIFO, a device or a link to one under a media or
    // option name hung the program (the FIFO), froze it while memory grew
    // past 10 GB (/dev/zero read to its end), or let it read a device as
    // options. Anything but a regular file now counts as missing, found
    // without waiting, and is left as it was.
    void nothingButARegularFileIsRead_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("name");
        // fifo, zero (a link to /dev/zero), fifolink, nothing (a dangling link),
        // huge (a regular file one byte over the options' limit, sparse)
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("1: FIFO as a picture: no window ever") << "picture"
                                                              << "100.bmp"
                                                              << "fifo"
                                                              << "";
        QTest::newRow("1: FIFO as a text: See Text froze") << "text"
                                                           << "103.txt"
                                                           << "fifo"
                                                           << "";
        QTest::newRow("1: FIFO as a sound") << "sound"
                                            << "10.wav"
                                            << "fifo"
                                            << "";
        QTest::newRow("1: FIFO as the options: no window ever") << "store"
                                                                << ""
                                                                << "fifo"
                                                                << "is a FIFO";
        QTest::newRow("2: text a link to /dev/zero: froze, 10 GB") << "text"
                                                                   << "103.txt"
                                                                   << "zero"
                                                                   << "";
        QTest::newRow("2: picture a link to /dev/zero") << "picture"
                                                        << "101.bmp"
                                                        << "zero"
                                                        << "";
        QTest::newRow("2: sound a link to /dev/zero") << "sound"
                                                      << "11.wav"
                                                      << "zero"
                                                      << "";
        QTest::newRow("3: options a link to /dev/zero") << "store"
                                                        << ""
                                                        << "zero"
                                                        << "is a device";
        QTest::newRow("3: options a link to a FIFO") << "store"
                                                     << ""
                                                     << "fifolink"
                                                     << "is a FIFO";
        QTest::newRow("3: options a link to nothing") << "store"
                                                      << ""
                                                      << "nothing"
                                                      << "is a link to nothing";
        QTest::newRow("FIFO as the administrator's options: no window ever") << "system"
                                                                             << ""
                                                                             << "fifo"
                                                                             << "is a FIFO";
        QTest::newRow("the administrator's options a link to /dev/zero") << "system"
                                                                         << ""
                                                                         << "zero"
                                                                         << "is a device";
        // 300 MB of comments took 3.2 s and 613 MB before the board showed.
        QTest::newRow("23.7: an options file past 1 MiB") << "store"
                                                          << ""
                                                          << "huge"
                                                          << "more than the 1048576";
    }
    void nothingButARegularFileIsRead()
    {
        QFETCH(QString, reader);
        QFETCH(QString, name);
        QFETCH(QString, what);
        QFETCH(QString, reason);
        const QString at = reader == QLatin1String("store")    ? programStorePath()
                           : reader == QLatin1String("system") ? systemStorePath()
                                                               : path(name);
        QFile::remove(at);
        std::unique_ptr<FifoWatch> fifo;
        const QString fifoPath = what == QLatin1String("fifolink") ? path(QStringLiteral("elsewhere.fifo")) : at;
        if (what == QLatin1String("fifo") || what == QLatin1String("fifolink")) {
            QFile::remove(fifoPath);
            fifo = std::make_unique<FifoWatch>(fifoPath);
            QVERIFY(fifo->made());
        }
        if (what == QLatin1String("zero"))
            QVERIFY(makeLink(QStringLiteral("/dev/zero"), at));
        if (what == QLatin1String("fifolink"))
            QVERIFY(makeLink(fifoPath, at));
        if (what == QLatin1String("nothing"))
            QVERIFY(makeLink(path(QStringLiteral("no-such-file")), at));
        if (what == QLatin1String("huge"))
            QVERIFY(makeHugeOptions(at));
        const mode_t before = typeAt(at);
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
        if (reader == QLatin1String("system")) // the locks' reading, and the store's own
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(readAs(reader, at), QStringLiteral("missing"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        if (fifo)
            QVERIFY2(!fifo->readerWasStuck(), "the reader waited on the FIFO");
        QCOMPARE(typeAt(at), before);
        if (what == QLatin1String("huge"))
            QCOMPARE(QFileInfo(at).size(), kLargestStoreBytes + 1);
        QFile::remove(at);
    }

    // Fault 3: closing the program wrote the options through a link to
    // /dev/zero, replacing the device with a regular file (as root). A link
    // to a FIFO stands in for the device here, where a fault would do no
    // harm; the store writes only to a regular file or makes a missing one.
    void optionsAreWrittenOnlyToARegularFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("written");
        QTest::newRow("3: a link to a FIFO is left alone") << "fifolink" << false;
        QTest::newRow("3: a FIFO is left alone") << "fifo" << false;
        QTest::newRow("3: a link to nothing makes nothing") << "nothing" << false;
        QTest::newRow("23.7: an options file past 1 MiB is kept") << "huge" << false;
        QTest::newRow("a link to a regular file is written through") << "filelink" << true;
        QTest::newRow("a missing file is made") << "missing" << true;
    }
    void optionsAreWrittenOnlyToARegularFile()
    {
        QFETCH(QString, what);
        QFETCH(bool, written);
        const QString store = path(QStringLiteral("options.conf"));
        const QString target = path(QStringLiteral("target-") + what);
        QFile::remove(store);
        QFile::remove(target);
        // The store was a good file when the program started.
        QSettings settings(store, QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);

        std::unique_ptr<FifoWatch> fifo;
        if (what == QLatin1String("fifo") || what == QLatin1String("fifolink")) {
            fifo = std::make_unique<FifoWatch>(what == QLatin1String("fifo") ? store : target);
            QVERIFY(fifo->made());
        }
        if (what == QLatin1String("filelink")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (what == QLatin1String("huge"))
            QVERIFY(makeHugeOptions(store));
        else if (what != QLatin1String("fifo") && what != QLatin1String("missing"))
            QVERIFY(makeLink(target, store));
        // Never read through a FIFO here: only the huge file is looked into.
        const bool huge = what == QLatin1String("huge");
        const QByteArray storeHead = huge ? readAll(store).left(64) : QByteArray();
        const mode_t storeType = typeAt(store);
        const mode_t targetType = typeAt(target);
        if (!written)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("options not stored")));

        StoredOptions options;
        options.set(u"mnuMultiply", true);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(writeStoredOptions(settings, options), written);
        QVERIFY(clock.elapsed() < 3000);
        if (fifo)
            QVERIFY2(!fifo->readerWasStuck(), "the store waited on the FIFO");
        if (written) {
            QSettings again(store, QSettings::IniFormat);
            QCOMPARE(readStoredOptions(again), options);
        } else {
            QCOMPARE(typeAt(store), storeType);
            QCOMPARE(typeAt(target), targetType);
            if (huge)
                QCOMPARE(readAll(store).left(64), storeHead);
        }
    }

    // What the reasons name; a device is only looked at, never opened.
    void reasonsNameWhatStandsThere_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("code"); // -1: a regular file
        QTest::addColumn<QString>("reason");
        QTest::newRow("device") << "/dev/null" << int(ErrorCode::NotRegularFile) << "is a device";
        QTest::newRow("folder") << "/" << int(ErrorCode::NotRegularFile) << "is a folder";
        QTest::newRow("missing") << "/nonexistent/chalkpad" << int(ErrorCode::NotFound) << "file not found";
        QTest::newRow("regular file") << CHALKPAD_TEST_DATA "/regress/bmp-size-overflow.bmp" << -1 << "";
    }
    void reasonsNameWhatStandsThere()
    {
        QFETCH(QString, at);
        QFETCH(int, code);
        QFETCH(QString, reason);
        const Result<void> looked = checkRegularFile(at);
        const Result<std::unique_ptr<QFile>> opened = openRegularFile(at);
        QCOMPARE(looked.ok(), code < 0);
        QCOMPARE(opened.ok(), code < 0);
        if (code >= 0) {
            QCOMPARE(int(looked.code()), code);
            QCOMPARE(looked.message(), reason);
            QCOMPARE(int(opened.code()), code);
            QCOMPARE(opened.message(), reason);
        }
    }

    // Fault 2: an endless regular file was read whole too. A 4 GB file
    // (sparse, so it takes no room) gives its first 64 KiB.
    void anEndlessTextGivesItsBeginning()
    {
        const QString at = path(QStringLiteral("104.txt"));
        {
            QFile file(at);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("Tiger ") == 6);
            QVERIFY(file.resize(qint64(4) << 30));
        }
        const Result<QString> text = readTextFile(at);
        QFile::remove(at);
        QVERIFY(text);
        QCOMPARE(text->size(), qsizetype(kPictureTextByteLimit));
        QVERIFY(text->startsWith(QStringLiteral("Tiger ")));
    }

    // Fault 2: a 1 MB text on one line froze See Text for 17 s, a line with
    // no chance to break it for minutes. See Text now shows its first 64 KiB
    // at once.
    void aHugeOneLineTextShowsAtOnce()
    {
        QVERIFY(noiseImage(QSize(120, 90), 5).save(path(QStringLiteral("105.bmp")), "BMP"));
        const QByteArray line(1024 * 1024, 'x');
        {
            QFile file(path(QStringLiteral("105.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(line), line.size());
        }
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(path(QStringLiteral("105.bmp"))));
        w.resize(400, w.height());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QElapsedTimer clock;
        clock.start();
        w.toggleText();
        w.textBox()->viewport()->repaint();
        const qint64 ms = clock.elapsed();
        QVERIFY(m_feedback.messages.isEmpty());
        QString shown = w.textBox()->toPlainText();
        shown.remove(QChar(0x200B));
        QCOMPARE(shown, QString::fromLatin1(line.left(int(kPictureTextByteLimit))));
        // 100 ms on an idle machine (see the benchmark); the bound only has
        // to tell seconds from minutes.
        QVERIFY2(ms < 3000, qPrintable(QStringLiteral("See Text took %1 ms").arg(ms)));
    }

    // Fault 4: a 15 KB FLAC (8 channels at 192 kHz) under a sound's name
    // unpacked to every sample of it on the window's thread at every right
    // answer (3.5 GB and 7 to 15 s for ten minutes of it). It now stops at
    // the budget, and the player decodes off the caller's thread.
    void aHeavySoundStaysWithinItsBudget()
    {
        const QString at = path(QStringLiteral("12.wav"));
        QVERIFY(copyTo(kData + QStringLiteral("heavy-192k-8ch.flac"), at));
        const Result<DecodedSound> sound = decodeSoundFile(at);
        QVERIFY(sound);
        QCOMPARE(sound->channels, 8);
        QCOMPARE(sound->sampleRate, 192000);
        QVERIFY(qint64(sound->samples.size() * sizeof(float)) <= kSoundByteBudget);
        QCOMPARE(sound->frameCount(), qsizetype(kSoundByteBudget / (8 * sizeof(float))));

        SoundPlayer player;
        QSignalSpy started(&player, &SoundPlayer::started);
        QElapsedTimer clock;
        clock.start();
        player.play(at);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QStringLiteral("play() took %1 ms").arg(clock.elapsed())));
        QCOMPARE(started.count(), 0); // decoding goes on elsewhere
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    }

    // Fault 5: the size check of a BMP overflowed a signed int for
    // width = height = 0x7FFFFFFF (caught by UBSan in the sanitized run).
    void anOverflowingBitmapHeaderIsRefused()
    {
        const Result<QImage> loaded = loadPictureFile(kData + QStringLiteral("bmp-size-overflow.bmp"));
        QVERIFY(!loaded);
        QVERIFY(!loaded.message().isEmpty());
    }

    // Fault 6: a 64 x 64 RLE8 picture whose runs cover 4 pixels and that has
    // no end-of-bitmap code showed 4092 pixels of whatever memory held.
    void runLengthGapsAreColourZero()
    {
        const QString at = kData + QStringLiteral("bmp-rle8-short-runs.bmp");
        QFile file(at);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto colour = [&bytes](int index) {
            const auto *bgr = reinterpret_cast<const uchar *>(bytes.constData() + 54 + 4 * index);
            return qRgb(bgr[2], bgr[1], bgr[0]);
        };
        const Result<QImage> loaded = loadPictureFile(at);
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(loaded->size(), QSize(64, 64));
        // One run of four pixels of colour 5 at the start of the bottom row.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb expected = y == 63 && x < 4 ? colour(5) : colour(0);
                if (loaded->pixel(x, y) != expected)
                    QFAIL(
                        qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(loaded->pixel(x, y), 0, 16)));
            }
    }

    // Fault 7: on a picture 2188 pixels wide or more, See Text said "Could
    // not open " with no file name (the box width overflowed 16-bit twips).
    void seeTextOnAWidePicture()
    {
        QVERIFY(copyTo(kData + QStringLiteral("wide-2188.bmp"), path(QStringLiteral("106.bmp"))));
        {
            QFile file(path(QStringLiteral("106.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("A very wide tiger.");
        }
        PictureWindow w(m_feedback, m_dir.path());
        QVERIFY(w.loadPicture(path(QStringLiteral("106.bmp"))));
        QCOMPARE(w.pictureSize().width(), 2188);
        w.resize(2188, w.height());
        QVERIFY(pixelsToTwips(w.width()) > 32767);
        w.toggleText();
        QVERIFY(m_feedback.messages.isEmpty());
        QCOMPARE(w.toggleTextAction()->text(), QStringLiteral("Hide Text"));
        QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("A very wide tiger."));
    }

    // Fault 8: a text saved as "Unicode" by Windows Notepad (UTF-16 LE with
    // a byte-order mark) showed as "ÿþT␀i␀g…". Big-endian with its mark too.
    void unicodeTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("8: UTF-16 LE (Notepad's Unicode)") << "notepad-unicode-le.txt";
        QTest::newRow("UTF-16 BE") << "unicode-be.txt";
        // Fault 9: the same saved without its mark by other tools showed a
        // NUL between the letters. Told by where its NULs fall.
        QTest::newRow("9: UTF-16 LE without a mark") << "text-utf16le-nobom.txt";
    }
    void unicodeTexts()
    {
        QFETCH(QString, file);
        const Result<QString> text = readTextFile(kData + file);
        QVERIFY(text);
        QCOMPARE(*text, QStringLiteral("Tiger, tigre, \u00e9t\u00e9 \u20ac5.\r\nStripes \u2014 \U0001F405!\r\n"));
    }

    // Fault 10: a link that leads nowhere, or round in a loop, under one of
    // the family's own names silently gave the shipped sample, while a FIFO
    // there was reported with its path. Both are the family's now: the
    // lookup names them, and the reader fails on them as on the FIFO.
    void aBrokenLinkIsTheFamilysOwn_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link"); // nowhere, loop
        QTest::newRow("10: picture a link to nothing") << "picture"
                                                       << "100.bmp"
                                                       << "nowhere";
        QTest::newRow("10: picture a link in a loop") << "picture"
                                                      << "100.bmp"
                                                      << "loop";
        QTest::newRow("10: text a link in a loop") << "text"
                                                   << "100.txt"
                                                   << "loop";
        QTest::newRow("10: sound a link to nothing") << "sound"
                                                     << "10.wav"
                                                     << "nowhere";
    }
    void aBrokenLinkIsTheFamilysOwn()
    {
        QFETCH(QString, reader);
        QFETCH(QString, name);
        QFETCH(QString, link);
        QTemporaryDir pack;
        QVERIFY(writeAll(pack.filePath(name), "the sample"));
        setShippedMediaDirectories({pack.path()});
        const auto restore = qScopeGuard([] { setShippedMediaDirectories({}); });
        const QString own = m_dir.path() + u'/';
        const QString at = own + name;
        QFile::remove(at);
        QVERIFY(makeLink(link == QLatin1String("loop") ? at : path(QStringLiteral("no-such-file")), at));
        const auto removeLink = qScopeGuard([at] { QFile::remove(at); });

        const QString found = reader == QLatin1String("text") ? locateMediaText(own, name) : locateMediaFile(own, name);
        QCOMPARE(found, at);
        if (reader == QLatin1String("text"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(at)));
        QCOMPARE(readAs(reader, found), QStringLiteral("missing"));
    }

    // Fault 11: a picture too long to be cut into pieces (90000 x 40, or a
    // 171-byte RLE4 BMP that says 16776964 x 2) loaded, and then every right
    // answer failed to uncover anything ("roundInt: out of range") without a
    // word. It is now refused as it is loaded, like any picture that cannot
    // be shown; up to 32767 pixels a side, the widest and the tallest are cut
    // into pieces that all work, at the finest grid.
    void picturesTooLongForPiecesAreRefused_data()
    {
        QTest::addColumn<QString>("file"); // a regression file, or none
        QTest::addColumn<QSize>("size"); // else a picture of this size
        QTest::addColumn<bool>("shown");
        QTest::newRow("11: RLE4 BMP that says 16776964 x 2") << "bmp-rle4-16776964x2.bmp" << QSize() << false;
        QTest::newRow("11: a panorama of 90000 x 40") << "" << QSize(90000, 40) << false;
        QTest::newRow("one pixel too wide") << "" << QSize(32768, 3) << false;
        QTest::newRow("one pixel too tall") << "" << QSize(3, 32768) << false;
        QTest::newRow("the widest") << "" << QSize(32767, 3) << true;
        QTest::newRow("the tallest") << "" << QSize(3, 32767) << true;
        QTest::newRow("the widest at ten pixels a piece") << "" << QSize(32767, 100) << true;
    }
    void picturesTooLongForPiecesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        // The same picture under all ten names, whichever comes first.
        QVERIFY(QDir().mkpath(mediaDirectory()));
        const QString first = mediaDirectory() + QStringLiteral("100.bmp");
        QStringList names;
        for (int n = 100; n <= 109; ++n) {
            names << mediaDirectory() + QString::number(n) + QStringLiteral(".bmp");
            QFile::remove(names.back());
        }
        const auto removeAll = qScopeGuard([names] {
            for (const QString &name : names)
                QFile::remove(name);
        });
        if (!file.isEmpty()) {
            QVERIFY(copyTo(kData + file, first));
        } else {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            // The far corner is red, so the last piece shows whether the
            // pieces reach it.
            picture.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 0, 0));
            QVERIFY(picture.save(first, "BMP"));
        }
        for (const QString &name : names.mid(1))
            QVERIFY(::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) == 0);

        QElapsedTimer clock;
        clock.start();
        Program program(m_feedback, programRandom()); // the defaults: the picture reward on
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        Session &session = program.session();
        QVERIFY(names.contains(session.pictureFile()));
        QCOMPARE(session.hasPicture(), shown);
        if (!shown) {
            QCOMPARE(m_feedback.messages.size(), 1);
            QCOMPARE(m_feedback.messages[0].text, QStringLiteral("Problem With Bitmap: ") + session.pictureFile());
            return;
        }
        QVERIFY(m_feedback.messages.isEmpty());
        session.chooseGridSize(PieceGrid::kMaxSize); // the finest grid: the places reach furthest
        QVERIFY(session.hasPicture());
        const int pieces = PieceGrid::kMaxSize * PieceGrid::kMaxSize;
        for (int piece = 1; piece <= pieces; ++piece) {
            for (QChar digit : QString::number(session.drill().expectedAnswer()))
                session.typeDigit(digit.digitValue());
            session.go();
        }
        QVERIFY(m_feedback.messages.isEmpty());
        QVERIFY(session.awaitingChoice()); // the picture is finished
        const QImage drawing = program.reward().window()->drawing();
        QCOMPARE(drawing.size(), size);
        QCOMPARE(drawing.pixel(size.width() - 1, size.height() - 1), qRgb(255, 0, 0));
        QCOMPARE(drawing.pixel(0, 0), qRgb(0, 0, 255));
    }
};

QTEST_MAIN(TestOddFiles)
#include "tst_oddfiles.moc"
