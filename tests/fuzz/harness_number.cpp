// SPDX-License-Identifier: GPL-3.0-or-later
// The leading-number reader on any text.
#include "common/numbers.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = readNumber(text);
    // Only digits are summed: never NaN, and blanks in front change nothing.
    if (std::isnan(value) || readNumber(QStringLiteral("  ") + text) != value)
        std::abort();
    return 0;
}
