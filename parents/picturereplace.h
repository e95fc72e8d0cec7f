// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a family's own picture and text into one of the ten slots of the
// media folder, the way the board's reward reads them: the picture as a
// 24-bit BMP named 100.bmp … 109.bmp, no larger than the reward's window
// should grow, the text as UTF-8 beside it. The parents' window and
// chalkpad-media --picture both go through here.
#include "common/result.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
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

// Bombs are refused from the header alone, before anything is decoded. No
// camera makes more pixels than this (a phone's 200-megapixel mode stays
// below it), while a 3 MB progressive JPEG that claims 30000 x 30000 would
// take 1.75 GB and seconds to decode.
inline constexpr qint64 kMostSourcePixels = qint64(256) * 1000 * 1000;
// The most memory, in megabytes, a decoder may take for one picture: the
// limit the board reads its pictures within, so what the parents' window
// shows is what the child will see. JPEG and PNG are decoded straight to the
// fitted size and stay far below it; a format that must be decoded whole
// first is refused above it, at once.
inline constexpr int kDecodeMegabytes = 128;

// Sets the decoders' memory limit for the process. Called before any
// picture is decoded on another thread; preparePicture calls it too.
void limitPictureDecoding();

// Reads any picture Qt can read: turned upright from its Exif orientation,
// scaled down to fit within bounds (by the decoder itself where the format
// allows it), in sRGB, with any transparency laid on white; upright, fitted,
// opaque, Format_RGB888. A file that is not a picture, or whose data is cut
// short, or that claims more pixels than a picture has, is refused with its
// reason. Safe to call from any thread.
Result<QImage> preparePicture(const QString &sourcePath, QSize bounds = kLargestPicture);

// The picture as the bytes of a 24-bit BMP.
QByteArray bmpBytes(const QImage &picture);

// The slot's bitmap made from the picture at sourcePath, ready to be written
// with writeSlotFiles; the failure's message names the source and says that
// nothing was changed. Safe to call from any thread.
Result<QByteArray> slotPictureBytes(const QString &sourcePath);

// A picture's text as read from a file given for it: at most a picture
// text's size, in any encoding readTextFile takes. A longer file, or one that
// is no text at all (a photograph, a program), is refused (TooLarge,
// NotText) rather than cut or copied.
Result<QString> readTextSource(const QString &path);

// A text as the bytes of a slot's text file: UTF-8, without the NULs an
// editor may have been handed.
QByteArray slotTextBytes(const QString &text);

struct SlotFile {
    QString name; // "103.bmp"
    QByteArray bytes;
};

// Writes the files into folder, all of them or none: each is written whole
// beside its name first, so a full disk or a folder that cannot be written
// leaves every old file as it was, and the names change only once all are
// complete. Whatever stands under a name is replaced, a symbolic link
// included: a link is never written through, so nothing outside the folder
// is touched. Returns the paths written; the failure (WriteFailed) names the
// file and the reason.
Result<QStringList> writeSlotFiles(const QString &folder, const QList<SlotFile> &files);
Result<QString> writeSlotFile(const QString &folder, const QString &fileName, const QByteArray &bytes);

// Replaces the slot's picture in folder with the picture at sourcePath, and
// with a text its text too, both or neither. Returns the paths written.
Result<QStringList> replaceSlot(const QString &folder, int slot, const QString &sourcePath,
                                const std::optional<QString> &text = std::nullopt);
Result<QString> replaceSlotPicture(const QString &folder, int slot, const QString &sourcePath);

// Writes the slot's text in folder as UTF-8.
Result<QString> writeSlotText(const QString &folder, int slot, const QString &text);

// The failure for a slot number outside 100 … 109.
Failure noSuchSlot(int slot);
