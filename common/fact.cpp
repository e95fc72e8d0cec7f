// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fact.h"

#include <cstdlib>

std::optional<Fact> factOfProblem(Operation operation, int top, int bottom)
{
    const auto within = [](int n) { return n >= 0 && n <= largestFactNumber; };
    Fact fact {operation, 0, std::abs(bottom)};
    switch (operation) {
    case Operation::Add:
    case Operation::Multiply:
        fact.first = std::abs(top);
        break;
    case Operation::Subtract:
        // bottom = b s1 and top = a + bottom s2: a is top - bottom or top + bottom.
        fact.first = within(top - bottom) ? top - bottom : top + bottom;
        break;
    case Operation::Divide:
        if (bottom == 0 || top % bottom != 0)
            return std::nullopt;
        fact.first = std::abs(top / bottom);
        break;
    }
    if (!within(fact.first) || !within(fact.second))
        return std::nullopt;
    return fact;
}
