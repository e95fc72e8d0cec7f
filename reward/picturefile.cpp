/*
 * Turns a picture path into an opaque RGB32 image or a reason for failure, testing cheaply before
 * decoding. The path is checked first, then the BMP length, then the pixel count from the header,
 * and only then are the pixels read. One open QFile serves the length test and the reader, so its
 * position matters between them.
 */
#include "reward/picturefile.h"

#include "media/picturecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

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
    // Peeking leaves the position at the start, where the image reader must find the header.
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
    // Both branches end in a null image when its memory cannot be had.
    if (result.image.isNull())
        return failed(QStringLiteral("not enough memory for the picture"));
    return result;
}
