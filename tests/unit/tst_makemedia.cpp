// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mediapack.h"
#include "media/mediadir.h"
#include "media/packsums.h"
#include "media/sounddecoder.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Name -> (size, hash, modification time) of every file and folder in a
// folder and its language folders.
QMap<QString, QString> snapshot(const QString &dir)
{
    // A QMap is sorted by its keys, the relative paths, so two snapshots compare equal whatever
    // order the iterator met the files in.
    QMap<QString, QString> result;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // A folder has no bytes to hash, so a fixed word takes the place of the hash. Its entry
        // still matters: a folder added or removed changes the snapshot.
        const QByteArray hash = fi.isFile()
                                    ? QCryptographicHash::hash(readAll(fi.filePath()), QCryptographicHash::Sha1).toHex()
                                    : QByteArray("folder");
        result.insert(QDir(dir).relativeFilePath(fi.filePath()), QStringLiteral("%1 %2 %3")
                                                                     .arg(fi.size())
                                                                     .arg(QString::fromLatin1(hash))
                                                                     .arg(fi.lastModified().toMSecsSinceEpoch()));
    }
    return result;
}

// Written out here rather than taken from the generator, so that mediaPackFileNames() can be
// checked against it. The order counts, since the tests compare it as a list with the order of
// writing: 10 pictures, 10 English texts, 30 translated texts, 22 and 11 sounds, 83 names in all.
// Without the 30 in the language folders that leaves 53 at the top level.
QStringList expectedNames()
{
    QStringList names;
    for (int n = 100; n <= 109; ++n)
        names << QStringLiteral("%1.bmp").arg(n);
    for (int n = 100; n <= 109; ++n)
        names << QStringLiteral("%1.txt").arg(n);
    for (const char *language : {"de", "es", "fr"})
        for (int n = 100; n <= 109; ++n)
            names << QStringLiteral("%1/%2.txt").arg(QLatin1String(language)).arg(n);
    for (int n = 10; n <= 31; ++n)
        names << QStringLiteral("%1.wav").arg(n);
    // One more than the pictures have: these sounds run to 110, the pictures and texts to 109.
    for (int n = 100; n <= 110; ++n)
        names << QStringLiteral("%1.wav").arg(n);
    return names;
}

// The paths as names within folder: "100.bmp", "de/100.txt".
QStringList fileNames(const QString &folder, const QStringList &paths)
{
    QStringList names;
    for (const QString &p : paths)
        names << QDir(folder).relativeFilePath(p);
    return names;
}

} // namespace

// The pack is generated once in initTestCase(), and the tests of its contents only read it. Tests
// that need a folder in some special state make a temporary one of their own, and the last three
// start the built chalkpad-media program as a separate process with its data folder redirected.
class TestMakeMedia : public QObject {
    Q_OBJECT
private:
    // Holds the shared pack and deletes it with the test object, so it must live as long as any
    // test reads m_pack.
    QTemporaryDir m_tmp;
    QString m_pack; // filled once, checked by several tests

private slots:
    // Runs once before the other tests; if a check fails here, Qt Test runs none of them, as they
    // would have no pack to look at.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Neither nested nor locker exists yet, so filling the pack has to create the parent
        // folder too.
        m_pack = m_tmp.filePath(QStringLiteral("nested/locker"));
        const MediaPackReport report = fillMediaPack(m_pack);
        QVERIFY2(report.errors.isEmpty(), qPrintable(report.errors.join('\n')));
        QCOMPARE(fileNames(m_pack, report.written), expectedNames());
        QCOMPARE(mediaPackFileNames(), expectedNames());
        // The slash at the end of the prefix matters: without it a path in a neighbour such as
        // "locker2" would pass as well.
        for (const QString &path : report.written)
            QVERIFY2(path.startsWith(QDir(m_pack).absolutePath() + '/'), qPrintable(path));
    }

    void picturesAreDistinct24BitBitmaps()
    {
        // The hashes find exact copies, the shrunken images find pictures that merely look alike.
        QSet<QByteArray> hashes;
        QList<QImage> images;
        for (int n = 100; n <= 109; ++n) {
            const QString path = QDir(m_pack).filePath(QStringLiteral("%1.bmp").arg(n));
            // The size expected below is 921,654 bytes: a 14-byte file header, a 40-byte info
            // header and 480 rows of 640 * 3 = 1,920 bytes. As 1,920 divides by 4, the rows need
            // no padding.
            const QByteArray bytes = readAll(path);
            QVERIFY2(bytes.startsWith("BM"), qPrintable(path));
            // The bitmap header keeps its bits per pixel in the two bytes at offset 28, low byte
            // first.
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
            // The pixel rows must all be there: a reader fills a short file
            // with whatever it likes.
            QCOMPARE(bytes.size(), 54 + 640 * 480 * 3);
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("bmp"));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.size(), QSize(640, 480));
            // A real scene, not a blank or a flat fill.
            QSet<QRgb> colours;
            // Every eighth pixel each way gives 80 * 60 = 4,800 samples, enough to tell a drawn
            // scene from a flat fill without reading the whole image.
            for (int y = 0; y < 480; y += 8)
                for (int x = 0; x < 640; x += 8)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 40, qPrintable(QStringLiteral("%1: %2 colours").arg(n).arg(colours.size())));
            hashes.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
            // Shrinking by ten with smoothing averages fine detail away, so the comparison below
            // weighs large shapes and colours, and its 45 pairs stay cheap.
            images << image.scaled(64, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QCOMPARE(hashes.size(), 10);
        // Any two pictures differ clearly, not by a few pixels.
        for (int a = 0; a < images.size(); ++a)
            for (int b = a + 1; b < images.size(); ++b) {
                double diff = 0;
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const QRgb p = images[a].pixel(x, y), q = images[b].pixel(x, y);
                        diff += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                                + std::abs(qBlue(p) - qBlue(q));
                    }
                // Turns the sum into the mean difference per colour channel, from 0 to 255. Two
                // flat pictures that differ by 30 in red alone come to 10 and count as alike.
                diff /= 64 * 48 * 3;
                QVERIFY2(diff > 15, qPrintable(QStringLiteral("%1 and %2 look alike").arg(100 + a).arg(100 + b)));
            }
    }

    void textsAreShortPlain8BitWithCrLf()
    {
        for (int n = 100; n <= 109; ++n) {
            const QByteArray text = readAll(QDir(m_pack).filePath(QStringLiteral("%1.txt").arg(n)));
            QVERIFY(text.size() > 40);
            QVERIFY(text.size() < 2000);
            QVERIFY(text.contains("\r\n"));
            for (qsizetype i = 0; i < text.size(); ++i) {
                // Where char is signed, a byte from 0x80 up would be negative and slip under the
                // limit of 0x80; as uchar it keeps its value.
                const uchar c = uchar(text[i]);
                QVERIFY2(c >= 0x20 || c == '\r' || c == '\n',
                         qPrintable(QStringLiteral("%1.txt byte %2").arg(n).arg(i)));
                QVERIFY2(c < 0x80, "plain ASCII reads the same in every code page");
                // The two checks work as a pair: each line feed needs a carriage return before it
                // and each carriage return a line feed after it, so neither may stand alone. The
                // index tests come first to keep the look at the neighbour inside the text.
                if (c == '\n')
                    QVERIFY(i > 0 && text[i - 1] == '\r');
                if (c == '\r')
                    QVERIFY(i + 1 < text.size() && text[i + 1] == '\n');
            }
        }
    }

    // The translated texts are UTF-8 with its mark (accents are not in every
    // code page), Windows line ends, and as many lines as the English one.
    void translatedTextsAreMarkedUtf8WithCrLf()
    {
        for (const char *language : {"de", "es", "fr"}) {
            for (int n = 100; n <= 109; ++n) {
                const QString name = QStringLiteral("%1/%2.txt").arg(QLatin1String(language)).arg(n);
                const QByteArray text = readAll(QDir(m_pack).filePath(name));
                QVERIFY2(text.startsWith("\xEF\xBB\xBF"), qPrintable(name));
                const QString decoded = QString::fromUtf8(text.mid(3));
                // fromUtf8() puts a replacement character where the bytes are not valid, so
                // encoding the result again gives back the same bytes only if they were UTF-8 to
                // begin with.
                QVERIFY2(decoded.toUtf8() == text.mid(3), qPrintable(name + QStringLiteral(" is not UTF-8")));
                QVERIFY2(!decoded.contains(QRegularExpression(QStringLiteral("[^\r]\n"))),
                         qPrintable(name + QStringLiteral(" has a bare line feed")));
                const QByteArray english = readAll(QDir(m_pack).filePath(QStringLiteral("%1.txt").arg(n)));
                QCOMPARE(text.count("\r\n"), english.count("\r\n"));
            }
        }
    }

    // One row for each run of numbers, first and last included; every sound in a run must have the
    // same length.
    void soundsDecodeAndFadeAtBothEnds_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("seconds");
        QTest::newRow("piece sounds") << 10 << 31 << 0.25;
        QTest::newRow("completion sounds") << 100 << 110 << 1.2;
    }
    void soundsDecodeAndFadeAtBothEnds()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(double, seconds);
        QSet<QByteArray> hashes;
        for (int n = first; n <= last; ++n) {
            const QString path = QDir(m_pack).filePath(QStringLiteral("%1.wav").arg(n));
            const Result<DecodedSound> sound = decodeSoundFile(path);
            QVERIFY2(sound, qPrintable(path));
            QCOMPARE(sound->sampleRate, 22050);
            QCOMPARE(sound->channels, 1);
            // The tolerance of 0.02 s is 441 samples at 22,050 a second.
            QVERIFY2(std::abs(sound->seconds() - seconds) < 0.02, qPrintable(QString::number(sound->seconds())));
            float peak = 0;
            // The peak is taken over both signs. The lower bound rules out silence; it also proves
            // that there are samples at all, which front() and back() below rely on.
            for (float v : sound->samples)
                peak = std::max(peak, std::abs(v));
            QVERIFY2(peak > 0.3f && peak < 0.95f, qPrintable(QStringLiteral("%1.wav peak %2").arg(n).arg(peak)));
            // Soft edges: no click when a sound starts or is cut off at its end.
            QVERIFY(std::abs(sound->samples.front()) < 0.01f);
            QVERIFY(std::abs(sound->samples.back()) < 0.01f);
            hashes.insert(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1));
        }
        // No two sounds of a run may be the same file: 22 different hashes for 10 to 31, 11 for
        // 100 to 110.
        QCOMPARE(hashes.size(), last - first + 1);
    }

    // The build writes the pack's checksums beside it, by which the parents'
    // window tells a sample from the family's own: every file of the pack,
    // each with the digest of what the generator makes.
    void theBuildsChecksumsNameThePack()
    {
        const Result<QHash<QString, QByteArray>> sums = readPackChecksums(QStringLiteral(CHALKPAD_PACK_DIR));
        // The message is asked for only when there is an error, because QVERIFY2 may evaluate its
        // second argument even if the check passes.
        QVERIFY2(sums, qPrintable(sums ? QString() : sums.message()));
        const QStringList names = mediaPackFileNames();
        // Compared as sets, since a QHash has no order; a name too many fails just as a missing
        // one does.
        QCOMPARE(QSet<QString>(sums->keyBegin(), sums->keyEnd()), QSet<QString>(names.begin(), names.end()));
        // The digest is taken from bytes generated in memory, not from a file in the pack folder,
        // so the list is held against the generator itself.
        for (const QString &name : names)
            QVERIFY2(sums->value(name) == QCryptographicHash::hash(mediaPackFile(name), QCryptographicHash::Sha256),
                     qPrintable(name));

        setShippedMediaDirectories({QStringLiteral(CHALKPAD_PACK_DIR)});
        // The list of folders outlives this test. The guard empties it again even when a QVERIFY
        // below returns early, so later tests do not see it.
        const auto restore = qScopeGuard([] { setShippedMediaDirectories({}); });
        QVERIFY(isShippedSample(QDir(m_pack).filePath(QStringLiteral("104.bmp")), QStringLiteral("104.bmp")));
        QVERIFY(isShippedSample(QDir(m_pack).filePath(QStringLiteral("de/104.txt")), QStringLiteral("de/104.txt")));
        // The right bytes under another name are not that name's sample.
        QVERIFY(!isShippedSample(QDir(m_pack).filePath(QStringLiteral("104.bmp")), QStringLiteral("105.bmp")));
        // The bytes belong to the pack, but no file in it has this name.
        QVERIFY(!isShippedSample(QDir(m_pack).filePath(QStringLiteral("104.bmp")), QStringLiteral("photo.bmp")));
    }

    void aSecondRunChangesNothing()
    {
        const auto before = snapshot(m_pack);
        // 83 files and 3 folders make 86 entries.
        QCOMPARE(before.size(), expectedNames().size() + 3); // and the folders de, es, fr
        QTest::qWait(20); // so a rewrite would show in the times
        const MediaPackReport report = fillMediaPack(m_pack);
        // Finding everything in place already is neither work nor an error, so both lists stay
        // empty.
        QVERIFY(report.written.isEmpty());
        QVERIFY(report.errors.isEmpty());
        QCOMPARE(snapshot(m_pack), before);
    }

    // Three ways for a name to be taken: by a file with other contents, by a folder, and by a link
    // that leads nowhere. Each is passed over without an error, and the other 80 files are still
    // written in the usual order.
    void filesAlreadyThereAreLeftAlone()
    {
        QTemporaryDir dir;
        QFile mine(dir.filePath(QStringLiteral("103.bmp")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
        mine.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("12.wav")));
        // A plain existence test follows the link and finds nothing, so this name looks free
        // unless the link itself is examined. Writing through it would create "nowhere", which the
        // last check rules out.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("105.txt"))));

        const MediaPackReport report = fillMediaPack(dir.path());
        QVERIFY(report.errors.isEmpty());
        QStringList expected = expectedNames();
        expected.removeAll(QStringLiteral("103.bmp"));
        expected.removeAll(QStringLiteral("12.wav"));
        expected.removeAll(QStringLiteral("105.txt"));
        QCOMPARE(fileNames(dir.path(), report.written), expected);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("103.bmp"))), QByteArray("mine"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("12.wav"))).isDir());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("105.txt"))).isSymLink());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
    }

    // A plain file in the middle of the path stops the folder from being made even for root, whom
    // missing permissions would not stop. The single error stands for the folder; there is not one
    // for each of the 83 files.
    void aFolderThatCannotBeMadeIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const MediaPackReport report = fillMediaPack(dir.filePath(QStringLiteral("plain-file/locker")));
        QVERIFY(report.written.isEmpty());
        QCOMPARE(report.errors.size(), 1);
    }

    void theToolFillsTheDefaultFolderOnce()
    {
        // The tool is looked for relative to the test program, so this depends on the layout of
        // the build folder.
        const QString tool
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/chalkpad-media"));
        if (!QFileInfo(tool).isExecutable())
            QSKIP("chalkpad-media is not built next to the tests");
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Moves the default media folder into the temporary home, so the tool does not touch the
        // real one of whoever runs the tests.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the tool must manage without
        const QString folder = home.filePath(QStringLiteral("chalkpad/locker"));

        // Gives the exit code, or -1 if the tool crashed or did not finish within a minute. The
        // output is replaced on each finished run, so the counts below belong to the latest run
        // alone.
        auto run = [&](const QStringList &args, QString *out) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(tool, args);
            if (!p.waitForFinished(60000))
                return -1;
            *out = QString::fromLocal8Bit(p.readAllStandardOutput());
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QString out;
        QCOMPARE(run({}, &out), 0);
        QCOMPARE(out.count(QStringLiteral("wrote ")), expectedNames().size());
        // entryList() does not go into subfolders: of the 83 files written, the 30 translated
        // texts are not counted here.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 53);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/107.bmp")));

        const auto before = snapshot(folder);
        QCOMPARE(run({}, &out), 0);
        QCOMPARE(out.count(QStringLiteral("wrote ")), 0);
        QCOMPARE(snapshot(folder), before);

        // With a folder named, that one is filled instead.
        const QString other = home.filePath(QStringLiteral("other"));
        QCOMPARE(run({other}, &out), 0);
        QCOMPARE(QDir(other).entryList(QDir::Files).size(), 53);
    }

    // --picture N FILE [--text TEXTFILE] puts one picture (and its text)
    // into the media folder; anything wrong is refused before a file is
    // written.
    void theToolReplacesOnePicture_data()
    {
        // "written" is everything the media folder may hold afterwards. A status of 1 goes with
        // files that cannot be used, 2 with arguments that make no valid request.
        QTest::addColumn<QStringList>("args"); // "@" stands for the sources folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("written");
        // A picture may be given by its short number, so 3 means 103; the next row gives the full
        // number.
        QTest::newRow("short number, with a text")
            << QStringList {"--picture", "3", "@/photo.png", "--text", "@/old-windows.txt"} << 0
            << QStringList {"103.bmp", "103.txt"};
        QTest::newRow("long number, no text")
            << QStringList {"--picture", "109", "@/photo.png"} << 0 << QStringList {"109.bmp"};
        QTest::newRow("a text file named .jpg") << QStringList {"--picture", "4", "@/notes.jpg"} << 1 << QStringList {};
        QTest::newRow("a missing text file")
            << QStringList {"--picture", "4", "@/photo.png", "--text", "@/missing.txt"} << 1 << QStringList {};
        // Cut to its first 64 KiB without a word, before.
        QTest::newRow("a 100 MB text") << QStringList {"--picture", "4", "@/photo.png", "--text", "@/huge.txt"} << 1
                                       << QStringList {};
        // Its bytes went in as the text, before.
        QTest::newRow("a picture as the text")
            << QStringList {"--picture", "4", "@/photo.png", "--text", "@/photo.png"} << 1 << QStringList {};
        // 10 is neither a short number nor one from 100 to 109.
        QTest::newRow("no such picture number")
            << QStringList {"--picture", "10", "@/photo.png"} << 2 << QStringList {};
        QTest::newRow("no file given") << QStringList {"--picture", "4"} << 2 << QStringList {};
    }
    void theToolReplacesOnePicture()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, written);
        const QString tool
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/chalkpad-media"));
        if (!QFileInfo(tool).isExecutable())
            QSKIP("chalkpad-media is not built next to the tests");
        QTemporaryDir home;
        QTemporaryDir sources;
        // The photo has the 4:3 shape of the 1024 x 768 result and a single colour, so scaling
        // leaves the pixel checked below exactly as it was.
        QImage photo(2000, 1500, QImage::Format_RGB32);
        photo.fill(QColor(30, 120, 200));
        QVERIFY(photo.save(sources.filePath(QStringLiteral("photo.png"))));
        QFile notes(sources.filePath(QStringLiteral("notes.jpg")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("milk, bread\n");
        notes.close();
        // A text from an old Windows editor: "Grüße" in Windows-1252.
        QFile text(sources.filePath(QStringLiteral("old-windows.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // "e" would be read as part of \xdf.
        text.write("Gr\xfc\xdf"
                   "e\r\n");
        text.close();
        QFile huge(sources.filePath(QStringLiteral("huge.txt")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("Tiger ");
        // It begins with readable words, so a look at its start alone would take it for a text;
        // the size and the zero bytes come after.
        QVERIFY(huge.resize(qint64(100) * 1000 * 1000)); // a hole: it takes no room
        huge.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        p.setProcessEnvironment(env);
        // QFETCH made a local copy of the list, so the placeholder can be replaced in place
        // without touching the row.
        args.replaceInStrings(QStringLiteral("@"), sources.path());
        p.start(tool, args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), status);
        const QString folder = home.filePath(QStringLiteral("chalkpad/locker"));
        // Checked for the refused rows too: a folder that is empty and one that was never made
        // both give an empty list. Names come sorted, so 103.bmp stands before 103.txt.
        QCOMPARE(QDir(folder).entryList(QDir::Files), written);
        if (status != 0) {
            QVERIFY(!err.isEmpty());
            return;
        }
        // The first name in "written" is the picture in each row that succeeds.
        const QImage picture(QDir(folder).filePath(written[0]));
        // Not the 640 x 480 of the generated samples: a picture put in by hand is stored larger.
        QCOMPARE(picture.size(), QSize(1024, 768));
        QCOMPARE(picture.pixel(500, 400), qRgb(30, 120, 200));
        // The text must have been converted: the single Windows-1252 bytes for "ü" and "ß" become
        // two bytes each in UTF-8. No byte order mark is expected, unlike in the pack's translated
        // texts.
        if (written.size() > 1)
            QCOMPARE(readAll(QDir(folder).filePath(written[1])), QStringLiteral("Gr\u00fc\u00dfe\r\n").toUtf8());
    }

    // Under a file-size limit (ulimit -f) the tool was killed by SIGXFSZ at
    // its first write past it, with no word. It now says which file could
    // not be written, and the old one stays.
    void aFileSizeLimitIsReportedNotFatal()
    {
#ifndef Q_OS_UNIX
        QSKIP("SIGXFSZ and the file-size limit are POSIX ones");
#else
        const QString tool
            = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/chalkpad-media"));
        if (!QFileInfo(tool).isExecutable())
            QSKIP("chalkpad-media is not built next to the tests");
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("chalkpad/locker"));
        QVERIFY(QDir().mkpath(folder));
        // The file to be replaced exists beforehand, so the test can tell whether a failed write
        // spoils it.
        QVERIFY(writeAll(QDir(folder).filePath(QStringLiteral("103.bmp")), "old"));
        const QString photo = home.filePath(QStringLiteral("photo.png"));
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(photo));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        p.setProcessEnvironment(env);
        // This runs in the child between fork and exec, so the limit binds the tool and not the
        // test itself. Only calls that are allowed after a fork belong here.
        p.setChildProcessModifier([] {
            // An ignored signal stays ignored across exec. Setting the default makes sure that the
            // tool starts with the signal deadly, whatever the test runner had set.
            std::signal(SIGXFSZ, SIG_DFL);
            // A bitmap of 1024 x 768 with three bytes a pixel takes over 2 MB, so 4,096 bytes are
            // passed early in the write.
            rlimit limit {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(tool, {QStringLiteral("--picture"), QStringLiteral("3"), photo});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // A process killed by a signal reports CrashExit, so this is the check that the tool
        // survived the limit; the exit code means something only after it.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("103.bmp")))),
                 qPrintable(err));
        QVERIFY2(err.contains(QLatin1String("old file is kept")), qPrintable(err));
        QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("103.bmp"))), QByteArray("old"));
        // Hidden files are listed as well, so a half-written temporary file left behind under a
        // dotted name would show.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("103.bmp")});
#endif
    }
};

QTEST_MAIN(TestMakeMedia)
#include "tst_makemedia.moc"
