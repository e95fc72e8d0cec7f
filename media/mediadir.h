// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// The media files by number: picture N is N.bmp and its text N.txt; the
// sounds are N.wav. The board, the parents' tools and the sample pack all
// name them through mediaFileName, so a file the one writes is the file the
// other reads.
inline constexpr int kFirstPicture = 100;
inline constexpr int kLastPicture = 109;
inline constexpr int kFirstPieceSound = 10;
inline constexpr int kLastPieceSound = 31;
inline constexpr int kFirstCompletionSound = 100;
inline constexpr int kLastCompletionSound = 110;

enum class MediaKind {
    Picture,
    Text,
    Sound
};
QString mediaFileName(MediaKind kind, int number);

// The user's own media folder, which holds the pictures, their texts and the
// sounds. On Windows it is c:\locker\; elsewhere it lives in the user's data
// folder (~/.local/share/chalkpad/locker/ on Linux). Always ends in a
// separator.
QString mediaDirectory();

// Where the media file of this name is found: in the user's folder when the
// user has a file of that name, else in the first folder of the shipped pack
// that has it. When no folder has it, the user's path, so that whoever
// reports the missing file names the place it belongs.
QString mediaPath(const QString &fileName);

// The same lookup, with directory standing for the user's folder.
QString locateMediaFile(const QString &directory, const QString &fileName);

// The same lookup for a picture's text, which the shipped pack also has in
// other languages: the user's own file first, whatever its language; then
// in each pack folder the text in the user's language (the subfolder
// "de/" for German), then the English one.
QString locateMediaText(const QString &directory, const QString &fileName);

// The shipped pack's file of this name (the first pack folder that has
// it), or an empty string when no pack has it.
QString shippedMediaFile(const QString &fileName);

// The folders of the sample pack that ships with the program, searched in
// this order after the user's folder. None until the program names them, so
// a library user (a test, a tool) sees the user's folder alone.
QStringList shippedMediaDirectories();
void setShippedMediaDirectories(const QStringList &directories);

// The pack folders of a program that runs from programDirectory: its own
// pack first, share/chalkpad/locker/ beside it (a build tree) or beside its
// parent (an installed bin/), then chalkpad/locker/ in each of the system's
// data folders. Only folders that exist are named, each once and never the
// user's own folder, so a lookup costs a file check per pack actually there.
QStringList findShippedMediaDirectories(const QString &programDirectory);
