// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/picturecheck.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Builds tiny JPEG, GIF and BMP files byte by byte, cuts some of them at chosen places, and checks
// that checkWholePicture tells the cut ones from the whole ones. The helpers nest: one makes a
// marker segment, another adds coded data to it, and these are joined into a complete picture.
// Every data row pairs the bytes with the expected verdict, and a single test body compares the
// two. PNG bytes, plain text, empty input and run-length bitmaps expect no complaint.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A JPEG segment: marker, big-endian length (counting itself), payload.
QByteArray segment(uchar marker, const QByteArray &payload)
{
    QByteArray bytes("\xFF", 1);
    bytes.append(char(marker));
    char length[2];
    // The length leaves out the two marker bytes: the four bytes of "JFIF" give 6, stored as 00
    // 06.
    qToBigEndian<quint16>(quint16(payload.size() + 2), length);
    bytes.append(length, 2);
    return bytes + payload;
}

const QByteArray kSoi = hex("ffd8");
const QByteArray kEoi = hex("ffd9");
// Scan data holding a stuffed 0xFF (ff00) and a restart marker (ffd0), the
// two ways 0xFF may appear inside a scan.
const QByteArray kScanData = hex("12ff00345678ffd09abc");

QByteArray scan()
{
    return segment(0xDA, hex("010100003f00")) + kScanData;
}

// An Exif segment with a whole little JPEG inside, end of image and all.
QByteArray exifWithThumbnail()
{
    return segment(0xE1, QByteArray("Exif\0\0", 6) + kSoi + scan() + kEoi);
}

QByteArray baseline()
{
    return kSoi + segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) + segment(0xDB, QByteArray(65, '\1'))
           + segment(0xC0, hex("0800020002010111")) + scan() + kEoi;
}

// The 5 x 3 GIF of the picture tests: a graphic control extension, then one
// picture.
const QByteArray kGif = hex("474946383961"
                            "05000300f10000"
                            "ff000000ff000000ff000000" // header, screen, colours
                            "21f9040000000000" // graphic control extension
                            "2c000000000500030000"
                            "02"
                            "04148e8951"
                            "00" // picture: code size, data
                            "3b");

QByteArray bmp(qint32 width, qint32 height, quint16 bits, quint32 compression, qsizetype pixelBytes)
{
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixels start at 54, the 14-byte file header plus the 40-byte info header, as no palette
    // is written. The caller gives the pixel byte count separately, so a file can hold fewer bytes
    // than its header promises.
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(bits, bytes.data() + 28);
    qToLittleEndian<quint32>(compression, bytes.data() + 30);
    return bytes + QByteArray(pixelBytes, '\x7f');
}

} // namespace

class TestPictureCheck : public QObject {
    Q_OBJECT
private slots:
    void wholeOrCutShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cutShort");

        const QByteArray jpeg = baseline();
        QTest::newRow("jpeg: whole") << jpeg << false;
        QTest::newRow("jpeg: bytes after the end of image") << jpeg + "trailing" << false;
        QTest::newRow("jpeg: stray bytes before a marker")
            << kSoi + "xx" + segment(0xE0, "JFIF") + scan() + kEoi << false;
        QTest::newRow("jpeg: progressive, two scans")
            << kSoi + scan() + segment(0xC4, "table") + scan() + kEoi << false;
        // The cut falls exactly between two segments, so nothing is left half read; only the
        // missing end of image gives it away.
        QTest::newRow("jpeg: cut between two scans") << kSoi + scan() + segment(0xC4, "table") << true;
        // Four bytes less takes the end of image and 9a bc, leaving the restart marker ffd0 last,
        // which must not pass for the end.
        QTest::newRow("jpeg: cut in the scan") << jpeg.left(jpeg.size() - 4) << true;
        QTest::newRow("jpeg: cut after a stuffed 0xFF") << jpeg.left(jpeg.indexOf(kScanData) + 3) << true;
        QTest::newRow("jpeg: cut on a lone 0xFF") << jpeg.left(jpeg.size() - 1) << true;
        // The first segment ends at byte 20 (2 + 4 + 14), so 30 bytes stop inside the payload of
        // the second.
        QTest::newRow("jpeg: cut inside a segment") << jpeg.left(30) << true;
        QTest::newRow("jpeg: nothing after the start") << kSoi << true;
        // The thumbnail's end of image is inside its segment, not the end.
        QTest::newRow("jpeg: cut after an Exif thumbnail") << kSoi + exifWithThumbnail() + scan() << true;
        QTest::newRow("jpeg: whole with an Exif thumbnail") << kSoi + exifWithThumbnail() + scan() + kEoi << false;

        QTest::newRow("gif: whole") << kGif << false;
        // The picture's data is closed by its own zero block, so a lost trailer byte costs no
        // pixels.
        QTest::newRow("gif: without the trailer") << kGif.left(kGif.size() - 1) << false;
        // Three bytes less takes the trailer, the closing zero and the last of the four data
        // bytes.
        QTest::newRow("gif: cut in the picture data") << kGif.left(kGif.size() - 3) << true;
        QTest::newRow("gif: cut in the extension") << kGif.left(30) << true;
        QTest::newRow("gif: cut in the colour table") << kGif.left(16) << true;

        QTest::newRow("bmp: whole (3 rows of 12 bytes)") << bmp(3, 3, 24, 0, 36) << false;
        QTest::newRow("bmp: one byte short") << bmp(3, 3, 24, 0, 35) << true;
        // A negative height means top-down rows, so its sign must be dropped when counting: three
        // rows need 36 bytes and 24 are here.
        QTest::newRow("bmp: top-down, cut") << bmp(3, -3, 24, 0, 24) << true;
        QTest::newRow("bmp: run-length coded, not judged") << bmp(3, 3, 8, 1, 2) << false;

        QTest::newRow("png: left to its decoder") << hex("89504e470d0a1a0a0000") << false;
        QTest::newRow("text") << QByteArray("hello, this is no picture\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void wholeOrCutShort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cutShort);
        const Result<void> whole = checkWholePicture(bytes);
        // A false result means cut short, so a format that is not judged has to come back as a
        // success.
        QCOMPARE(!whole, cutShort);
        if (cutShort) {
            QCOMPARE(whole.code(), ErrorCode::CutShort);
            QVERIFY2(!whole.message().isEmpty(), "no reason given");
        }
    }
};

QTEST_GUILESS_MAIN(TestPictureCheck)
#include "tst_picturecheck.moc"
