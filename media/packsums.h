// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The build writes the checksums of the sample pack beside it, in the format
// of sha256sum ("<64 hex digits>  <name>" a line, names relative to the
// pack, "de/100.txt" for a translated text), and installs them with it. A
// file is told to be the sample by them, so no program needs the tool that
// draws the pack.
inline constexpr QLatin1StringView kPackChecksumsName("SHA256SUMS");

// The checksum list in directory: name to SHA-256 digest (raw bytes).
Result<QHash<QString, QByteArray>> readPackChecksums(const QString &directory);

// Whether the file at path holds what the shipped pack's file of this name
// holds, by the checksum list of the first shipped pack folder that lists
// the name. False when no pack lists it or the file cannot be read.
bool isShippedSample(const QString &path, const QString &name);
