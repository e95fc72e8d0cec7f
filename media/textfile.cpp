// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/textfile.h"

#include "common/logging.h"
#include "common/regularfile.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it
// leaves undefined keep their C1 code points, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

// UTF-16 saved without a mark, as some tools write Notepad's "Unicode": a
// text in a Latin script then has a NUL in the high byte of most of its
// characters, always on the same side of each pair. UTF-8 and the 8-bit code
// pages never hold a NUL in a text, and binary data holds them on both sides
// alike.
std::optional<QStringConverter::Encoding> utf16ByItsNuls(const QByteArray &bytes)
{
    const qsizetype pairs = bytes.size() / 2;
    if (pairs == 0)
        return std::nullopt;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        evenNuls += bytes[i] == '\0';
        oddNuls += bytes[i + 1] == '\0';
    }
    const auto oneSided = [pairs](qsizetype side, qsizetype other) { return side * 2 >= pairs && other * 16 <= side; };
    if (oneSided(oddNuls, evenNuls))
        return QStringConverter::Utf16LE;
    if (oneSided(evenNuls, oddNuls))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString decodeText(const QByteArray &bytes, bool cutShort)
{
    // Stateless unless the file goes on past the bytes: a sequence cut off at
    // the end of the file then counts as an error instead of waiting for bytes
    // that never come. A stateful decoder keeps an unfinished tail to itself.
    const auto flags = cutShort ? QStringConverter::Flag::Default : QStringConverter::Flag::Stateless;
    const auto decodeAs = [&bytes, flags](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding, flags);
        return decoder.decode(QByteArrayView(bytes).sliced(skip)).operator QString();
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAs(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeAs(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeAs(QStringConverter::Utf16BE, 2);

    if (const auto utf16 = utf16ByItsNuls(bytes)) {
        QStringDecoder decoder(*utf16, flags);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }

    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // The table above is the whole of Windows-1252, so no codec library is
    // needed for it.
    return decodeWindows1252(bytes);
}

Result<QString> readTextFile(const QString &path)
{
    bool cutShort = false;
    const Result<QByteArray> bytes = readRegularFile(path, kPictureTextByteLimit, &cutShort);
    if (!bytes) {
        qCWarning(lcMedia).noquote() << "cannot read text" << path << "-" << bytes.message();
        return bytes.failure();
    }
    return decodeText(*bytes, cutShort);
}

QString withBreakChances(const QString &text)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QString result;
    qsizetype copied = 0;
    qsizetype chance = 0;
    for (qsizetype next = lines.toNextBoundary(); next != -1; next = lines.toNextBoundary()) {
        // Blanks at the end of a line take no room in it.
        qsizetype end = next;
        while (end > chance && text.at(end - 1).isSpace())
            --end;
        if (end - chance > kLongestUnbrokenRun) {
            // Only between whole characters, never inside a surrogate pair
            // or between a letter and its accent.
            qsizetype since = chance;
            characters.setPosition(chance);
            for (qsizetype at = characters.toNextBoundary(); at != -1 && at < end; at = characters.toNextBoundary()) {
                if (at - since < kLongestUnbrokenRun)
                    continue;
                result += QStringView(text).sliced(copied, at - copied);
                result += QChar(0x200B);
                copied = at;
                since = at;
            }
        }
        chance = next;
    }
    if (copied == 0)
        return text;
    result += QStringView(text).sliced(copied);
    return result;
}
