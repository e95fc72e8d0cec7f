#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The whole of a text file, or nothing when it cannot be opened or read.
// Picture texts come from older Windows editors as often as from newer
// ones, so the bytes are taken as UTF-8 when they are valid UTF-8 and as
// Windows-1252 otherwise.
std::optional<QString> readTextFile(const QString &path);

// The decoding used by readTextFile.
QString decodeText(const QByteArray &bytes);
