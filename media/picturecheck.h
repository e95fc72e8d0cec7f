// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// Qt's readers hand back a BMP, JPEG or GIF whose data stops early as if it
// were whole: the missing rows come out grey, or as whatever memory held. These
// checks look at a file's structure, not its pixels, to tell a whole picture
// from a cut-off one.

// For an uncompressed BMP, the number of bytes the file must hold for every
// row its header (the first 64 bytes will do) announces, the largest qint64
// when that is beyond counting; 0 when the header is not one that can be
// judged so (the reader then decides on its own).
qint64 requiredBmpBytes(const QByteArray &head);

// Fails (CutShort, saying what is missing) when the picture in bytes is not
// whole; succeeds when it is, or when its format is not one of the three
// checked here.
Result<void> checkWholePicture(const QByteArray &bytes);

// The longest side, in pixels, of a picture the board can show and cut into
// pieces: it is the largest window X11 can make, and the pieces' places,
// kept in 16 bits, reach every piece of such a picture at every grid size
// from 3 x 3 to 10 x 10. A longer picture would load and then uncover
// nothing.
constexpr int kMaxPictureSide = 32767;

// Whether the board can cut a picture of this size into pieces: TooLarge
// for a side beyond kMaxPictureSide, Damaged for one without pixels.
Result<void> checkPieceCutting(QSize picture);
