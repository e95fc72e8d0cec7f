// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturereplace.h"
#include "media/picturefile.h"
#include "media/textfile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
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

struct Pixel {
    QPoint at;
    QRgb colour;
};

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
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
        const SlotChange change = replaceSlotPicture(dir.path(), 103, path);
        QCOMPARE(change.path, target);
        QCOMPARE(filesIn(dir.path()), QStringList {QStringLiteral("103.bmp")}); // no temporary left over
        if (!size.isValid()) {
            QVERIFY(!change.ok);
            QVERIFY2(change.message.contains(refusal), qPrintable(change.message));
            QVERIFY2(change.message.contains(QDir::toNativeSeparators(path)), qPrintable(change.message));
            QCOMPARE(readAll(target), old);
            return;
        }
        QVERIFY2(change.ok, qPrintable(change.message));

        // A 24-bit BMP with every row there.
        const QByteArray written = readAll(target);
        QVERIFY(written.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(written.constData() + 28), quint16(24));
        const qsizetype stride = (size.width() * 3 + 3) / 4 * 4;
        QCOMPARE(written.size(), qFromLittleEndian<quint32>(written.constData() + 10) + stride * size.height());

        // Read back by the board's own reader.
        const PictureFile loaded = loadPictureFile(target);
        QVERIFY2(loaded, qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), size);
        for (const Pixel &p : pixels) {
            const QRgb got = loaded.image.pixel(p.at);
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
        const PreparedPicture prepared = preparePicture(path);
        QVERIFY2(prepared, qPrintable(prepared.error));
        QCOMPARE(prepared.image.convertToFormat(QImage::Format_RGB32), noise);

        QTemporaryDir dir;
        QVERIFY(replaceSlotPicture(dir.path(), 100, path).ok);
        const PictureFile loaded = loadPictureFile(dir.filePath(QStringLiteral("100.bmp")));
        QVERIFY2(loaded, qPrintable(loaded.error));
        QCOMPARE(loaded.image, noise);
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
        const SlotChange change = replaceSlotPicture(dir.path(), slot, QDir(m_sources).filePath(source));
        QVERIFY(!change.ok);
        QVERIFY2(change.message.contains(reason), qPrintable(change.message));
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    // The text goes out as UTF-8 and comes back through the board's reader
    // as it went in.
    void textIsWrittenAsUtf8()
    {
        QTemporaryDir dir;
        const QString text
            = QStringLiteral("Rex, unser Hund \u00fcbt Gr\u00fc\u00dfe \u2013 \u72ac \U0001F415\nHe likes balls.");
        const SlotChange change = writeSlotText(dir.path(), 105, text);
        QVERIFY2(change.ok, qPrintable(change.message));
        QCOMPARE(change.path, dir.filePath(QStringLiteral("105.txt")));
#ifndef Q_OS_WIN
        QCOMPARE(readAll(change.path), text.toUtf8());
#endif
        QCOMPARE(readTextFile(change.path).value_or(QString()).remove(QLatin1Char('\r')), text);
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

        SlotChange picture, text;
        {
            const FileSizeLimit limit(4096);
            picture = replaceSlotPicture(dir.path(), 101, big);
            text = writeSlotText(dir.path(), 101, QString(5000, QLatin1Char('x')));
        }
        for (const SlotChange &change : {picture, text}) {
            QVERIFY(!change.ok);
            QVERIFY2(change.message.contains(QDir::toNativeSeparators(change.path)), qPrintable(change.message));
            QVERIFY2(change.message.contains(QLatin1String("too large")), qPrintable(change.message));
            QVERIFY2(change.message.contains(QLatin1String("old file is kept")), qPrintable(change.message));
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
        const SlotChange change = writeSlotText(dir.path(), 102, QStringLiteral("new text"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!change.ok);
        QVERIFY2(change.message.contains(QDir::toNativeSeparators(old)), qPrintable(change.message));
        QCOMPARE(readAll(old), QByteArray("old text\n"));
    }

    // A media folder that cannot exist, because a plain file stands where
    // one of its parents should be.
    void aFolderThatCannotBeMadeIsNamed()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath(QStringLiteral("plain")), "a file"));
        const QString folder = dir.filePath(QStringLiteral("plain/locker"));
        const SlotChange change = writeSlotText(folder, 100, QStringLiteral("text"));
        QVERIFY(!change.ok);
        QVERIFY2(change.message.contains(QDir::toNativeSeparators(folder)), qPrintable(change.message));
    }
};

QTEST_MAIN(TestPictureReplace)
#include "tst_picturereplace.moc"
