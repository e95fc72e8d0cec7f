// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/picturecheck.h"

#include <QCoreApplication>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

template <typename T> T readLe(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

uchar at(const QByteArray &bytes, qsizetype i)
{
    return static_cast<uchar>(bytes[i]);
}

// A JPEG is whole when its markers can be followed from the start to the end
// of image. Segments carry their length; scan data runs to the next marker
// that is not a restart, and never holds one (a data byte 0xFF is followed by
// a stuffed zero), so a thumbnail tucked into an Exif segment is skipped with
// its segment. What follows the end of image is no concern of the reader.
bool jpegIsWhole(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 2; // past the start of image
    bool inScan = false;
    while (i < n) {
        if (inScan) {
            if (at(bytes, i) != 0xFF) {
                ++i;
                continue;
            }
            if (i + 1 >= n)
                return false;
            const uchar next = at(bytes, i + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                i += 2;
                continue;
            }
            inScan = false; // a marker ends the scan; read it below
        }
        // Stray bytes before a marker are skipped, as libjpeg does.
        while (i < n && at(bytes, i) != 0xFF)
            ++i;
        while (i < n && at(bytes, i) == 0xFF) // fill bytes before a marker
            ++i;
        if (i >= n)
            return false;
        const uchar marker = at(bytes, i++);
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // no length follows
        if (i + 2 > n)
            return false;
        const qsizetype length = qFromBigEndian<quint16>(bytes.constData() + i);
        if (length < 2 || i + length > n)
            return false;
        i += length;
        inScan = marker == 0xDA;
    }
    return false;
}

// Skips a chain of GIF data sub-blocks starting at i; returns the index past
// its terminator, or -1 when the bytes end first.
qsizetype skipSubBlocks(const QByteArray &bytes, qsizetype i)
{
    while (i < bytes.size()) {
        const uchar size = at(bytes, i);
        if (size == 0)
            return i + 1;
        i += 1 + size;
    }
    return -1;
}

// A GIF counts as whole when its first picture's data ends properly: that
// frame is the one read, and some writers leave off the trailer byte.
bool gifFirstFrameIsWhole(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    if (n < 13)
        return false;
    qsizetype i = 13;
    const uchar screen = at(bytes, 10);
    if (screen & 0x80)
        i += 3 * (qsizetype(1) << ((screen & 7) + 1));
    while (i < n) {
        const uchar block = at(bytes, i);
        if (block == 0x21) { // extension: label, then sub-blocks
            if (i + 2 > n)
                return false;
            i = skipSubBlocks(bytes, i + 2);
            if (i < 0)
                return false;
        } else if (block == 0x2C) { // image: descriptor, colour table, code size, data
            if (i + 10 > n)
                return false;
            const uchar image = at(bytes, i + 9);
            i += 10;
            if (image & 0x80)
                i += 3 * (qsizetype(1) << ((image & 7) + 1));
            return i < n && skipSubBlocks(bytes, i + 1) >= 0;
        } else {
            return true; // the trailer, or damage: the reader's to judge
        }
    }
    return false;
}

} // namespace

qint64 requiredBmpBytes(const QByteArray &head)
{
    // BITMAPFILEHEADER is 14 bytes; the info header follows.
    if (head.size() < 26 || !head.startsWith("BM"))
        return 0;
    const std::uint32_t offBits = readLe<std::uint32_t>(head, 10);
    const std::uint32_t infoSize = readLe<std::uint32_t>(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    if (infoSize == 12) { // BITMAPCOREHEADER
        width = readLe<std::uint16_t>(head, 18);
        height = readLe<std::uint16_t>(head, 20);
        bitCount = readLe<std::uint16_t>(head, 24);
    } else if (infoSize >= 40 && head.size() >= 34) { // BITMAPINFOHEADER and later
        width = readLe<std::int32_t>(head, 18);
        height = std::llabs(readLe<std::int32_t>(head, 22));
        bitCount = readLe<std::uint16_t>(head, 28);
        compression = readLe<std::uint32_t>(head, 30);
    } else {
        return 0;
    }
    if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields)
        return 0; // run-length coded: its length says nothing of the size
    if (width <= 0 || bitCount == 0)
        return 0;
    // width < 2^31 and bitCount < 2^16, so the stride fits in 64 bits; its
    // product with the height need not (2^31 x 2^31 rows of 2^45 bytes).
    const qint64 rowStride = ((width * bitCount + 31) / 32) * 4;
    if (height > 0 && rowStride > (std::numeric_limits<qint64>::max() - qint64(offBits)) / height)
        return std::numeric_limits<qint64>::max();
    return qint64(offBits) + rowStride * height;
}

Result<void> checkWholePicture(const QByteArray &bytes)
{
    if (bytes.startsWith("BM")) {
        const qint64 required = requiredBmpBytes(bytes.left(64));
        if (required > 0 && bytes.size() < required)
            return Failure {ErrorCode::CutShort, QCoreApplication::translate(
                                                     "PictureCheck", "the picture data is cut short (%1 of %2 bytes)")
                                                     .arg(bytes.size())
                                                     .arg(required)};
    } else if (bytes.startsWith("\xFF\xD8")) {
        if (!jpegIsWhole(bytes))
            return Failure {
                ErrorCode::CutShort,
                QCoreApplication::translate("PictureCheck",
                                            "the picture data is cut short (the JPEG ends before its last marker)")};
    } else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        if (!gifFirstFrameIsWhole(bytes))
            return Failure {
                ErrorCode::CutShort,
                QCoreApplication::translate("PictureCheck",
                                            "the picture data is cut short (the GIF ends inside its first picture)")};
    }
    return {};
}

Result<void> checkPieceCutting(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return Failure {
            ErrorCode::Damaged,
            QStringLiteral("a picture without pixels (%1 x %2)").arg(picture.width()).arg(picture.height())};
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide)
        return Failure {ErrorCode::TooLarge, QStringLiteral("a picture of %1 x %2 pixels cannot be cut into pieces: "
                                                            "at most %3 pixels a side")
                                                 .arg(picture.width())
                                                 .arg(picture.height())
                                                 .arg(kMaxPictureSide)};
    return {};
}
