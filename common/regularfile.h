// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

// Media and option files are whatever stands under their names: a FIFO, a
// device or a link to one would block a plain open or read without end.
// These helpers open a file without ever waiting, and keep it only when the
// opened file itself is a regular file, so nothing can be swapped in between
// a look at the name and the read.
//
// A failure says what stood there instead: NotFound ("file not found"),
// NotRegularFile ("is a folder", "is a FIFO", "is a device", ...), Link ("is a
// link to nothing") or Unreadable (the system's reason).

// The file at path opened for reading.
Result<std::unique_ptr<QFile>> openRegularFile(const QString &path);

// At most maxBytes from the start of the regular file at path; truncated (when
// given) tells whether the file held more.
Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool *truncated = nullptr);

// What stands at path, looked at without opening anything that could block:
// success for a regular file (or a link to one).
Result<void> checkRegularFile(const QString &path);
