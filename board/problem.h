// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/operation.h"

class RandomSource;

struct Problem {
    int top = 0;
    int bottom = 0;
};

struct SignFactors {
    int s1 = 1;
    int s2 = 1;
};

// The problem shown when an operation is chosen: never negative.
Problem freshProblem(Operation operation, RandomSource &random);

// Two draws on every call; they only turn into -1 while negatives are on.
SignFactors signFactors(bool negatives, RandomSource &random);

// The problem that follows a correct answer, with the given signs.
Problem nextProblem(Operation operation, SignFactors signs, RandomSource &random);

// Where a drill's problems come from when they are not the board's own
// draws above (the practice the parents chose).
class ProblemSource {
public:
    virtual ~ProblemSource() = default;
    virtual Problem freshProblem(Operation operation) = 0;
    virtual Problem nextProblem(Operation operation, SignFactors signs) = 0;
};
