// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QString>

// A picture's text is a few lines; a longer file shows this much of its
// beginning. The limit also keeps an endless file (a link to /dev/zero) from
// eating the machine.
inline constexpr qint64 kPictureTextByteLimit = 64 * 1024;

// The picture text at path; fails when it is missing or not a regular file
// (a folder, a FIFO, a device) or cannot be read. A file longer than
// kPictureTextByteLimit gives its first kPictureTextByteLimit bytes.
Result<QString> readTextFile(const QString &path);

// The decoding used by readTextFile. Picture texts come from older Windows
// editors as often as from newer ones: a byte-order mark selects UTF-8 or
// UTF-16 (Notepad's "Unicode" is UTF-16 LE); without one, UTF-16 is told by
// the NULs in the high bytes of its Latin letters, and other bytes are taken
// as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise. cutShort
// says the bytes are the beginning of a longer file, so a character split at
// the end is dropped rather than taken as a sign of another encoding.
QString decodeText(const QByteArray &bytes, bool cutShort = false);

// The text with an invisible break chance (a zero-width space) put into every
// stretch of more than kLongestUnbrokenRun characters that has none. Qt lays
// out a line by first looking ahead to the next chance to break it, so a long
// text with no chance (one endless "word") costs time in the square of its
// length: a 64 KiB one takes half a second, a megabyte minutes. Words of
// ordinary length are left whole.
inline constexpr qsizetype kLongestUnbrokenRun = 32;
QString withBreakChances(const QString &text);
