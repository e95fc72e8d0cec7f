// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturereplace.h"

#include "common/regularfile.h"
#include "media/picturecheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

// Larger than any photograph a camera makes; reading more than this into
// memory only to be told it is no picture helps nobody.
constexpr qint64 kLargestSourceBytes = qint64(512) * 1024 * 1024;

PreparedPicture refused(const QString &why)
{
    PreparedPicture result;
    result.error = why;
    return result;
}

bool turnsSideways(QImageIOHandler::Transformations t)
{
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

QImage flattenOnWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString noSuchSlot(int slot)
{
    return QCoreApplication::translate("PictureReplace", "There is no picture %1; the pictures are %2 to %3.")
        .arg(slot)
        .arg(kFirstSlot)
        .arg(kLastSlot);
}

} // namespace

QString slotPictureName(int slot)
{
    return mediaFileName(MediaKind::Picture, slot);
}

QString slotTextName(int slot)
{
    return mediaFileName(MediaKind::Text, slot);
}

std::optional<int> parseSlot(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (n >= 0 && n <= kLastSlot - kFirstSlot)
        return kFirstSlot + n;
    if (isSlot(n))
        return n;
    return std::nullopt;
}

QSize fitWithin(QSize size, QSize bounds)
{
    if (size.isEmpty() || (size.width() <= bounds.width() && size.height() <= bounds.height()))
        return size;
    QSize fitted = size.scaled(bounds, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

PreparedPicture preparePicture(const QString &sourcePath, QSize bounds)
{
    const QFileInfo info(sourcePath);
    if (!info.exists())
        return refused(QCoreApplication::translate("PictureReplace", "the file does not exist"));
    if (info.isDir())
        return refused(QCoreApplication::translate("PictureReplace", "it is a folder, not a picture"));
    // A FIFO would hold the window until something writes into it, a
    // device like /dev/zero would never end: only a plain file is a picture.
    if (!info.isFile())
        return refused(QCoreApplication::translate("PictureReplace", "it is not an ordinary file"));
    if (info.size() > kLargestSourceBytes)
        return refused(QCoreApplication::translate("PictureReplace", "the file is too large to be a picture"));
    // Opened without waiting and checked once open, so nothing swapped in
    // under the name after the look above can block the read.
    const Result<std::unique_ptr<QFile>> opened = openRegularFile(sourcePath);
    if (!opened)
        return refused(QCoreApplication::translate("PictureReplace", "it is not an ordinary file"));
    QFile &file = **opened;
    // Read whole first: the checks for a cut-off picture need all of it,
    // and the decoder then works from memory.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    file.close();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // By content only: a picture saved under the wrong ending is still
    // the picture it is, and a text called .jpg is still no picture.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return refused(QCoreApplication::translate("PictureReplace", "it is not a picture Chalkpad can read"));
    if (const Result<void> whole = checkWholePicture(bytes); !whole)
        return refused(whole.message());

    // The decoder scales the picture as it stands in the file, before it is
    // turned upright; a JPEG is then decoded at a fraction of its size.
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const bool sideways = turnsSideways(reader.transformation());
        const QSize upright = sideways ? stored.transposed() : stored;
        const QSize fitted = fitWithin(upright, bounds);
        if (fitted != upright)
            reader.setScaledSize(sideways ? fitted.transposed() : fitted);
    }
    QImage image;
    if (!reader.read(&image)) {
        // The reader says no more than "Unable to read image data" for a
        // picture over its memory limit; name that case plainly.
        if (stored.isValid()
            && qint64(stored.width()) * stored.height() * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
            return refused(QCoreApplication::translate("PictureReplace", "the picture is too large (%1 x %2 pixels)")
                               .arg(stored.width())
                               .arg(stored.height()));
        return refused(QCoreApplication::translate("PictureReplace", "it is not a picture Chalkpad can read (%1)")
                           .arg(reader.errorString()));
    }
    // A format that knows no size before it is read is fitted afterwards.
    if (const QSize fitted = fitWithin(image.size(), bounds); fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Phones keep wide-gamut colours in their photographs; the bitmap has
    // no colour profile, so it gets plain sRGB.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace::SRgb);

    PreparedPicture result;
    result.image = flattenOnWhite(image);
    if (result.image.isNull())
        return refused(QCoreApplication::translate("PictureReplace", "there is not enough memory for the picture"));
    return result;
}

QByteArray bmpBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // Qt writes 24 bits a pixel for an image without alpha, which every
    // bitmap reader, the board's among them, takes.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888)))
        return {};
    return bytes;
}

QString writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, and written in a loop: QFile takes a short write (the disk
    // filled up halfway) for a finished one, and QSaveFile would then commit
    // a cut-off file. Here every byte is seen to go out, and the write that
    // fails outright names the reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return why;
        }
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

SlotChange writeSlotFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    SlotChange change;
    change.path = QDir(folder).absoluteFilePath(fileName);
    if (!QDir().mkpath(folder)) {
        change.message
            = QCoreApplication::translate("PictureReplace", "Could not write %1: the folder %2 cannot be made.")
                  .arg(nativePath(change.path), nativePath(folder));
        return change;
    }
    if (const QString why = writeWhole(change.path, bytes); !why.isEmpty()) {
        change.message
            = QCoreApplication::translate("PictureReplace", "Could not write %1: %2. The old file is kept as it was.")
                  .arg(nativePath(change.path), why);
        return change;
    }
    change.ok = true;
    return change;
}

SlotChange replaceSlotPicture(const QString &folder, int slot, const QString &sourcePath)
{
    SlotChange change;
    change.path = QDir(folder).absoluteFilePath(slotPictureName(slot));
    if (!isSlot(slot)) {
        change.message = noSuchSlot(slot);
        return change;
    }
    const PreparedPicture picture = preparePicture(sourcePath);
    if (!picture) {
        change.message = QCoreApplication::translate("PictureReplace", "Could not use %1: %2. Nothing was changed.")
                             .arg(nativePath(sourcePath), picture.error);
        return change;
    }
    const QByteArray bytes = bmpBytes(picture.image);
    if (bytes.isEmpty()) {
        change.message
            = QCoreApplication::translate("PictureReplace", "Could not make a bitmap of %1. Nothing was changed.")
                  .arg(nativePath(sourcePath));
        return change;
    }
    return writeSlotFile(folder, slotPictureName(slot), bytes);
}

SlotChange writeSlotText(const QString &folder, int slot, const QString &text)
{
    if (!isSlot(slot)) {
        SlotChange change;
        change.message = noSuchSlot(slot);
        return change;
    }
    QString lines = text;
#ifdef Q_OS_WIN
    // Notepad's line ends, as the sample texts have.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
#endif
    return writeSlotFile(folder, slotTextName(slot), lines.toUtf8());
}
