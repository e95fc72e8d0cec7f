// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/picturefile.h"
#include "media/textfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include "testsupport.h"

#include <QtTest>

namespace {

// Writes picture and text files into a temporary folder and checks what the loading functions make
// of them: exact pixels and decoded text for good files, an error for bad ones. Bitmaps are mostly
// assembled from a hand-made header plus pixel bytes or run-length codes, so that each field can
// be set wrong on purpose; others are saved by Qt and then cut or damaged. Qt's own reader serves
// as the yardstick where both should agree. The later tests cover picture texts: their encoding,
// the size limit and the places where long words may break.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// T decides how many bytes are written, so callers name it: a plain 1 would go out as a four-byte
// int and run over the next field. The offset plus the size of T must lie within the array.
template <typename T> void putLe(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

// A bare BMP header: file header and BITMAPINFOHEADER, no palette.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitCount, quint32 compression, quint32 offBits = 54)
{
    // Fields not set below stay zero, among them the file size, the resolution and the number of
    // colours used; tests that need them write them afterwards.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Where the pixels start. A caller that puts a palette or colour masks after the header must
    // pass the larger offset, such as 54 + 256 * 4 = 1078 for 256 colours.
    putLe<quint32>(bytes, 10, offBits);
    putLe<quint32>(bytes, 14, 40);
    putLe<qint32>(bytes, 18, width);
    putLe<qint32>(bytes, 22, height);
    putLe<quint16>(bytes, 26, 1);
    putLe<quint16>(bytes, 28, bitCount);
    putLe<quint32>(bytes, 30, compression);
    return bytes;
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT
private:
    // Shared by all the tests and removed with the object. Some tests use the same file name
    // again, which works because writeFile empties an existing file first.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Odd widths make BMP rows carry padding; both bit depths Qt writes.
    void goodBitmapLoadsExactly_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("37x23 rgb32") << QSize(37, 23) << int(QImage::Format_RGB32);
        QTest::newRow("1x1 rgb32") << QSize(1, 1) << int(QImage::Format_RGB32);
        QTest::newRow("13x7 8-bit") << QSize(13, 7) << int(QImage::Format_Indexed8);
    }
    void goodBitmapLoadsExactly()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QImage source = noiseImage(size, 9);
        // The reduction to a palette happens before saving, so the colours it loses are already
        // gone from the source the loaded picture is compared with.
        if (format == QImage::Format_Indexed8)
            source = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        const QString file = path(QStringLiteral("good.bmp"));
        QVERIFY(source.save(file, "BMP"));
        const Result<QImage> loaded = loadPictureFile(file);
        // The message is asked for only on failure, because QVERIFY2 may evaluate its description
        // even when the check holds.
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(loaded->format(), QImage::Format_RGB32);
        QCOMPARE(*loaded, source.convertToFormat(QImage::Format_RGB32));
    }

    // Plain 24-bit bitmaps are read without Qt's reader; what comes out is
    // what Qt makes of the same file, pixels, resolution and all.
    void plainBitmapsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<qint32>("dotsPerMeter");
        QTest::addColumn<int>("gap"); // bytes between the header and the pixels; negative: overlapping it
        QTest::newRow("bottom up, rows padded") << QSize(37, 23) << false << 2835 << 0;
        QTest::newRow("one pixel") << QSize(1, 1) << false << 2835 << 0;
        // Rows of 6, 9 and 12 bytes need 2, 3 and 0 bytes of padding; together with the one-pixel
        // row, which needs 1, every possible padding is met.
        for (int width : {2, 3, 4})
            QTest::addRow("%d wide", width) << QSize(width, 5) << false << 3780 << 0;
        QTest::newRow("top down") << QSize(5, 4) << true << 2835 << 0;
        QTest::newRow("no resolution") << QSize(6, 3) << false << 0 << 0;
        QTest::newRow("gap before the pixels") << QSize(6, 3) << false << 2835 << 10;
        QTest::newRow("pixels inside the header") << QSize(6, 3) << false << 2835 << -4;
    }
    void plainBitmapsReadAsQtReadsThem()
    {
        QFETCH(QSize, size);
        QFETCH(bool, topDown);
        QFETCH(qint32, dotsPerMeter);
        QFETCH(int, gap);
        const QImage source = noiseImage(size, 3).convertToFormat(QImage::Format_RGB32);
        // Rounds the row up to a multiple of four bytes: 37 pixels are 111 bytes, and (111 + 3) /
        // 4 * 4 gives 112.
        const int stride = (size.width() * 3 + 3) / 4 * 4;
        // The gap only moves the offset written in the header; with -4 the pixels are said to
        // start at byte 50, inside the header's last field.
        QByteArray bytes = bmpHeader(size.width(), topDown ? -size.height() : size.height(), 24, 0, 54 + gap);
        putLe<qint32>(bytes, 38, dotsPerMeter);
        // Twice the horizontal value, so that a loader mixing up the two directions is caught.
        putLe<qint32>(bytes, 42, dotsPerMeter * 2);
        bytes += QByteArray(std::max(gap, 0), '\x55');
        for (int r = 0; r < size.height(); ++r) {
            QByteArray row(stride, '\x77'); // the padding is not a pixel
            // Rows are written in file order. Bottom up, the first one is the picture's last: with
            // 23 rows, r = 0 takes y = 22.
            const int y = topDown ? r : size.height() - 1 - r;
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                // A bitmap stores each pixel as blue, green, red.
                row[3 * x] = char(qBlue(p));
                row[3 * x + 1] = char(qGreen(p));
                row[3 * x + 2] = char(qRed(p));
            }
            bytes += row;
        }
        const QString file = path(QStringLiteral("plain.bmp"));
        writeFile(file, bytes);

        const QImage qt = QImageReader(file).read().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!qt.isNull());
        const Result<QImage> loaded = loadPictureFile(file);
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(loaded->format(), QImage::Format_RGB32);
        QCOMPARE(*loaded, qt);
        // Comparing two images with == looks at size, format and pixels but not at resolution or
        // colour space, so those are checked one by one.
        QCOMPARE(loaded->dotsPerMeterX(), qt.dotsPerMeterX());
        QCOMPARE(loaded->dotsPerMeterY(), qt.dotsPerMeterY());
        QVERIFY(loaded->colorSpace() == qt.colorSpace());
        // With a negative gap the header's last bytes are read as pixels and shift the rest, so
        // the result can match Qt's reading but not the source.
        if (gap >= 0)
            QCOMPARE(*loaded, source);
    }

    void transparentPixelsTurnWhite()
    {
        QImage source(4, 1, QImage::Format_ARGB32);
        // Fully transparent pixels have red, green and blue at 0, so a loader that merely dropped
        // the alpha would give black instead of white.
        source.fill(Qt::transparent);
        source.setPixel(1, 0, qRgba(10, 20, 30, 255));
        const QString file = path(QStringLiteral("alpha.png"));
        QVERIFY(source.save(file, "PNG"));
        const Result<QImage> loaded = loadPictureFile(file);
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        QCOMPARE(loaded->pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(loaded->pixel(1, 0), qRgb(10, 20, 30));
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // nothing is written for a null array
        QTest::newRow("missing") << "missing.bmp" << QByteArray();
        QByteArray noise(4000, '\0');
        // A fixed start value gives the same bytes on every run. The byte is taken from bit 16
        // upwards because the lowest bits of such a generator repeat after a few steps.
        quint32 state = 5;
        for (char &c : noise) {
            state = state * 1103515245u + 12345u;
            c = char(state >> 16);
        }
        QTest::newRow("random bytes") << "noise.bmp" << noise;
        // An empty string literal gives an array that is empty but not null, so this file is
        // written, unlike the missing one.
        QTest::newRow("empty file") << "empty.bmp" << QByteArray("");
        // 30000 x 30000 x 24 bits promised, a header delivered.
        QTest::newRow("huge header, no pixels")
            << "huge.bmp" << bmpHeader(30000, 30000, 24, 0) + QByteArray(100, '\x7f');
        // Ten pixels take 30 bytes, padded to 32, so ten rows need 320 bytes and one is missing.
        QTest::newRow("top-down, cut short")
            << "topdown.bmp" << bmpHeader(10, -10, 24, 0) + QByteArray(10 * 32 - 1, '\x40');
        // The 12 bytes are the three colour masks that move the pixels to 54 + 12 = 66; after them
        // 252 of the 256 pixel bytes follow.
        QTest::newRow("bitfields, cut short")
            << "fields.bmp" << bmpHeader(8, 8, 32, 3, 66) + QByteArray(12 + 8 * 32 - 4, '\x10');
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        if (!bytes.isNull())
            writeFile(path(name), bytes);
        const Result<QImage> loaded = loadPictureFile(path(name));
        QVERIFY(!loaded);
        QVERIFY(!loaded.message().isEmpty());
    }

    // The size read from the header alone is the size of the pixels read
    // later, and a header that fails fails as the whole picture does; only
    // damaged pixel data is found no sooner than the pixels are read.
    void headerTellsWhatThePixelsWill_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headerReads");
        QTest::addColumn<bool>("pixelsRead");
        auto saved = [](const QImage &image, const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, format);
            return bytes;
        };
        const QImage noise = noiseImage(QSize(21, 15), 6);
        const QByteArray bmp = saved(noise, "BMP");
        QTest::newRow("24-bit, bottom up") << bmp << true << true;
        QTest::newRow("24-bit, top down") << bmpHeader(5, -3, 24, 0) + QByteArray(3 * 16, '\x33') << true << true;
        QTest::newRow("8-bit palette") << saved(noise.convertToFormat(QImage::Format_Indexed8), "BMP") << true << true;
        QTest::newRow("run-length") << readAll(CHALKPAD_TEST_DATA "/regress/bmp-rle8-short-runs.bmp") << true << true;
        const QByteArray png = saved(noise, "PNG");
        QTest::newRow("PNG") << png << true << true;
        QTest::newRow("JPEG") << saved(noise, "JPEG") << true << true;
        // Opening with the header alone must still compare the promised rows with the file's
        // length, or this row would fail only once the pixels are read.
        QTest::newRow("24-bit, cut short") << bmp.left(bmp.size() - 5) << false << false;
        QTest::newRow("huge header, no pixels") << bmpHeader(30000, 30000, 24, 0) << false << false;
        // The number of colours used stays 0, which at 8 bits means a full palette of 256, hence
        // the offset.
        QByteArray hugeRle = bmpHeader(12000, 12000, 8, 1, 54 + 256 * 4);
        hugeRle += QByteArray(256 * 4, '\x20') + QByteArray("\x00\x01", 2);
        QTest::newRow("run-length, too large") << hugeRle << false << false;
        QTest::newRow("text") << QByteArray("Picture number 109.\r\n") << false << false;
        QByteArray damaged = png;
        // The chunk's data begins right after its four-letter name. The first eight bytes of it
        // are left alone and up to 32 after them inverted, so every touched byte really changes
        // while the picture's size, stored in an earlier chunk, still reads.
        const qsizetype data = damaged.indexOf("IDAT") + 4;
        for (qsizetype i = data + 8; i < data + 40 && i < damaged.size(); ++i)
            damaged[i] = char(~damaged[i]);
        QTest::newRow("PNG, pixel data damaged") << damaged << true << false;
    }
    void headerTellsWhatThePixelsWill()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerReads);
        QFETCH(bool, pixelsRead);
        const QString file = path(QStringLiteral("header.pic"));
        writeFile(file, bytes);
        const Result<QSize> header = readPictureSize(file);
        const Result<QImage> loaded = loadPictureFile(file);
        QCOMPARE(bool(header), headerReads);
        QCOMPARE(bool(loaded), pixelsRead);
        if (header)
            QVERIFY(header->isValid());
        if (header && loaded)
            QCOMPARE(*header, loaded->size());
        // Each row whose header is refused also expects the picture to be refused, so there is an
        // error code on both sides to compare.
        if (!header)
            QCOMPARE(header.code(), loaded.code());
    }

    void folderIsRefused()
    {
        // The folder exists, so this is refused for what it is and not as a missing file.
        const Result<QImage> loaded = loadPictureFile(m_dir.path());
        QVERIFY(!loaded);
        QVERIFY(!loaded.message().isEmpty());
    }

    // Qt would read this file and make up the missing rows; a picture whose
    // rows are all there, or that has bytes to spare, still loads.
    void truncatedPixelDataIsRefused()
    {
        const QImage source = noiseImage(QSize(21, 15), 4);
        const QString full = path(QStringLiteral("full.bmp"));
        QVERIFY(source.save(full, "BMP"));
        const QByteArray bytes = readAll(full);

        // One byte, one row's pixels without the padding byte (63 of 64), and half the file: from
        // the smallest loss to one nobody could overlook.
        for (const int cut : {1, 3 * 21, int(bytes.size()) / 2}) {
            const QString name = path(QStringLiteral("cut%1.bmp").arg(cut));
            writeFile(name, bytes.left(bytes.size() - cut));
            QImageReader qtReader(name);
            // Checks the premise: if Qt refused the file by itself, the loader's own length check
            // would not be what this test shows.
            QVERIFY(!qtReader.read().isNull()); // Qt alone takes it
            const Result<QImage> loaded = loadPictureFile(name);
            QVERIFY2(!loaded, qPrintable(QStringLiteral("cut by %1 bytes").arg(cut)));
            QCOMPARE(loaded.code(), ErrorCode::CutShort);
        }
        const QString padded = path(QStringLiteral("padded.bmp"));
        writeFile(padded, bytes + QByteArray(16, '\0'));
        QVERIFY(loadPictureFile(padded));
    }

    // A run-length coded file's length says nothing of its size, so here
    // the allocation limit is what refuses a header Qt itself would accept.
    void hugeRunLengthHeaderIsRefused()
    {
        // Pins the limit, in megabytes, that the refusal rests on: 12000 x 12000 is 144 million
        // pixels, about 137 MiB even at one byte each.
        QCOMPARE(QImageReader::allocationLimit(), 128);
        QByteArray bytes = bmpHeader(12000, 12000, 8, 1, 54 + 256 * 4);
        putLe<quint32>(bytes, 46, 256); // colours used
        bytes += QByteArray(256 * 4, '\x20');
        bytes += QByteArray("\x00\x01", 2); // end of bitmap
        writeFile(path(QStringLiteral("rle.bmp")), bytes);
        const Result<QImage> loaded = loadPictureFile(path(QStringLiteral("rle.bmp")));
        QVERIFY(!loaded);
        QCOMPARE(loaded.code(), ErrorCode::TooLarge);
    }

    // Run-length pictures are decoded here: every code (runs, literal
    // stretches with their padding, line ends, jumps, the end) lands where
    // it should, runs past the right edge are cut there, and whatever no
    // code reaches is colour 0.
    void runLengthPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QList<int>>("expected"); // colour indices, top row first; empty: refused
        using L = QList<int>;
        // Bottom row: a run of two 1s, then 2, 3, 1 as they are (the 1 falls
        // past the edge); a jump of 2 right and 1 up from the start of the
        // middle row; two 3s; the end.
        QTest::newRow("rle8 every code") << QSize(4, 3) << 8
                                         << QByteArray("\x02\x01"
                                                       "\x00\x03\x02\x03\x01\x00"
                                                       "\x00\x00"
                                                       "\x00\x02\x02\x01"
                                                       "\x02\x03"
                                                       "\x00\x01",
                                                       18)
                                         << L {0, 0, 3, 3, /**/ 0, 0, 0, 0, /**/ 1, 1, 2, 3};
        // Bottom row: 1 2 1 from a run taking turns, 3 4 5 as they are (one
        // byte and a half, no padding), the 5 past the edge; top row 6 7 6 7 6.
        QTest::newRow("rle4 every code") << QSize(5, 2) << 4
                                         << QByteArray("\x03\x12"
                                                       "\x00\x03\x34\x50"
                                                       "\x00\x00"
                                                       "\x05\x67"
                                                       "\x00\x01",
                                                       12)
                                         << L {6, 7, 6, 7, 6, /**/ 1, 2, 1, 3, 4};
        // The data stops without an end code, and the picture is still accepted, filled with
        // colour 0.
        QTest::newRow("no codes at all") << QSize(2, 2) << 8 << QByteArray() << L {0, 0, 0, 0};
        // The code promises four literal pixels and two arrive: those two are kept and the rest
        // stay colour 0.
        QTest::newRow("cut inside a literal stretch")
            << QSize(4, 1) << 8 << QByteArray("\x00\x04\x05\x06", 4) << L {5, 6, 0, 0};
        // One pixel of colour 4 lands at the bottom left, then the jump goes 255 right and 255 up.
        // The last run must be dropped without writing outside the image.
        QTest::newRow("a jump far out of the picture") << QSize(2, 2) << 8
                                                       << QByteArray("\x01\x04"
                                                                     "\x00\x02\xFF\xFF"
                                                                     "\x01\x05",
                                                                     8)
                                                       << L {0, 0, 4, 0};
        // The compression says 8 bits a pixel and the header says 4; the empty list expects a
        // refusal.
        QTest::newRow("rle8 with 4 bits a pixel") << QSize(2, 2) << 4 << QByteArray("\x02\x01", 2) << L {};
    }
    void runLengthPictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, bitCount);
        QFETCH(QByteArray, codes);
        QFETCH(QList<int>, expected);
        // The row's name picks the compression value, so a new 4-bit row must have a name starting
        // with "rle4"; all others are written as the 8-bit kind.
        const bool rle4 = QByteArray(QTest::currentDataTag()).startsWith("rle4");
        constexpr int colours = 16;
        QByteArray bytes = bmpHeader(size.width(), size.height(), quint16(bitCount), rle4 ? 2 : 1, 54 + colours * 4);
        putLe<quint32>(bytes, 46, colours);
        // Every colour differs in all three channels, so swapped channels show: index 3 is red 30,
        // green 225, blue 3. Index 0 is pure green, so a pixel left black is not mistaken for
        // colour 0.
        for (int i = 0; i < colours; ++i)
            bytes += QByteArrayView(std::array<char, 4> {char(i), char(255 - 10 * i), char(10 * i), '\0'}); // b, g, r
        bytes += codes;
        const QString file = path(QStringLiteral("rle.bmp"));
        writeFile(file, bytes);

        const Result<QImage> loaded = loadPictureFile(file);
        if (expected.isEmpty()) {
            QVERIFY(!loaded);
            QVERIFY(!loaded.message().isEmpty());
            return;
        }
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.message()));
        // Checked before the loop, which would otherwise ask for pixels outside a picture of the
        // wrong size.
        QCOMPARE(loaded->size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // The list runs row by row from the top, though the codes start at the bottom: in
                // a picture 4 wide, x = 2, y = 1 is entry 6.
                const int i = expected.at(y * size.width() + x);
                QCOMPARE(loaded->pixel(x, y), qRgb(10 * i, 255 - 10 * i, i));
            }
    }

    void runLengthPictureStoredTopDownIsRefused()
    {
        // Apart from the negative height nothing here is out of order: one palette colour, a run
        // of four cut at the edge as in the rows above, and an end code. So it is the stored
        // direction that gets it refused.
        QByteArray bytes = bmpHeader(2, -2, 8, 1, 54 + 4);
        putLe<quint32>(bytes, 46, 1);
        bytes += QByteArray(4, '\0') + QByteArray("\x04\x00\x00\x01", 4);
        writeFile(path(QStringLiteral("topdown-rle.bmp")), bytes);
        QVERIFY(!loadPictureFile(path(QStringLiteral("topdown-rle.bmp"))));
    }

    // ---- picture texts -------------------------------------------------

    void textDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("A tiger.\r\nStripes.\r\n") << QStringLiteral("A tiger.\r\nStripes.\r\n");
        QTest::newRow("utf-8") << QStringLiteral("Ch\u00e2teau \u201cd\u2019\u00e9t\u00e9\u201d \u20ac5").toUtf8()
                               << QStringLiteral("Ch\u00e2teau \u201cd\u2019\u00e9t\u00e9\u201d \u20ac5");
        QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBFOwl") << QStringLiteral("Owl");
        // The literal is split before the 5 because a hex escape would otherwise take it in as a
        // further digit.
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x93owl\x94 \x80"
                                                    "5")
                                      << QStringLiteral("caf\u00e9 \u201cowl\u201d \u20ac5");
        // A lone é makes the whole file Windows-1252, even if other parts
        // would have been valid UTF-8.
        QTest::newRow("mixed") << QByteArray("\xC3\xA9 \xE9") << QStringLiteral("\u00c3\u00a9 \u00e9");
        // The code page gives these five bytes no character; they become the control characters of
        // the same number instead of an error or a question mark.
        QTest::newRow("undefined 1252 bytes")
            << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("empty") << QByteArray("") << QString();
        // A byte-order mark decides, whatever the bytes after it look like.
        QTest::newRow("utf-16 le with BOM")
            << QByteArray("\xFF\xFEO\0w\0l\0\xAC\x20", 10) << QStringLiteral("Owl\u20ac");
        QTest::newRow("utf-16 be with BOM") << QByteArray("\xFE\xFF\0O\0w\0l", 8) << QStringLiteral("Owl");
        // The w has lost its second byte, so it becomes one replacement character and the text
        // before it is kept.
        QTest::newRow("utf-16 le, odd last byte") << QByteArray("\xFF\xFEO\0w", 5) << QStringLiteral("O\ufffd");
        // After a UTF-8 mark the bad byte is replaced; without the mark the same byte would turn
        // the whole text into Windows-1252.
        QTest::newRow("utf-8 BOM, then a bad byte") << QByteArray("\xEF\xBB\xBF"
                                                                  "caf\xE9",
                                                                  7)
                                                    << QStringLiteral("caf\ufffd");
        QTest::newRow("only a BOM") << QByteArray("\xFF\xFE", 2) << QString();
    }
    void textDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The bytes are decoded directly and then again through a file, so a failure in only the
        // second part points to the reading.
        QCOMPARE(decodeText(bytes), text);
        const QString file = path(QStringLiteral("text.txt"));
        writeFile(file, bytes);
        const Result<QString> read = readTextFile(file);
        QVERIFY(read);
        QCOMPARE(*read, text);
    }

    // The built-in table agrees with the system's codec wherever the code
    // page defines a character. A lone 0x80 in front makes the bytes invalid
    // UTF-8 without making them a byte-order mark.
    void windows1252TableMatchesCodec()
    {
        QStringDecoder codec("Windows-1252");
        if (!codec.isValid())
            QSKIP("no Windows-1252 codec in this Qt");
        for (int b = 0x80; b <= 0xFF; ++b) {
            // For the bytes the code page leaves undefined a codec may answer differently; their
            // result is fixed in textDecoding instead.
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                continue;
            const QByteArray one(1, char(b));
            QStringDecoder fresh("Windows-1252");
            QCOMPARE(decodeText(QByteArray("\x80", 1) + one), fresh.decode(QByteArray("\x80", 1) + one));
        }
    }

    // The first 64 KiB of a longer file; a character cut in two at the end
    // is dropped, and does not make a UTF-8 file look like Windows-1252.
    void longTextGivesItsBeginning_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // One byte less than the limit, so each row decides what falls on the last byte that is
        // read.
        const QByteArray as(int(kPictureTextByteLimit) - 1, 'a');
        QTest::newRow("exactly the limit") << as + "b" << QString::fromLatin1(as + "b");
        // The first byte of the é is the last one within the limit and its second lies beyond, so
        // only the letters before it remain.
        QTest::newRow("utf-8 cut inside a character") << as + "\xC3\xA9 more" << QString::fromLatin1(as);
        // The é at the start, followed by an a, cannot be UTF-8 and settles the encoding. The é at
        // the limit must then be kept, as a single byte is a whole character here, and only the
        // one after it is cut off.
        const QByteArray e1252 = "\xE9" + as.left(as.size() - 1);
        QTest::newRow("windows-1252 past the limit") << e1252 + "\xE9\xE9" << QString::fromLatin1(e1252 + "\xE9");
        QByteArray utf16("\xFF\xFE", 2);
        for (int i = 0; i < kPictureTextByteLimit; ++i)
            utf16 += QByteArray("z\0", 2);
        // The mark takes two bytes of the limit and each letter two more: of 65536 bytes, 65534
        // are left for 32767 letters.
        QTest::newRow("utf-16 le cut at a byte") << utf16 << QString((kPictureTextByteLimit - 2) / 2, u'z');
    }
    void longTextGivesItsBeginning()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("long.txt"));
        writeFile(file, bytes);
        const Result<QString> read = readTextFile(file);
        QVERIFY(read);
        // Comparing lengths first keeps a mismatch readable, before two very long strings are set
        // side by side.
        QCOMPARE(read->size(), text.size());
        QCOMPARE(*read, text);
    }

    // Break chances go only into long stretches that have none, and only
    // between whole characters; the text looks the same.
    void breakChances_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "|" marks a zero-width space
        const QString run(kLongestUnbrokenRun, u'x');
        QTest::newRow("words") << QStringLiteral("The tiger sleeps.") << QStringLiteral("The tiger sleeps.");
        QTest::newRow("a word just short enough") << run << run;
        QTest::newRow("one character too many") << run + u'y' << run + u'|' + u'y';
        // A space starts the count afresh, so each word gets its own break after its first full
        // run.
        QTest::newRow("two long words") << run + run + QStringLiteral(" ") + run + run
                                        << run + u'|' + run + QStringLiteral(" ") + run + u'|' + run;
        const QString boldA = QStringLiteral("\U0001D400"); // a letter outside 16 bits
        // The limit falls between the two halves of the letter; the break waits until after the
        // second, as half a pair is no character.
        QTest::newRow("a pair of surrogates stays whole")
            << QString(kLongestUnbrokenRun - 1, u'x') + boldA + QStringLiteral("yy")
            << QString(kLongestUnbrokenRun - 1, u'x') + boldA + u'|' + QStringLiteral("yy");
        // The e is the last character within the limit and the accent is a code of its own, so the
        // break moves behind the accent.
        QTest::newRow("an accent stays on its letter")
            << QString(kLongestUnbrokenRun - 1, u'x') + QStringLiteral("e\u0301z")
            << QString(kLongestUnbrokenRun - 1, u'x') + QStringLiteral("e\u0301|z");
    }
    void breakChances()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The bar only stands in for the invisible space in the expected text, so no row may
        // contain a real one.
        QCOMPARE(withBreakChances(text), QString(expected).replace(u'|', QChar(0x200B)));
    }

    void unreadableText()
    {
        QCOMPARE(readTextFile(path(QStringLiteral("absent.txt"))).code(), ErrorCode::NotFound);
        // A folder gets a different code from a missing file, so callers can tell the two apart.
        QCOMPARE(readTextFile(m_dir.path()).code(), ErrorCode::NotRegularFile);
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
