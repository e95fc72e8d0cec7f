#include "reward/picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

template <typename T>
T readLe(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// For an uncompressed BMP, the number of bytes the file must hold for every
// row its header announces; 0 when the header is not one we can judge (the
// reader then decides on its own).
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
    const qint64 rowStride = ((width * bitCount + 31) / 32) * 4;
    return qint64(offBits) + rowStride * height;
}

PictureFile failed(const QString &why)
{
    PictureFile result;
    result.error = why;
    return result;
}

} // namespace

PictureFile loadPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failed(QStringLiteral("file not found"));
    if (info.isDir())
        return failed(QStringLiteral("is a folder, not a picture"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray head = file.peek(64);
    const qint64 required = requiredBmpBytes(head);
    if (required > 0 && file.size() < required)
        return failed(QStringLiteral("picture data is cut short (%1 of %2 bytes)").arg(file.size()).arg(required));

    QImageReader reader(&file);
    const QSize size = reader.size();
    // Four bytes a pixel is what the copy below needs; refuse early rather
    // than let the reader get halfway.
    if (size.isValid()
        && qint64(size.width()) * size.height() * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
        return failed(QStringLiteral("picture too large (%1 x %2)").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image))
        return failed(QStringLiteral("not a readable picture: ") + reader.errorString());

    PictureFile result;
    if (image.hasAlphaChannel()) {
        result.image = QImage(image.size(), QImage::Format_RGB32);
        result.image.fill(Qt::white);
        QPainter painter(&result.image);
        painter.drawImage(0, 0, image);
    } else {
        result.image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (result.image.isNull())
        return failed(QStringLiteral("not enough memory for the picture"));
    return result;
}
