#pragma once
#include <QImage>
#include <QString>

// A picture read from disk, ready to be copied from piece by piece.
struct PictureFile {
    QImage image;  // Format_RGB32 when loaded; null on failure
    QString error; // why it failed; empty on success

    explicit operator bool() const { return !image.isNull(); }
};

// Reads the picture at path with Qt's image readers, within their default
// allocation limit. A BMP whose pixel data is shorter than its header
// promises is refused: Qt would hand back the missing rows as whatever
// memory held. Transparent pixels are laid on white.
PictureFile loadPictureFile(const QString &path);
