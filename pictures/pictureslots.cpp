// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictureslots.h"

#include "reward/picturefile.h"
#include "reward/textfile.h"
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
    const QString picturePath = dir.filePath(slotPictureName(slot));
    const QString textPath = dir.filePath(slotTextName(slot));

    state.picture = sourceOf(picturePath, slotPictureName(slot));
    if (state.picture != SlotSource::Missing) {
        const PictureFile picture = loadPictureFile(picturePath);
        if (picture)
            state.thumbnail = picture.image.scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        else
            state.pictureProblem = picture.error;
    }
    state.text = sourceOf(textPath, slotTextName(slot));
    if (state.text != SlotSource::Missing) {
        state.wholeText = readTextFile(textPath).value_or(QString());
        state.firstLine = firstLineOf(state.wholeText);
    }
    return state;
}

SlotChange useSample(const QString &folder, int slot)
{
    // Once the sample pack is installed with the program (and the board
    // looks in the user's folder first), this becomes: remove the slot's
    // two files from the user's folder.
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
