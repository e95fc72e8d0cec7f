// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordvalues.h"

#include <algorithm>

// Finds the median by partly sorting its own copy of the list; an even count averages the two
// middle values, rounding toward zero: 1, 4 gives 2.
std::optional<qint64> medianOf(QList<qint64> values)
{
    if (values.isEmpty())
        return std::nullopt;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    const qint64 upper = *middle;
    const qint64 lower = *std::max_element(values.begin(), middle);
    return (lower + upper) / 2;
}
