// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/facts.h"

Problem plainProblem(const Fact &fact)
{
    return signedProblem(fact, SignFactors {});
}

Problem signedProblem(const Fact &fact, SignFactors signs)
{
    Problem p;
    switch (fact.operation) {
    case Operation::Add:
    case Operation::Multiply:
        p.top = fact.first * signs.s1;
        p.bottom = fact.second * signs.s2;
        break;
    case Operation::Subtract:
        // The first number is the difference: 7 and 5 with s1 = -1, s2 = 1 give 2 - (-5) = 7.
        p.bottom = fact.second * signs.s1;
        p.top = fact.first + p.bottom * signs.s2;
        break;
    case Operation::Divide:
        p.bottom = fact.second * signs.s1;
        // Built from the quotient, so it divides exactly: 7 and 8 with s1 = -1, s2 = 1 give -56 /
        // -8.
        p.top = fact.first * p.bottom * signs.s2;
        break;
    }
    return p;
}
