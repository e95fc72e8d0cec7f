// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A sample set of media files, drawn and synthesised here, for machines that
// have no media folder of their own: ten pictures 100.bmp … 109.bmp, their
// texts 100.txt … 109.txt (and in each translated language's subfolder,
// de/100.txt … de/109.txt), the piece sounds 10.wav … 31.wav and the
// completion sounds 100.wav … 110.wav.

struct MediaPackReport {
    QStringList written; // full paths of the files written, in order
    QStringList errors; // one line for each file or folder that failed
};

// Creates the folder if needed and writes every file of the pack that is not
// there yet. A file (or folder) already standing under one of the names is
// never touched.
MediaPackReport fillMediaPack(const QString &directory);

// Every file name of the pack.
QStringList mediaPackFileNames();

// The bytes of one file of the pack, made on the spot; empty for a name that
// is not in the pack.
QByteArray mediaPackFile(const QString &name);
