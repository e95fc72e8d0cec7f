// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

// Media and option files are whatever stands under their names: a FIFO, a
// device or a link to one would block a plain open or read without end.
// These helpers open a file without ever waiting, and keep it only when the
// opened file itself is a regular file, so nothing can be swapped in between
// a look at the name and the read.

// The file at path opened for reading, or null with why (when given) saying
// what stood there instead: "file not found", "is a folder", "is a FIFO", ...
std::unique_ptr<QFile> openRegularFile(const QString &path, QString *why = nullptr);

// At most maxBytes from the start of the regular file at path; truncated (when
// given) tells whether the file held more. Nothing when it cannot be opened or
// read, with why (when given) saying so.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool *truncated = nullptr,
                                          QString *why = nullptr);

// What stands at path, looked at without opening anything that could block:
// an empty text for a regular file (or a link to one), otherwise the reason
// it is not one, as above. A name with nothing behind it gives "file not
// found"; a link that leads nowhere gives "is a link to nothing".
QString regularFileProblem(const QString &path);
