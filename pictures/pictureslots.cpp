// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictureslots.h"

#include "media/mediadir.h"
#include "media/picturefile.h"
#include "media/textfile.h"
#include "tools/mediapack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Making a sample picture means painting it, so each is made once.
const QByteArray &sampleBytes(const QString &name)
{
    static QHash<QString, QByteArray> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.insert(name, mediaPackFile(name));
    return *it;
}

SlotSource sourceOf(const QString &path, const QString &name)
{
    const QFileInfo info(path);
    if (!info.exists())
        return SlotSource::Missing;
    const QByteArray &sample = sampleBytes(name);
    if (!info.isFile() || info.size() != sample.size())
        return SlotSource::Own;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SlotSource::Own;
    return file.readAll() == sample ? SlotSource::Sample : SlotSource::Own;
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

SlotState readSlot(const QString &folder, int slot, QSize thumbnailSize)
{
    SlotState state;
    state.slot = slot;
    const QDir dir(folder);
    QString picturePath = dir.filePath(slotPictureName(slot));
    QString textPath = dir.filePath(slotTextName(slot));

    // What the family has not put in the folder, the child gets from the
    // installed pack: that is the sample the slot shows, its text in the
    // parent's language as the child will read it.
    state.picture = sourceOf(picturePath, slotPictureName(slot));
    if (state.picture == SlotSource::Missing) {
        if (const QString shipped = shippedMediaFile(slotPictureName(slot)); !shipped.isEmpty()) {
            state.picture = SlotSource::Sample;
            picturePath = shipped;
        }
    }
    if (state.picture != SlotSource::Missing) {
        const PictureFile picture = loadPictureFile(picturePath);
        if (picture)
            state.thumbnail = picture.image.scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        else
            state.pictureProblem = picture.error;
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
        state.wholeText = readTextFile(textPath).value_or(QString());
        state.firstLine = firstLineOf(state.wholeText);
    }
    return state;
}

SlotChange useSample(const QString &folder, int slot)
{
    // With the pack installed, the board takes the sample from there for
    // every file the folder lacks: the family's two files only have to go.
    // The text goes too, so the child reads the sample's in its language.
    if (!shippedMediaFile(slotPictureName(slot)).isEmpty() && !shippedMediaFile(slotTextName(slot)).isEmpty()) {
        for (const QString &name : {slotPictureName(slot), slotTextName(slot)}) {
            QFile file(QDir(folder).absoluteFilePath(name));
            if (!file.exists() && !QFileInfo(file.fileName()).isSymLink())
                continue;
            if (!file.remove()) {
                SlotChange failed;
                failed.path = file.fileName();
                failed.message = QCoreApplication::translate("PictureReplace", "Could not remove %1: %2.")
                                     .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
                return failed;
            }
        }
        SlotChange done;
        done.ok = true;
        done.path = QDir(folder).absoluteFilePath(slotPictureName(slot));
        return done;
    }
    // Without a pack (a program run from elsewhere) the sample's files are
    // written into the folder.
    for (const QString &name : {slotPictureName(slot), slotTextName(slot)}) {
        const QByteArray &bytes = sampleBytes(name);
        if (bytes.isEmpty()) {
            SlotChange failed;
            failed.path = QDir(folder).absoluteFilePath(name);
            failed.message = QCoreApplication::translate("PictureReplace", "There is no sample for %1.").arg(name);
            return failed;
        }
        const SlotChange change = writeSlotFile(folder, name, bytes);
        if (!change.ok)
            return change;
    }
    SlotChange done;
    done.ok = true;
    done.path = QDir(folder).absoluteFilePath(slotPictureName(slot));
    return done;
}
