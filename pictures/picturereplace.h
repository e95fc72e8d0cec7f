// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a family's own picture and text into one of the ten slots of the
// media folder, the way the board's reward reads them: the picture as a
// 24-bit BMP named 100.bmp … 109.bmp, no larger than the reward's window
// should grow, the text as UTF-8 beside it. The parents' window and
// chalkpad-media --picture both go through here.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "media/mediadir.h"

constexpr int kFirstSlot = kFirstPicture;
constexpr int kLastSlot = kLastPicture;
constexpr bool isSlot(int slot)
{
    return slot >= kFirstSlot && slot <= kLastSlot;
}

// The largest picture written: big enough to fill much of a laptop's screen,
// small enough to load at once at every new picture.
inline constexpr QSize kLargestPicture(1024, 768);

QString slotPictureName(int slot); // "103.bmp"
QString slotTextName(int slot); // "103.txt"

// A slot as people write it: 100 … 109, or 0 … 9 for short.
std::optional<int> parseSlot(const QString &text);

// size scaled down, never up, to fit within bounds, keeping its aspect
// ratio; neither side below one pixel.
QSize fitWithin(QSize size, QSize bounds);

struct PreparedPicture {
    QImage image; // upright, fitted, opaque, Format_RGB888; null on failure
    QString error; // why the file cannot be used; empty on success

    explicit operator bool() const { return !image.isNull(); }
};

// Reads any picture Qt can read: turned upright from its Exif orientation,
// scaled down to fit within bounds (by the decoder itself where the format
// allows it), in sRGB, with any transparency laid on white. A file that is
// not a picture, or whose data is cut short, is refused.
PreparedPicture preparePicture(const QString &sourcePath, QSize bounds = kLargestPicture);

// The picture as the bytes of a 24-bit BMP.
QByteArray bmpBytes(const QImage &picture);

// Writes bytes to path through a temporary file that takes the name only
// once it is complete, so a full disk or a folder that cannot be written
// leaves whatever stood there before. Returns the reason it failed, or an
// empty string.
QString writeWhole(const QString &path, const QByteArray &bytes);

// The outcome of a change to a slot. message is for people: it names the
// file and the reason, and says that nothing was changed.
struct SlotChange {
    bool ok = false;
    QString message;
    QString path; // the file written (or not)
};

// Replaces the slot's picture in folder with the picture at sourcePath.
SlotChange replaceSlotPicture(const QString &folder, int slot, const QString &sourcePath);

// Writes the slot's text in folder as UTF-8.
SlotChange writeSlotText(const QString &folder, int slot, const QString &text);

// Writes a file of the slot (picture or text) from ready bytes.
SlotChange writeSlotFile(const QString &folder, const QString &fileName, const QByteArray &bytes);
