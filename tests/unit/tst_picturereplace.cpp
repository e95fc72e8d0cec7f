// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/picturereplace.h"
#include "media/picturefile.h"
#include "media/textfile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot write a %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// An Exif segment (APP1) whose only entry is the orientation: 6 means the
// camera was held turned a quarter to the right, so the stored picture must be
// turned a quarter clockwise to stand upright.
QByteArray exifOrientation(quint16 orientation)
{
    QByteArray tiff("II*\0", 4);
    char b[4];
    qToLittleEndian<quint32>(8, b); // the first directory follows the header
    tiff.append(b, 4);
    qToLittleEndian<quint16>(1, b); // one entry
    tiff.append(b, 2);
    qToLittleEndian<quint16>(0x0112, b); // Orientation
    tiff.append(b, 2);
    qToLittleEndian<quint16>(3, b); // SHORT
    tiff.append(b, 2);
    qToLittleEndian<quint32>(1, b);
    tiff.append(b, 4);
    qToLittleEndian<quint16>(orientation, b);
    tiff.append(b, 2);
    tiff.append("\0\0", 2);
    qToLittleEndian<quint32>(0, b); // no further directory
    tiff.append(b, 4);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    qToBigEndian<quint16>(quint16(payload.size() + 2), b);
    segment.append(b, 2);
    return segment + payload;
}

// Four flat quarters, so a turn or a mirror shows in which corner is where.
QImage quarters(QSize size, QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, topLeft);
    p.fillRect(w, 0, size.width() - w, h, topRight);
    p.fillRect(0, h, w, size.height() - h, bottomLeft);
    p.fillRect(w, h, size.width() - w, size.height() - h, bottomRight);
    return image;
}

// A 4000 x 3000 photograph as a camera held sideways stores it: red at the
// top left of the stored picture, which is the top right once upright.
QByteArray sidewaysJpeg()
{
    QByteArray jpeg = encode(quarters({4000, 3000}, Qt::red, Qt::green, Qt::blue, Qt::yellow), "jpeg", 90);
    return jpeg.insert(2, exifOrientation(6));
}

// 2048 x 600: the left half fully transparent, the right half half-transparent
// red, with an opaque blue strip at the right edge.
QByteArray transparentPng()
{
    QImage image(2048, 600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(1024, 0, 1024, 600, QColor(255, 0, 0, 128));
    p.fillRect(1848, 0, 200, 600, Qt::blue);
    p.end();
    return encode(image, "png");
}

// 5 x 3, red, with a blue pixel at the top left and a lime one at the bottom
// right (made with ImageMagick; Qt writes no GIF).
const QByteArray kTinyGif = QByteArray::fromHex("474946383961"
                                                "05000300f10000"
                                                "ff000000ff000000ff000000"
                                                "21f9040000000000"
                                                "2c000000000500030000"
                                                "02"
                                                "04148e8951"
                                                "00"
                                                "3b");

// The reason a result failed, for a test's message; asking a success for its
// failure would throw.
template <typename T> QString whyNot(const Result<T> &result)
{
    return result ? QString() : result.message();
}

struct Pixel {
    QPoint at;
    QRgb colour;
};

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A picture that claims size in its header, with the data of a tiny one:
// the smallest file that shows what a decoder does with a header's word.
QByteArray claimingSize(const QByteArray &picture, const QByteArray &sizeMarker, int offset, QSize size,
                        bool littleEndian = false)
{
    QByteArray bytes = picture;
    const qsizetype at = bytes.indexOf(sizeMarker);
    if (at < 0)
        qFatal("no size field to change");
    char *field = bytes.data() + at + offset;
    if (littleEndian) {
        qToLittleEndian<quint16>(quint16(size.width()), field);
        qToLittleEndian<quint16>(quint16(size.height()), field + 2);
    } else {
        qToBigEndian<quint16>(quint16(size.height()), field); // a JPEG's frame header has the height first
        qToBigEndian<quint16>(quint16(size.width()), field + 2);
    }
    return bytes;
}

// 290 bytes that say 30000 x 30000: a progressive JPEG makes libjpeg hold
// every coefficient of the whole picture, 1.75 GB, before a pixel comes out.
QByteArray progressiveJpegBomb()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(quarters({64, 48}, Qt::red, Qt::green, Qt::blue, Qt::yellow)))
        qFatal("cannot write a progressive JPEG");
    return claimingSize(bytes, QByteArray("\xFF\xC2", 2), 5, {30000, 30000});
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// A black-and-white PNG that says 30000 x 30000 (one bit a pixel, so its
// 112 MB stay within Qt's memory limit): Qt decodes it row by row, for
// seconds, however little data follows.
QByteArray pngBomb()
{
    QImage mono(64, 48, QImage::Format_Mono);
    mono.fill(0);
    QByteArray bytes = encode(mono, "png");
    char *ihdr = bytes.data() + 12;
    qToBigEndian<quint32>(30000, ihdr + 4);
    qToBigEndian<quint32>(30000, ihdr + 8);
    qToBigEndian<quint32>(crc32(QByteArray(ihdr, 17)), ihdr + 17);
    return bytes;
}

bool makeLink(const QString &target, const QString &link)
{
    return QFile::link(target, link);
}

#ifdef Q_OS_UNIX
// While alive, no file of this process may grow past the given size: a
// write beyond it fails as on a full disk, even for root, whom a read-only
// folder does not stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed test
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved {};
};
#endif

} // namespace

Q_DECLARE_METATYPE(QList<Pixel>)

class TestPictureReplace : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_sources;
    QString m_folder;

    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_sources).filePath(name);
        if (!writeAll(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QStringList filesIn(const QString &folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_sources = m_dir.filePath(QStringLiteral("sources"));
        m_folder = m_dir.filePath(QStringLiteral("locker"));
        QVERIFY(QDir().mkpath(m_sources));
    }

    void slotNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot"); // 0: not a slot
        QTest::newRow("0 is the first") << "0" << 100;
        QTest::newRow("9 is the last") << "9" << 109;
        QTest::newRow("100") << "100" << 100;
        QTest::newRow("109") << "109" << 109;
        QTest::newRow("blanks around") << " 4 " << 104;
        QTest::newRow("10") << "10" << 0;
        QTest::newRow("99") << "99" << 0;
        QTest::newRow("110") << "110" << 0;
        QTest::newRow("-1") << "-1" << 0;
        QTest::newRow("a word") << "first" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void slotNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QCOMPARE(parseSlot(text).value_or(0), slot);
    }

    void fitting_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("4:3 camera picture") << QSize(4000, 3000) << QSize(1024, 768);
        QTest::newRow("portrait, by the height") << QSize(3000, 4000) << QSize(576, 768);
        QTest::newRow("wide, by the width") << QSize(2048, 600) << QSize(1024, 300);
        QTest::newRow("already fits: never scaled up") << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("exactly the bounds") << QSize(1024, 768) << QSize(1024, 768);
        QTest::newRow("a line stays a pixel high") << QSize(100000, 10) << QSize(1024, 1);
    }
    void fitting()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, fitted);
        QCOMPARE(fitWithin(size, kLargestPicture), fitted);
    }

    // Each source file replaces slot 103 over an old picture; what stands
    // there afterwards is either the new picture, checked by its size and a
    // few known pixels, or (for a refusal) the old file, byte for byte.
    void replacing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QTest::addColumn<QList<Pixel>>("pixels");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<QString>("refusal");

        // Upright it is 3000 x 4000, fitted 576 x 768; red at the top right.
        QTest::newRow("large JPEG taken sideways") << "camera.jpg" << sidewaysJpeg() << QSize(576, 768)
                                                   << QList<Pixel> {{{500, 80}, qRgb(255, 0, 0)},
                                                                    {{80, 80}, qRgb(0, 0, 255)},
                                                                    {{500, 700}, qRgb(0, 255, 0)},
                                                                    {{80, 700}, qRgb(255, 255, 0)}}
                                                   << 24 << QString();
        QTest::newRow("PNG with transparency, laid on white") << "drawing.png" << transparentPng() << QSize(1024, 300)
                                                              << QList<Pixel> {{{100, 150}, qRgb(255, 255, 255)},
                                                                               {{700, 150}, qRgb(255, 127, 127)},
                                                                               {{1000, 150}, qRgb(0, 0, 255)}}
                                                              << 2 << QString();
        QTest::newRow("tiny GIF, not scaled up")
            << "tiny.gif" << kTinyGif << QSize(5, 3)
            << QList<Pixel> {{{0, 0}, qRgb(0, 0, 255)}, {{4, 2}, qRgb(0, 255, 0)}, {{2, 1}, qRgb(255, 0, 0)}} << 0
            << QString();
        QTest::newRow("a text file named .jpg") << "notes.jpg" << QByteArray("Shopping: milk, bread, apples\n")
                                                << QSize() << QList<Pixel> {} << 0 << "not a picture";
        const QByteArray jpeg = encode(quarters({800, 600}, Qt::red, Qt::green, Qt::blue, Qt::yellow), "jpeg");
        QTest::newRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() * 2 / 3) << QSize() << QList<Pixel> {}
                                        << 0 << "cut short";
        // Qt reads both of these without a complaint, the missing part grey
        // or made up.
        QTest::newRow("truncated GIF") << "cut.gif" << kTinyGif.left(kTinyGif.size() - 3) << QSize() << QList<Pixel> {}
                                       << 0 << "cut short";
        const QByteArray bmp = encode(quarters({64, 48}, Qt::red, Qt::green, Qt::blue, Qt::yellow), "bmp");
        QTest::newRow("truncated BMP") << "cut.bmp" << bmp.left(bmp.size() - 100) << QSize() << QList<Pixel> {} << 0
                                       << "cut short";
        QTest::newRow("an empty file") << "empty.png" << QByteArray() << QSize() << QList<Pixel> {} << 0
                                       << "not a picture";
    }
    void replacing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QList<Pixel>, pixels);
        QFETCH(int, tolerance);
        QFETCH(QString, refusal);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("103.bmp"));
        const QByteArray old = encode(quarters({64, 48}, Qt::gray, Qt::gray, Qt::gray, Qt::gray), "bmp");
        QVERIFY(writeAll(target, old));

        const QString path = source(name, bytes);
        const Result<QString> change = replaceSlotPicture(dir.path(), 103, path);
        QCOMPARE(filesIn(dir.path()), QStringList {QStringLiteral("103.bmp")}); // no temporary left over
        if (!size.isValid()) {
            QVERIFY(!change);
            QVERIFY2(change.message().contains(refusal), qPrintable(change.message()));
            QVERIFY2(change.message().contains(QDir::toNativeSeparators(path)), qPrintable(change.message()));
            QCOMPARE(readAll(target), old);
            return;
        }
        QVERIFY2(change, qPrintable(whyNot(change)));
        QCOMPARE(*change, target);

        // A 24-bit BMP with every row there.
        const QByteArray written = readAll(target);
        QVERIFY(written.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(written.constData() + 28), quint16(24));
        const qsizetype stride = (size.width() * 3 + 3) / 4 * 4;
        QCOMPARE(written.size(), qFromLittleEndian<quint32>(written.constData() + 10) + stride * size.height());

        // Read back by the board's own reader.
        const Result<QImage> loaded = loadPictureFile(target);
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(loaded->size(), size);
        for (const Pixel &p : pixels) {
            const QRgb got = loaded->pixel(p.at);
            QVERIFY2(near(got, p.colour, tolerance),
                     qPrintable(QStringLiteral("pixel %1,%2 is #%3, expected #%4")
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(got & 0xffffff, 6, 16, QLatin1Char('0'))
                                    .arg(p.colour & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
    }

    // What the bitmap holds is what the board shows, to the pixel.
    void theBoardReadsTheBitmapExactly()
    {
        QImage noise(37, 23, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
        const QString path = source(QStringLiteral("noise.png"), encode(noise, "png"));
        const Result<QImage> prepared = preparePicture(path);
        QVERIFY2(prepared, qPrintable(whyNot(prepared)));
        QCOMPARE(prepared->convertToFormat(QImage::Format_RGB32), noise);

        QTemporaryDir dir;
        QVERIFY(replaceSlotPicture(dir.path(), 100, path));
        const Result<QImage> loaded = loadPictureFile(dir.filePath(QStringLiteral("100.bmp")));
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(*loaded, noise);
    }

    void refusedWithoutWriting_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << "missing.png" << 100 << "does not exist";
        QTest::newRow("a folder") << "." << 100 << "folder";
        QTest::newRow("slot out of range") << "tiny.gif" << 110 << "no picture 110";
#ifdef Q_OS_UNIX
        // Neither may hold the window: a FIFO waits for a writer, a device
        // never ends.
        QTest::newRow("a FIFO") << "pipe" << 100 << "not an ordinary file";
        QTest::newRow("a device") << "/dev/zero" << 100 << "not an ordinary file";
#endif
    }
    void refusedWithoutWriting()
    {
        QFETCH(QString, source);
        QFETCH(int, slot);
        QFETCH(QString, reason);
        this->source(QStringLiteral("tiny.gif"), kTinyGif);
#ifdef Q_OS_UNIX
        const QString pipe = QDir(m_sources).filePath(QStringLiteral("pipe"));
        if (source == QLatin1String("pipe") && !QFileInfo::exists(pipe))
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
#endif
        QTemporaryDir dir;
        const Result<QString> change = replaceSlotPicture(dir.path(), slot, QDir(m_sources).filePath(source));
        QVERIFY(!change);
        QVERIFY2(change.message().contains(reason), qPrintable(change.message()));
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    // The text goes out as UTF-8 and comes back through the board's reader
    // as it went in.
    void textIsWrittenAsUtf8()
    {
        QTemporaryDir dir;
        const QString text
            = QStringLiteral("Rex, unser Hund \u00fcbt Gr\u00fc\u00dfe \u2013 \u72ac \U0001F415\nHe likes balls.");
        const Result<QString> change = writeSlotText(dir.path(), 105, text);
        QVERIFY2(change, qPrintable(whyNot(change)));
        QCOMPARE(*change, dir.filePath(QStringLiteral("105.txt")));
#ifndef Q_OS_WIN
        QCOMPARE(readAll(*change), text.toUtf8());
#endif
        const Result<QString> written = readTextFile(*change);
        QVERIFY(written);
        QCOMPARE(QString(*written).remove(QLatin1Char('\r')), text);
    }

    // A write that fails halfway, as on a full disk, keeps the old files and
    // leaves no half-written one behind; the message names file and reason.
    void aFailedWriteKeepsTheOldFiles()
    {
#ifndef Q_OS_UNIX
        QSKIP("the file size limit that stands in for a full disk is a POSIX one");
#else
        QTemporaryDir dir;
        const QByteArray oldPicture = encode(quarters({8, 8}, Qt::gray, Qt::gray, Qt::gray, Qt::gray), "bmp");
        const QByteArray oldText("old text\n");
        QVERIFY(writeAll(dir.filePath(QStringLiteral("101.bmp")), oldPicture));
        QVERIFY(writeAll(dir.filePath(QStringLiteral("101.txt")), oldText));
        const QString big = source(QStringLiteral("big.png"), transparentPng());

        const FileSizeLimit limit(4096);
        const Result<QString> picture = replaceSlotPicture(dir.path(), 101, big);
        const Result<QString> text = writeSlotText(dir.path(), 101, QString(5000, QLatin1Char('x')));
        const struct {
            const Result<QString> &change;
            QString name;
        } changes[] = {{picture, QStringLiteral("101.bmp")}, {text, QStringLiteral("101.txt")}};
        for (const auto &[change, name] : changes) {
            QVERIFY(!change);
            QCOMPARE(change.code(), ErrorCode::WriteFailed);
            QVERIFY2(change.message().contains(QDir::toNativeSeparators(dir.filePath(name))),
                     qPrintable(change.message()));
            QVERIFY2(change.message().contains(QLatin1String("too large")), qPrintable(change.message()));
            QVERIFY2(change.message().contains(QLatin1String("old file is kept")), qPrintable(change.message()));
        }
        QCOMPARE(readAll(dir.filePath(QStringLiteral("101.bmp"))), oldPicture);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("101.txt"))), oldText);
        QCOMPARE(filesIn(dir.path()), (QStringList {QStringLiteral("101.bmp"), QStringLiteral("101.txt")}));
#endif
    }

    void aReadOnlyFolderKeepsTheOldFiles()
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same; aFailedWriteKeepsTheOldFiles covers the failure");
#endif
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("102.txt"));
        QVERIFY(writeAll(old, "old text\n"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const Result<QString> change = writeSlotText(dir.path(), 102, QStringLiteral("new text"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!change);
        QVERIFY2(change.message().contains(QDir::toNativeSeparators(old)), qPrintable(change.message()));
        QCOMPARE(readAll(old), QByteArray("old text\n"));
    }

    // A media folder that cannot exist, because a plain file stands where
    // one of its parents should be.
    void aFolderThatCannotBeMadeIsNamed()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), "a file"));
        const QString folder = dir.filePath(QStringLiteral("plain/locker"));
        const Result<QString> change = writeSlotText(folder, 100, QStringLiteral("text"));
        QVERIFY(!change);
        QVERIFY2(change.message().contains(QDir::toNativeSeparators(folder)), qPrintable(change.message()));
    }

    // Fault 3: writing followed a symbolic link out of the media folder, so
    // the file it led to was overwritten with a bitmap or a text. A link
    // under a slot's name is now replaced itself; a media folder that is a
    // link is still written into.
    void linksAreReplacedNotFollowed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link"); // out, nowhere, loop, folder
        QTest::newRow("3: 103.bmp a link out: the file behind it became a bitmap") << "103.bmp"
                                                                                   << "out";
        QTest::newRow("3: 103.txt a link out: the file behind it became the text") << "103.txt"
                                                                                   << "out";
        QTest::newRow("103.bmp a link to nothing") << "103.bmp"
                                                   << "nowhere";
        QTest::newRow("103.txt a link in a loop") << "103.txt"
                                                  << "loop";
        QTest::newRow("3: the media folder a link: written into") << "103.bmp"
                                                                  << "folder";
    }
    void linksAreReplacedNotFollowed()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("precious.txt"));
        QVERIFY(writeAll(outside, "the family's letter\n"));
        const QString real = dir.filePath(QStringLiteral("real-locker"));
        QVERIFY(QDir().mkpath(real));
        QString folder = real;
        const QString at = QDir(real).filePath(name);
        if (link == QLatin1String("out"))
            QVERIFY(makeLink(outside, at));
        if (link == QLatin1String("nowhere"))
            QVERIFY(makeLink(dir.filePath(QStringLiteral("gone")), at));
        if (link == QLatin1String("loop"))
            QVERIFY(makeLink(at, at));
        if (link == QLatin1String("folder")) {
            folder = dir.filePath(QStringLiteral("locker"));
            QVERIFY(makeLink(real, folder));
        }

        const Result<QString> written
            = name.endsWith(QLatin1String(".bmp"))
                  ? replaceSlotPicture(folder, 103, source(QStringLiteral("tiny.gif"), kTinyGif))
                  : writeSlotText(folder, 103, QStringLiteral("Rex"));
        QVERIFY2(written, qPrintable(whyNot(written)));
        QCOMPARE(readAll(outside), QByteArray("the family's letter\n"));
        const QFileInfo info(at);
        QVERIFY(!info.isSymLink());
        QVERIFY(info.isFile());
        QCOMPARE(filesIn(real), QStringList {name});
        if (name.endsWith(QLatin1String(".txt")))
            QCOMPARE(readAll(at), QByteArray("Rex"));
        else
            QCOMPARE(loadPictureFile(at)->size(), QSize(5, 3));
    }

    // Fault 4: a picture that only claims to be huge was decoded all the
    // same: 290 bytes of progressive JPEG took 2.8 s and 1.75 GB. The header's
    // size now refuses it before anything is decoded.
    void bombsAreRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("4: progressive JPEG that says 30000 x 30000") << progressiveJpegBomb();
        QTest::newRow("4: 1-bit PNG that says 30000 x 30000") << pngBomb();
        QTest::newRow("GIF whose screen is 65535 x 65535")
            << claimingSize(claimingSize(kTinyGif, QByteArray("GIF89a"), 6, {65535, 65535}, true),
                            QByteArray("\x2c\0\0\0\0", 5), 5, {65535, 65535}, true);
    }
    void bombsAreRefusedAtOnce()
    {
        QFETCH(QByteArray, bytes);
        const QString path = source(QStringLiteral("bomb"), bytes);
        QElapsedTimer clock;
        clock.start();
        const Result<QByteArray> bitmap = slotPictureBytes(path);
        const qint64 ms = clock.elapsed();
        QVERIFY(!bitmap);
        QCOMPARE(bitmap.code(), ErrorCode::TooLarge);
        QVERIFY2(bitmap.message().contains(QLatin1String("too large")), qPrintable(bitmap.message()));
        QVERIFY2(ms < 500, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    }

    // The text given for a picture (chalkpad-media --text). Faults 5 and 8:
    // UTF-16 without a byte-order mark went in with a NUL after every
    // letter; a 100 MB file was cut to its first 64 KiB without a word; a
    // JPEG went in as a text.
    void textSources_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size"); // larger: the bytes, then a hole up to this size
        QTest::addColumn<QString>("text"); // when read
        QTest::addColumn<int>("code"); // when refused: an ErrorCode, else -1
        const QString tiger = QStringLiteral("Tiger \u00e9t\u00e9\r\n");
        QTest::newRow("5: UTF-16 LE without a mark")
            << QByteArray("T\0i\0g\0e\0r\0 \0\xe9\0t\0\xe9\0\r\0\n\0", 22) << qint64(0) << tiger << -1;
        QTest::newRow("UTF-16 BE without a mark")
            << QByteArray("\0T\0i\0g\0e\0r\0 \0\xe9\0t\0\xe9\0\r\0\n", 22) << qint64(0) << tiger << -1;
        QTest::newRow("UTF-8") << tiger.toUtf8() << qint64(0) << tiger << -1;
        QTest::newRow("Windows-1252") << QByteArray("Tiger \xe9t\xe9\r\n") << qint64(0) << tiger << -1;
        QTest::newRow("8: 100 MB") << QByteArray("Tiger ") << qint64(100) * 1000 * 1000 << QString()
                                   << int(ErrorCode::TooLarge);
        QTest::newRow("8: a JPEG") << encode(quarters({16, 16}, Qt::red, Qt::green, Qt::blue, Qt::yellow), "jpeg")
                                   << qint64(0) << QString() << int(ErrorCode::NotText);
        QTest::newRow("NULs among 8-bit text")
            << QByteArray("Tig\0er", 6) << qint64(0) << QString() << int(ErrorCode::NotText);
    }
    void textSources()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QFETCH(int, code);
        const QString path = source(QStringLiteral("given.txt"), bytes);
        if (size > 0) {
            QFile file(path);
            QVERIFY(file.resize(size));
        }
        const Result<QString> read = readTextSource(path);
        if (code >= 0) {
            QVERIFY(!read);
            QCOMPARE(int(read.code()), code);
            QVERIFY2(read.message().contains(QDir::toNativeSeparators(path)), qPrintable(read.message()));
            return;
        }
        QVERIFY2(read, qPrintable(whyNot(read)));
        QCOMPARE(*read, text);
    }

    // Whatever the text box was handed, no NUL reaches the file.
    void noNulIsWritten()
    {
        QTemporaryDir dir;
        const Result<QString> written = writeSlotText(dir.path(), 104, QStringLiteral("Ti\u0000ger").append(QChar(0)));
        QVERIFY(written);
        QCOMPARE(readAll(*written), QByteArray("Tiger"));
    }

    // Fault 8: on a nearly full disk the new picture went in and the text
    // did not, so the picture stood with another picture's text. Both go
    // in, or neither.
    void pictureAndTextGoInTogether()
    {
#ifndef Q_OS_UNIX
        QSKIP("the file size limit that stands in for a full disk is a POSIX one");
#else
        QTemporaryDir dir;
        const QByteArray oldPicture = encode(quarters({8, 8}, Qt::gray, Qt::gray, Qt::gray, Qt::gray), "bmp");
        QVERIFY(writeAll(dir.filePath(QStringLiteral("108.bmp")), oldPicture));
        QVERIFY(writeAll(dir.filePath(QStringLiteral("108.txt")), "old text\n"));
        const QString gif = source(QStringLiteral("tiny.gif"), kTinyGif);
        {
            // The picture (a 5 x 3 bitmap) fits under the limit, the text not.
            const FileSizeLimit limit(4096);
            const Result<QStringList> both = replaceSlot(dir.path(), 108, gif, QString(5000, QLatin1Char('x')));
            QVERIFY(!both);
            QCOMPARE(both.code(), ErrorCode::WriteFailed);
            QVERIFY2(both.message().contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("108.txt")))),
                     qPrintable(both.message()));
        }
        QCOMPARE(readAll(dir.filePath(QStringLiteral("108.bmp"))), oldPicture);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("108.txt"))), QByteArray("old text\n"));
        QCOMPARE(filesIn(dir.path()), (QStringList {QStringLiteral("108.bmp"), QStringLiteral("108.txt")}));

        const Result<QStringList> both = replaceSlot(dir.path(), 108, gif, QStringLiteral("new text"));
        QVERIFY2(both, qPrintable(whyNot(both)));
        QCOMPARE(both->size(), 2);
        QCOMPARE(loadPictureFile(dir.filePath(QStringLiteral("108.bmp")))->size(), QSize(5, 3));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("108.txt"))), QByteArray("new text"));
#endif
    }
};

QTEST_MAIN(TestPictureReplace)
#include "tst_picturereplace.moc"
