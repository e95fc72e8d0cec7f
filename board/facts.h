// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts a child learns (3 + 4, 12 - 5, 7 x 8, 56 / 8), the tables they
// belong to, and the problems they are shown as.
#include "board/problem.h"
#include "common/operation.h"
#include "settings/practicesettings.h"

#include <compare>
#include <optional>
#include <vector>

// One fact without signs. Add and Multiply: first and second are the two
// numbers, top and bottom. Subtract: the difference and the number taken
// away (top = first + second). Divide: the quotient and the divisor
// (top = first x second); the divisor is never 0. So every subtraction and
// division is the inverse of an addition or a multiplication, and its result
// is never negative before signs.
struct Fact {
    Operation operation = Operation::Add;
    int first = 0;
    int second = 0;

    friend auto operator<=>(const Fact &, const Fact &) = default;
};

// Table n: n is one of the two numbers (Add, Multiply), the number taken
// away (Subtract) or the divisor (Divide).
bool inTable(const Fact &fact, int table);

// Every fact of the operation with its numbers within 0 .. range that
// belongs to one of the tables, in a fixed order. Tables that give none
// within the range count as every table.
std::vector<Fact> practiceFacts(Operation operation, int range, TableSet tables);

// The problem a fact is shown as, without signs.
Problem plainProblem(const Fact &fact);
// With signs, by the board's rule for the problem after a correct answer:
// Add and Multiply sign each number; Divide signs the divisor with s1 and
// the quotient with s2; Subtract signs the number taken away with s1 and
// adds it to the difference with s2.
Problem signedProblem(const Fact &fact, SignFactors signs);

// The fact a problem on the board came from, signs taken off; none when no
// fact of 0 .. 12 gives it. A subtraction with signs can come from two facts
// (-3 and 5: 8 - 3 or 2 + 3); the one with the board's usual shape, top
// minus bottom, is taken.
std::optional<Fact> factOfProblem(Operation operation, int top, int bottom);
