// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/problem.h"
#include "common/random.h"

// Every draw below is a separate statement: the order in which they are made
// is part of the behaviour (scripted tests replay it), and C++ leaves the
// order of evaluation inside one expression open.

Problem freshProblem(Operation operation, RandomSource &random)
{
    random.mixClock();
    Problem p;
    switch (operation) {
    case Operation::Add:
    case Operation::Multiply:
        p.top = random.drawInt(10);
        p.bottom = random.drawInt(10);
        break;
    case Operation::Subtract: {
        const int b = random.drawInt(10);
        p.top = random.drawInt(10) + b;
        p.bottom = b;
        break;
    }
    case Operation::Divide: {
        const int d = random.drawInt(10) + 1;
        p.top = random.drawInt(10) * d;
        p.bottom = d;
        break;
    }
    }
    return p;
}

SignFactors signFactors(bool negatives, RandomSource &random)
{
    random.mixClock();
    const int d1 = random.drawInt(2);
    const int d2 = random.drawInt(2);
    if (!negatives)
        return {};
    return {d1 == 1 ? -1 : 1, d2 == 1 ? -1 : 1};
}

Problem nextProblem(Operation operation, SignFactors signs, RandomSource &random)
{
    random.mixClock();
    Problem p;
    p.top = random.drawInt(10) * signs.s1;
    p.bottom = random.drawInt(10) * signs.s2;
    if (operation == Operation::Divide) {
        p.bottom = (random.drawInt(9) + 1) * signs.s1;
        p.top = random.drawInt(10) * p.bottom * signs.s2;
    } else if (operation == Operation::Subtract) {
        p.bottom = random.drawInt(10) * signs.s1;
        p.top = random.drawInt(10) + p.bottom * signs.s2;
    }
    return p;
}
