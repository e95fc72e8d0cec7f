// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "board/problem.h"

#include <QString>
#include <optional>

// What the pupil should have answered, in the board's 16-bit arithmetic
// (real division rounded for Divide, 0 with no operation chosen). Throws
// StepFailure when the result does not fit or the divisor is 0.
int expectedResult(std::optional<Operation> operation, int top, int bottom);

// 'Correct= 3, Retries= 1'
QString scoreText(long long correct, long long retries);
