// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"
#include "common/failure.h"

#include <cfenv>
#include <cmath>
#include <limits>

// Turns whole numbers into text, reads numbers leniently from text, and rounds doubles to 16 or 32
// bits. Reading falls back to 0 when it finds no digit, while rounding throws StepFailure instead
// of wrapping or clamping.
QString numberText(long long value)
{
    return QString::number(value);
}

// The space takes the place of a minus sign: 5 gives " 5", as wide as "-5".
QString spaceNumber(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

// Reads as far as the text looks like a number and ignores the rest: " -12.5x" gives -12.5, "1e3"
// gives 1.
double readNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0.0;
    bool anyDigit = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10.0 + (text[i].unicode() - u'0');
        anyDigit = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10.0;
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;
    return negative ? -value : value;
}

namespace {
template <typename Int> Int roundChecked(double x, const char *name)
{
    // NaN would slip through the range test below, as its comparisons are all false.
    if (!std::isfinite(x))
        throw StepFailure(std::string(name) + ": not a number");
    // nearbyint follows the current rounding mode; the program never changes
    // it from round-to-nearest-even, which is exactly the rule wanted here.
    const double r = std::nearbyint(x);
    // Tested after rounding and before the cast, which is undefined for a value that does not fit:
    // in 16 bits 32767.4 passes as 32767, 32767.5 becomes 32768 and throws.
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        throw StepFailure(std::string(name) + ": out of range");
    return static_cast<Int>(r);
}
} // namespace

std::int16_t roundInt(double x)
{
    return roundChecked<std::int16_t>(x, "roundInt");
}

std::int32_t roundLong(double x)
{
    return roundChecked<std::int32_t>(x, "roundLong");
}
