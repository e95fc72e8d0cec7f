// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/pictureslots.h"

#include "common/regularfile.h"
#include "media/mediadir.h"
#include "media/packsums.h"
#include "media/picturefile.h"
#include "media/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

SlotSource sourceOf(const QString &path, const QString &name)
{
    const QFileInfo info(path);
    // A link to nothing, or in a loop, is something the family put there:
    // the board reports it, so the window must not show the sample.
    if (!info.exists())
        return info.isSymLink() ? SlotSource::Own : SlotSource::Missing;
    return isShippedSample(path, name) ? SlotSource::Sample : SlotSource::Own;
}

QString firstLineOf(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

} // namespace

SlotState readSlot(const QString &folder, int slot)
{
    SlotState state;
    state.slot = slot;
    const QDir dir(folder);
    QString textPath = dir.filePath(slotTextName(slot));

    // What the family has not put in the folder, the child gets from the
    // installed pack: that is the sample the slot shows, its text in the
    // parent's language as the child will read it.
    state.picture = sourceOf(dir.filePath(slotPictureName(slot)), slotPictureName(slot));
    if (state.picture != SlotSource::Missing) {
        state.picturePath = dir.filePath(slotPictureName(slot));
    } else if (const QString shipped = shippedMediaFile(slotPictureName(slot)); !shipped.isEmpty()) {
        state.picture = SlotSource::Sample;
        state.picturePath = shipped;
    }
    state.text = sourceOf(textPath, slotTextName(slot));
    if (state.text == SlotSource::Missing) {
        const QString own = dir.path() + u'/';
        if (const QString shipped = locateMediaText(own, slotTextName(slot)); shipped != own + slotTextName(slot)) {
            state.text = SlotSource::Sample;
            textPath = shipped;
        }
    }
    if (state.text != SlotSource::Missing) {
        if (const Result<QString> text = readTextFile(textPath))
            state.wholeText = *text;
        state.firstLine = firstLineOf(state.wholeText);
    }
    return state;
}

PictureLook lookAtPicture(const QString &path, QSize thumbnailSize)
{
    PictureLook look;
    const Result<QImage> picture = loadPictureFile(path);
    if (picture) {
        look.thumbnail = picture->scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return look;
    }
    // What stands there says more than the reader's "file not found" for a
    // link that leads nowhere.
    const Result<void> standing = checkRegularFile(path);
    look.problem = standing ? picture.message() : standing.message();
    return look;
}

QString fileVersion(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("none:") + path;
    // A file put in place by a rename has a new change time even when it
    // is as large as the old one and carries its modification time.
    return QStringLiteral("%1:%2:%3:%4")
        .arg(path)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

Result<void> useSample(const QString &folder, int slot)
{
    // With the pack installed, the board takes the sample from there for
    // every file the folder lacks: the family's two files only have to go.
    // The text goes too, so the child reads the sample's in its language.
    if (!shippedMediaFile(slotPictureName(slot)).isEmpty() && !shippedMediaFile(slotTextName(slot)).isEmpty()) {
        for (const QString &name : {slotPictureName(slot), slotTextName(slot)}) {
            QFile file(QDir(folder).absoluteFilePath(name));
            if (!file.exists() && !QFileInfo(file.fileName()).isSymLink())
                continue;
            if (!file.remove())
                return Failure {ErrorCode::WriteFailed,
                                QCoreApplication::translate("PictureReplace", "Could not remove %1: %2.")
                                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString())};
        }
        return {};
    }
    // Without an installed pack (a program run from elsewhere) there is no
    // sample to go back to.
    return Failure {
        ErrorCode::NotFound,
        QCoreApplication::translate("PictureReplace", "There is no sample for %1.").arg(slotPictureName(slot))};
}
