// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/picturereplace.h"

#include "common/regularfile.h"
#include "media/picturecheck.h"
#include "media/textfile.h"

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

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#endif

namespace {

// Larger than any photograph a camera makes; reading more than this into
// memory only to be told it is no picture helps nobody.
constexpr qint64 kLargestSourceBytes = qint64(512) * 1024 * 1024;

Failure refused(ErrorCode code, const QString &why)
{
    return Failure {code, why};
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

// Hands the staged file its final name. A link under that name is replaced
// itself, never followed, and the swap is atomic where the system allows it.
QString takeName(const QString &staged, const QString &path)
{
#ifdef Q_OS_UNIX
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()) != 0)
        return qt_error_string(errno);
    return {};
#else
    if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !QFile::remove(path))
        return QFile(path).errorString();
    QFile file(staged);
    if (!file.rename(path))
        return file.errorString();
    return {};
#endif
}

// Code points that have no place in a text someone wrote; tab, the line and
// page breaks and the end-of-file mark of old DOS editors do.
bool isPlainText(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x1A)
            continue;
        return false;
    }
    return true;
}

} // namespace

Failure noSuchSlot(int slot)
{
    return Failure {ErrorCode::OutOfRange,
                    QCoreApplication::translate("PictureReplace", "There is no picture %1; the pictures are %2 to %3.")
                        .arg(slot)
                        .arg(kFirstSlot)
                        .arg(kLastSlot)};
}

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

void limitPictureDecoding()
{
    // Written once, before the first decoder of the process runs; a reader
    // on another thread only ever sees the one value.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kDecodeMegabytes);
        return true;
    }();
    Q_UNUSED(limited);
}

Result<QImage> preparePicture(const QString &sourcePath, QSize bounds)
{
    limitPictureDecoding();
    const QFileInfo info(sourcePath);
    if (!info.exists())
        return refused(ErrorCode::NotFound, QCoreApplication::translate("PictureReplace", "the file does not exist"));
    if (info.isDir())
        return refused(ErrorCode::NotRegularFile,
                       QCoreApplication::translate("PictureReplace", "it is a folder, not a picture"));
    // A FIFO would hold the window until something writes into it, a
    // device like /dev/zero would never end: only a plain file is a picture.
    if (!info.isFile())
        return refused(ErrorCode::NotRegularFile,
                       QCoreApplication::translate("PictureReplace", "it is not an ordinary file"));
    if (info.size() > kLargestSourceBytes)
        return refused(ErrorCode::TooLarge,
                       QCoreApplication::translate("PictureReplace", "the file is too large to be a picture"));
    // Opened without waiting and checked once open, so nothing swapped in
    // under the name after the look above can block the read.
    const Result<std::unique_ptr<QFile>> opened = openRegularFile(sourcePath);
    if (!opened)
        return refused(ErrorCode::NotRegularFile,
                       QCoreApplication::translate("PictureReplace", "it is not an ordinary file"));
    QFile *file = opened->get();

    // The header's word is taken before the file is read or a pixel decoded:
    // a bomb is refused here at once. By content only: a picture saved under
    // the wrong ending is still the picture it is, and a text called .jpg is
    // still no picture.
    QSize stored;
    {
        QImageReader header(file);
        header.setDecideFormatFromContent(true);
        if (!header.canRead())
            return refused(ErrorCode::Unsupported,
                           QCoreApplication::translate("PictureReplace", "it is not a picture Chalkpad can read"));
        stored = header.size();
        const auto tooLarge = [&stored] {
            return refused(ErrorCode::TooLarge,
                           QCoreApplication::translate("PictureReplace", "the picture is too large (%1 x %2 pixels)")
                               .arg(stored.width())
                               .arg(stored.height()));
        };
        if (stored.isValid()) {
            // A format that cannot decode straight to a smaller size is held
            // to what its whole picture would take in memory.
            const qint64 pixels = qint64(stored.width()) * stored.height();
            if (pixels > kMostSourcePixels)
                return tooLarge();
            if (!header.supportsOption(QImageIOHandler::ScaledSize)
                && pixels * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
                return tooLarge();
        }
    }
    // Then read whole: the checks for a cut-off picture need all of it, and
    // the decoder then works from memory.
    if (!file->seek(0))
        return refused(ErrorCode::Unreadable, file->errorString());
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return refused(ErrorCode::Unreadable, file->errorString());
    file->close();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (const Result<void> whole = checkWholePicture(bytes); !whole)
        return refused(whole.code(), whole.message());

    // The decoder scales the picture as it stands in the file, before it is
    // turned upright; a JPEG is then decoded at a fraction of its size.
    reader.setAutoTransform(true);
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
            return refused(ErrorCode::TooLarge,
                           QCoreApplication::translate("PictureReplace", "the picture is too large (%1 x %2 pixels)")
                               .arg(stored.width())
                               .arg(stored.height()));
        return refused(ErrorCode::Damaged,
                       QCoreApplication::translate("PictureReplace", "it is not a picture Chalkpad can read (%1)")
                           .arg(reader.errorString()));
    }
    // A format that knows no size before it is read is fitted afterwards.
    if (const QSize fitted = fitWithin(image.size(), bounds); fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Phones keep wide-gamut colours in their photographs; the bitmap has
    // no colour profile, so it gets plain sRGB.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace::SRgb);

    QImage flat = flattenOnWhite(image);
    if (flat.isNull())
        return refused(ErrorCode::TooLarge,
                       QCoreApplication::translate("PictureReplace", "there is not enough memory for the picture"));
    return flat;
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

Result<QByteArray> slotPictureBytes(const QString &sourcePath)
{
    const Result<QImage> picture = preparePicture(sourcePath);
    if (!picture)
        return Failure {picture.code(),
                        QCoreApplication::translate("PictureReplace", "Could not use %1: %2. Nothing was changed.")
                            .arg(nativePath(sourcePath), picture.message())};
    QByteArray bytes = bmpBytes(*picture);
    if (bytes.isEmpty())
        return Failure {
            ErrorCode::WriteFailed,
            QCoreApplication::translate("PictureReplace", "Could not make a bitmap of %1. Nothing was changed.")
                .arg(nativePath(sourcePath))};
    return bytes;
}

Result<QString> readTextSource(const QString &path)
{
    const auto cannotUse = [&path](ErrorCode code, const QString &why) {
        return Failure {code,
                        QCoreApplication::translate("PictureReplace", "Could not use %1: %2. Nothing was changed.")
                            .arg(nativePath(path), why)};
    };
    bool cutShort = false;
    const Result<QByteArray> bytes = readRegularFile(path, kPictureTextByteLimit, &cutShort);
    if (!bytes)
        return cannotUse(bytes.code(), bytes.message());
    if (cutShort)
        return cannotUse(
            ErrorCode::TooLarge,
            QCoreApplication::translate("PictureReplace", "it is larger than %1 KiB, far more than a picture's text")
                .arg(kPictureTextByteLimit / 1024));
    QString text = decodeText(*bytes);
    if (!isPlainText(text))
        return cannotUse(ErrorCode::NotText, QCoreApplication::translate("PictureReplace", "it is not a text"));
    return text;
}

QByteArray slotTextBytes(const QString &text)
{
    QString lines = text;
    lines.remove(QChar(0));
#ifdef Q_OS_WIN
    // Notepad's line ends, as the sample texts have.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
#endif
    return lines.toUtf8();
}

namespace {

// Writes bytes to path in full. Unbuffered, and written in a loop: QFile
// takes a short write (the disk filled up halfway) for a finished one, and
// QSaveFile would then commit a cut-off file. Here every byte is seen to go
// out, and the write that fails outright names the reason.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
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

Failure writeFailed(const QString &path, const QString &why)
{
    return Failure {
        ErrorCode::WriteFailed,
        QCoreApplication::translate("PictureReplace", "Could not write %1: %2. The old file is kept as it was.")
            .arg(nativePath(path), why)};
}

} // namespace

Result<QStringList> writeSlotFiles(const QString &folder, const QList<SlotFile> &files)
{
    const QDir dir(folder);
    if (!QDir().mkpath(folder))
        return Failure {
            ErrorCode::WriteFailed,
            QCoreApplication::translate("PictureReplace", "Could not write %1: the folder %2 cannot be made.")
                .arg(nativePath(dir.absoluteFilePath(files.value(0).name)), nativePath(folder))};
    QStringList paths;
    QStringList staged;
    const auto discard = [&staged](qsizetype from) {
        for (qsizetype i = from; i < staged.size(); ++i)
            QFile::remove(staged[i]);
    };
    // Every file is written whole under a name of its own first: it is the
    // writing that fails on a full disk, and until all of it has gone well
    // no name in the folder has changed.
    for (const SlotFile &file : files) {
        const QString path = dir.absoluteFilePath(file.name);
        const QString staging = dir.absoluteFilePath(QLatin1Char('.') + file.name + QStringLiteral(".new"));
        // What a crash left, or a link someone put there, goes first:
        // QSaveFile would write through a link.
        QFile::remove(staging);
        if (QFileInfo(staging).isSymLink() || QFileInfo::exists(staging)) {
            discard(0);
            return writeFailed(
                path, QCoreApplication::translate("PictureReplace", "%1 is in the way").arg(nativePath(staging)));
        }
        if (const QString why = writeWhole(staging, file.bytes); !why.isEmpty()) {
            QFile::remove(staging);
            discard(0);
            return writeFailed(path, why);
        }
        paths << path;
        staged << staging;
    }
    for (qsizetype i = 0; i < staged.size(); ++i) {
        if (const QString why = takeName(staged[i], paths[i]); !why.isEmpty()) {
            discard(i);
            return writeFailed(paths[i], why);
        }
    }
    return paths;
}

Result<QString> writeSlotFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    Result<QStringList> written = writeSlotFiles(folder, {SlotFile {fileName, bytes}});
    if (!written)
        return written.failure();
    return written->constFirst();
}

Result<QStringList> replaceSlot(const QString &folder, int slot, const QString &sourcePath,
                                const std::optional<QString> &text)
{
    if (!isSlot(slot))
        return noSuchSlot(slot);
    Result<QByteArray> picture = slotPictureBytes(sourcePath);
    if (!picture)
        return picture.failure();
    QList<SlotFile> files {SlotFile {slotPictureName(slot), std::move(*picture)}};
    if (text)
        files.append(SlotFile {slotTextName(slot), slotTextBytes(*text)});
    return writeSlotFiles(folder, files);
}

Result<QString> replaceSlotPicture(const QString &folder, int slot, const QString &sourcePath)
{
    Result<QStringList> written = replaceSlot(folder, slot, sourcePath);
    if (!written)
        return written.failure();
    return written->constFirst();
}

Result<QString> writeSlotText(const QString &folder, int slot, const QString &text)
{
    if (!isSlot(slot))
        return noSuchSlot(slot);
    return writeSlotFile(folder, slotTextName(slot), slotTextBytes(text));
}
