// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fact.h"

#include <cstdlib>

std::optional<Fact> factOfProblem(Operation operation, int top, int bottom)
{
    // Worked in 64 bits: a record may hold any int (an answer is kept even
    // when its numbers are at the ends of the range), and INT_MIN's size or
    // INT_MIN / -1 would overflow in int.
    const long long a = top;
    const long long b = bottom;
    const auto within = [](long long n) { return n >= 0 && n <= largestFactNumber; };
    long long first = 0;
    const long long second = std::llabs(b);
    switch (operation) {
    case Operation::Add:
    case Operation::Multiply:
        first = std::llabs(a);
        break;
    case Operation::Subtract:
        // bottom = b s1 and top = a + bottom s2: a is top - bottom or top + bottom.
        first = within(a - b) ? a - b : a + b;
        break;
    case Operation::Divide:
        if (b == 0 || a % b != 0)
            return std::nullopt;
        first = std::llabs(a / b);
        break;
    }
    if (!within(first) || !within(second))
        return std::nullopt;
    return Fact {operation, int(first), int(second)};
}
