// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-text decoding on any bytes, whole or as the start of a longer
// file, and the break chances put into it for display.
#include "media/textfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool cutShort : {false, true}) {
        const QString text = decodeText(bytes, cutShort);
        // No encoding makes more characters than bytes.
        if (text.size() > bytes.size())
            std::abort();
        // The break chances add only zero-width spaces.
        if (withBreakChances(text).remove(QChar(0x200B)) != QString(text).remove(QChar(0x200B)))
            std::abort();
    }
    return 0;
}
