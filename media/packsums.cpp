// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/packsums.h"

#include "common/logging.h"
#include "common/regularfile.h"
#include "media/mediadir.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// Sixty-odd lines of a hundred bytes; anything much larger is not the list.
constexpr qint64 kLargestListBytes = 256 * 1024;

// No sample is this large: a larger file is the family's own without being
// read through.
constexpr qint64 kLargestSampleBytes = 16 * 1024 * 1024;

// SHA-256 gives 32 bytes, written as two hex digits each.
constexpr qsizetype kDigestHexDigits = 64;

} // namespace

// One bad line fails the whole list, so a caller gets either every entry or none.
Result<QHash<QString, QByteArray>> readPackChecksums(const QString &directory)
{
    bool cutShort = false;
    const Result<QByteArray> bytes
        = readRegularFile(QDir(directory).filePath(QString(kPackChecksumsName)), kLargestListBytes, &cutShort);
    if (!bytes)
        return bytes.failure();
    // A list read only in part could lack names without a sign of it, so it is refused before
    // parsing.
    if (cutShort)
        return Failure {ErrorCode::TooLarge, QStringLiteral("more than %1 bytes").arg(kLargestListBytes)};
    QHash<QString, QByteArray> sums;
    for (const QByteArray &raw : bytes->split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        // The newline that ends the last line leaves an empty piece after the split.
        if (line.isEmpty())
            continue;
        // "<digest>  <name>", or "<digest> *<name>" as sha256sum -b writes it.
        if (line.size() < kDigestHexDigits + 3 || line.at(kDigestHexDigits) != ' '
            || (line.at(kDigestHexDigits + 1) != ' ' && line.at(kDigestHexDigits + 1) != '*'))
            return Failure {ErrorCode::Damaged, QStringLiteral("not a checksum line: %1").arg(QString::fromUtf8(line))};
        const QByteArray hex = line.left(kDigestHexDigits);
        const QByteArray digest = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex digits, so the size alone proves little: 63
        // good digits and one bad still make 32 bytes. Turning the digest back into hex exposes
        // the bad one.
        if (digest.size() != kDigestHexDigits / 2 || digest.toHex() != hex.toLower())
            return Failure {ErrorCode::Damaged, QStringLiteral("not a checksum: %1").arg(QString::fromLatin1(hex))};
        // The name starts at 66, past the digits and two separators; a name listed twice keeps its
        // later digest.
        sums.insert(QString::fromUtf8(line.mid(kDigestHexDigits + 2)), digest);
    }
    return sums;
}

// The lists are read anew on each call; name only picks the digest, while path is the file hashed.
bool isShippedSample(const QString &path, const QString &name)
{
    for (const QString &pack : shippedMediaDirectories()) {
        const Result<QHash<QString, QByteArray>> sums = readPackChecksums(pack);
        if (!sums) {
            // A pack without a list is passed over quietly; other failures are logged, and the
            // next pack is tried.
            if (sums.code() != ErrorCode::NotFound)
                qCWarning(lcMedia).noquote() << "cannot use the checksums of" << pack << "-" << sums.message();
            continue;
        }
        const auto it = sums->constFind(name);
        if (it == sums->cend())
            continue;
        // The first pack listing the name decides: from here even a mismatch returns without
        // asking later packs.
        const Result<std::unique_ptr<QFile>> file = openRegularFile(path);
        if (!file || (*file)->size() > kLargestSampleBytes)
            return false;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(file->get()))
            return false;
        return hash.result() == *it;
    }
    return false;
}
