// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/picturefile.h"

#include "common/regularfile.h"
#include "media/picturecheck.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;

constexpr int kFileHeaderBytes = 14;

template <typename T> T readLe(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// What the reader needs of a BMP's headers, in 64 bits throughout: every
// field is as the file says, however absurd.
struct BmpHeader {
    qint64 offBits = 0;
    qint64 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for a top-down picture
    qint64 bitCount = 0;
    std::uint32_t compression = 0; // BI_RGB
    qint64 coloursUsed = 0;
};

std::optional<BmpHeader> parseBmpHeader(const QByteArray &head)
{
    if (head.size() < 26 || !head.startsWith("BM"))
        return std::nullopt;
    BmpHeader h;
    h.offBits = readLe<std::uint32_t>(head, 10);
    h.infoSize = readLe<std::uint32_t>(head, 14);
    if (h.infoSize == 12) { // BITMAPCOREHEADER
        h.width = readLe<std::uint16_t>(head, 18);
        h.height = readLe<std::uint16_t>(head, 20);
        h.bitCount = readLe<std::uint16_t>(head, 24);
    } else if (h.infoSize >= 40 && head.size() >= 54) { // BITMAPINFOHEADER and later
        h.width = readLe<std::int32_t>(head, 18);
        h.height = readLe<std::int32_t>(head, 22);
        h.bitCount = readLe<std::uint16_t>(head, 28);
        h.compression = readLe<std::uint32_t>(head, 30);
        h.coloursUsed = readLe<std::uint32_t>(head, 46);
    } else {
        return std::nullopt;
    }
    return h;
}

bool isRunLength(const BmpHeader &h)
{
    return h.compression == kBiRle8 || h.compression == kBiRle4;
}

Failure failed(ErrorCode code, const QString &why)
{
    return Failure {code, why};
}

// Four bytes a pixel is what the copy into the window needs; a picture
// beyond Qt's own allocation limit is refused before anything is allocated.
bool tooLarge(qint64 width, qint64 height)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limitBytes > 0 && width > 0 && height > limitBytes / 4 / width;
}

QString tooLargeText(qint64 width, qint64 height)
{
    return QStringLiteral("picture too large (%1 x %2)").arg(width).arg(height);
}

// A run-length coded BMP (RLE8 or RLE4), decoded into an 8-bit picture that
// starts out all colour 0, so that whatever the runs skip (by a jump, an
// early end of line or of the data) is colour 0 and nothing is left to
// chance. Runs that reach past the right edge are cut there.
Result<QImage> decodeRunLength(const QByteArray &file, const BmpHeader &h)
{
    const bool rle4 = h.compression == kBiRle4;
    if (h.bitCount != (rle4 ? 4 : 8))
        return failed(ErrorCode::Unsupported,
                      QStringLiteral("run-length coding with %1 bits per pixel").arg(h.bitCount));
    if (h.width <= 0 || h.height <= 0)
        return failed(ErrorCode::Unsupported,
                      QStringLiteral("no size, or a run-length coded picture stored top-down (%1 x %2)")
                          .arg(h.width)
                          .arg(h.height));
    if (tooLarge(h.width, h.height))
        return failed(ErrorCode::TooLarge, tooLargeText(h.width, h.height));

    const qint64 maxColours = rle4 ? 16 : 256;
    const qint64 colours = h.coloursUsed > 0 && h.coloursUsed < maxColours ? h.coloursUsed : maxColours;
    const qint64 paletteAt = kFileHeaderBytes + h.infoSize;
    if (paletteAt + colours * 4 > file.size())
        return failed(ErrorCode::CutShort, QStringLiteral("colour table cut short"));
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    for (qint64 i = 0; i < colours; ++i) {
        const auto *bgr = reinterpret_cast<const uchar *>(file.constData() + paletteAt + i * 4);
        palette[i] = qRgb(bgr[2], bgr[1], bgr[0]);
    }

    QImage image(int(h.width), int(h.height), QImage::Format_Indexed8);
    if (image.isNull())
        return failed(ErrorCode::TooLarge, QStringLiteral("not enough memory for the picture"));
    image.setColorTable(palette);
    image.fill(0);

    const auto *data = reinterpret_cast<const uchar *>(file.constData());
    const qint64 size = file.size();
    // Rows are stored bottom up; x and y may be pushed far out by jumps.
    qint64 x = 0;
    qint64 y = 0;
    auto put = [&](uchar index) {
        if (x < h.width && y < h.height)
            image.scanLine(int(h.height - 1 - y))[x] = index;
        ++x;
    };
    qint64 p = h.offBits;
    while (p >= 0 && p + 1 < size && y < h.height) {
        const uchar count = data[p];
        const uchar value = data[p + 1];
        p += 2;
        if (count > 0) { // a run of count pixels; in RLE4 two colours take turns
            for (int i = 0; i < count && x < h.width; ++i)
                put(rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // jump right and up
            if (p + 1 >= size)
                break;
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else { // value pixels as they are, padded to a 16-bit boundary
            const qint64 bytes = rle4 ? (value + 1) / 2 : value;
            for (int i = 0; i < value && x < h.width; ++i) {
                const qint64 at = p + (rle4 ? i / 2 : i);
                if (at >= size)
                    break;
                put(rle4 ? (i % 2 == 0 ? data[at] >> 4 : data[at] & 0x0F) : data[at]);
            }
            p += bytes + (bytes & 1);
        }
    }
    return image;
}

// An uncompressed 24-bit bitmap with the plain 40-byte header, as the
// parents' window, the sample pack and most programs write them, read
// straight into place row by row: Qt's general reader takes several times as
// long for the same pixels, and the first picture is waited for at the
// start. Anything else, or a picture that cannot be had this way, is left to
// Qt (nullopt).
std::optional<QImage> readPlainBitmap(QIODevice &device, const BmpHeader &h, const QByteArray &head)
{
    constexpr qint64 kPixelDataAt = kFileHeaderBytes + 40;
    constexpr qint64 kMostPixels = qint64(16384) * 16384; // as Qt's reader
    if (h.infoSize != 40 || h.bitCount != 24 || h.compression != 0 || head.size() < kPixelDataAt
        || readLe<std::uint16_t>(head, 26) != 1 || device.isSequential())
        return std::nullopt;
    const qint64 rows = std::llabs(h.height);
    if (h.width <= 0 || rows == 0 || rows > std::numeric_limits<std::int32_t>::max() || h.width * rows > kMostPixels
        || h.offBits < kPixelDataAt || tooLarge(h.width, rows))
        return std::nullopt;
    QImage image(int(h.width), int(rows), QImage::Format_RGB32);
    if (image.isNull() || !device.seek(h.offBits))
        return std::nullopt;
    image.setDotsPerMeterX(readLe<std::int32_t>(head, 38));
    image.setDotsPerMeterY(readLe<std::int32_t>(head, 42));
    const qint64 stride = ((h.width * 24 + 31) / 32) * 4;
    QByteArray row(stride, Qt::Uninitialized);
    // Stored bottom up unless the height is negative.
    for (qint64 r = 0; r < rows; ++r) {
        if (device.read(row.data(), stride) != stride)
            return std::nullopt;
        const auto *bgr = reinterpret_cast<const uchar *>(row.constData());
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(int(h.height > 0 ? rows - 1 - r : r)));
        for (qint64 x = 0; x < h.width; ++x, bgr += 3)
            pixel[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    return image;
}

// The 24-bit bitmaps readPlainBitmap reads: their size is as the header
// says, as long as the file holds every row.
std::optional<QSize> plainBitmapSize(const BmpHeader &h, const QByteArray &head, qint64 fileSize)
{
    constexpr qint64 kPixelDataAt = kFileHeaderBytes + 40;
    constexpr qint64 kMostPixels = qint64(16384) * 16384;
    if (h.infoSize != 40 || h.bitCount != 24 || h.compression != 0 || head.size() < kPixelDataAt
        || readLe<std::uint16_t>(head, 26) != 1)
        return std::nullopt;
    const qint64 rows = std::llabs(h.height);
    if (h.width <= 0 || rows == 0 || rows > std::numeric_limits<std::int32_t>::max() || h.width * rows > kMostPixels
        || h.offBits < kPixelDataAt || tooLarge(h.width, rows))
        return std::nullopt;
    const qint64 stride = ((h.width * 24 + 31) / 32) * 4;
    if (h.offBits + stride * rows > fileSize)
        return std::nullopt;
    return QSize(int(h.width), int(rows));
}

// A bitmap shorter than its header says: Qt would show the missing rows
// as whatever its buffer held.
std::optional<Failure> bitmapCutShort(const QByteArray &head, qint64 fileSize)
{
    const qint64 required = requiredBmpBytes(head);
    if (required > 0 && fileSize < required)
        return failed(ErrorCode::CutShort,
                      QStringLiteral("picture data is cut short (%1 of %2 bytes)").arg(fileSize).arg(required));
    return std::nullopt;
}

} // namespace

Result<QSize> readPictureSize(const QString &path)
{
    const Result<std::unique_ptr<QFile>> file = openRegularFile(path);
    if (!file)
        return file.failure();
    return readPictureSize(**file);
}

Result<QSize> readPictureSize(QIODevice &device)
{
    const QByteArray head = device.peek(64);
    const std::optional<BmpHeader> bmp = parseBmpHeader(head);
    const qint64 fileSize = device.size();

    if (bmp && isRunLength(*bmp)) {
        const BmpHeader &h = *bmp;
        if (tooLarge(h.width, h.height))
            return failed(ErrorCode::TooLarge, tooLargeText(h.width, h.height));
        const bool rle4 = h.compression == kBiRle4;
        if (h.bitCount != (rle4 ? 4 : 8) || h.width <= 0 || h.height <= 0)
            return QSize(); // the decoder says why
        const qint64 maxColours = rle4 ? 16 : 256;
        const qint64 colours = h.coloursUsed > 0 && h.coloursUsed < maxColours ? h.coloursUsed : maxColours;
        if (kFileHeaderBytes + h.infoSize + colours * 4 > fileSize)
            return failed(ErrorCode::CutShort, QStringLiteral("colour table cut short"));
        return QSize(int(h.width), int(h.height));
    }

    if (const std::optional<Failure> cut = bitmapCutShort(head, fileSize))
        return *cut;
    if (bmp && !device.isSequential())
        if (const std::optional<QSize> plain = plainBitmapSize(*bmp, head, fileSize))
            return *plain;

    QImageReader reader(&device);
    const QSize size = reader.size();
    if (size.isValid() && tooLarge(size.width(), size.height()))
        return failed(ErrorCode::TooLarge, tooLargeText(size.width(), size.height()));
    if (!reader.canRead())
        return failed(ErrorCode::Damaged, QStringLiteral("not a readable picture: ") + reader.errorString());
    return size.isValid() ? size : QSize();
}

Result<QImage> loadPictureFile(const QString &path)
{
    const Result<std::unique_ptr<QFile>> file = openRegularFile(path);
    if (!file)
        return file.failure();
    return readPicture(**file);
}

Result<QImage> readPicture(QIODevice &device)
{
    const QByteArray head = device.peek(64);
    const std::optional<BmpHeader> bmp = parseBmpHeader(head);
    const qint64 fileSize = device.size();

    QImage image;
    if (bmp && isRunLength(*bmp)) {
        // Qt reads these too, but leaves every pixel its runs skip as it
        // found the memory.
        if (tooLarge(bmp->width, bmp->height))
            return failed(ErrorCode::TooLarge, tooLargeText(bmp->width, bmp->height));
        // Never more than the decoded picture may take: a run-length file is
        // smaller than its picture unless it is padded with nonsense.
        const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        const QByteArray file = device.read(limitBytes > 0 ? std::min(fileSize, limitBytes) : fileSize);
        Result<QImage> decoded = decodeRunLength(file, *bmp);
        if (!decoded)
            return decoded;
        image = std::move(decoded).value();
    } else {
        if (const std::optional<Failure> cut = bitmapCutShort(head, fileSize))
            return *cut;

        if (bmp) {
            if (std::optional<QImage> plain = readPlainBitmap(device, *bmp, head))
                return *std::move(plain);
            device.seek(0);
        }
        QImageReader reader(&device);
        const QSize size = reader.size();
        if (size.isValid() && tooLarge(size.width(), size.height()))
            return failed(ErrorCode::TooLarge, tooLargeText(size.width(), size.height()));
        if (!reader.read(&image))
            return failed(ErrorCode::Damaged, QStringLiteral("not a readable picture: ") + reader.errorString());
    }

    QImage result;
    if (image.hasAlphaChannel()) {
        result = QImage(image.size(), QImage::Format_RGB32);
        result.fill(Qt::white);
        QPainter painter(&result);
        painter.drawImage(0, 0, image);
    } else {
        result = image.convertToFormat(QImage::Format_RGB32);
    }
    if (result.isNull())
        return failed(ErrorCode::TooLarge, QStringLiteral("not enough memory for the picture"));
    return result;
}
