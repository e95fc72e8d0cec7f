// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QImage>
#include <QString>

class QIODevice;

// A picture read from disk, ready to be copied from piece by piece: in
// Format_RGB32. Reads the picture at path with Qt's image readers, within their default
// allocation limit. Only a regular file is read: a folder, a FIFO or a device
// under the name counts as no picture. A BMP whose pixel data is shorter than
// its header promises is refused: Qt would hand back the missing rows as
// whatever memory held. Run-length coded BMPs are decoded here, with every
// pixel their runs leave out in colour 0 of the palette, as Qt would leave
// those to chance too. Transparent pixels are laid on white.
Result<QImage> loadPictureFile(const QString &path);

// The same for a picture that is already open; the whole device is the file.
Result<QImage> readPicture(QIODevice &device);

// The size of the picture at path from its header alone, after every check
// of loadPictureFile that needs no pixels (not a regular file, not a picture,
// cut short, too large): for knowing the size at once and reading the pixels
// later. An invalid size when the header does not tell; then only reading
// the whole picture does.
Result<QSize> readPictureSize(const QString &path);
Result<QSize> readPictureSize(QIODevice &device);
