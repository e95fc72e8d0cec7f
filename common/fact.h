// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/operation.h"

#include <compare>
#include <optional>

// One fact without signs, as the practice weighs it and the report shows it.
// Add and Multiply: first and second are the two numbers, top and bottom.
// Subtract: the difference and the number taken away (top = first +
// second). Divide: the quotient and the divisor (top = first x second); the
// divisor is never 0. So every subtraction and division is the inverse of an
// addition or a multiplication, and its result is never negative before
// signs.
struct Fact {
    Operation operation = Operation::Add;
    int first = 0;
    int second = 0;

    friend auto operator<=>(const Fact &, const Fact &) = default;
};

// The largest number of a fact: the tables a school teaches go up to 12.
inline constexpr int largestFactNumber = 12;

// The fact a problem on the board came from, signs taken off; none when no
// fact of 0 .. 12 gives it (a division that does not come out even). A
// subtraction with signs can come from two facts (-3 and 5: 8 - 3 or 2 + 3);
// the one with the board's usual shape, top minus bottom, is taken. Any
// two ints are taken, as a record may hold them. The record's summary
// triggers do the same in SQL (record/recordschema.cpp: the family's file
// and the school's server); tst_rulesacross holds them to this function.
std::optional<Fact> factOfProblem(Operation operation, int top, int bottom);
