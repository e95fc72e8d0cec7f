// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts a child learns (3 + 4, 12 - 5, 7 x 8, 56 / 8), the tables they
// belong to, and the problems they are shown as.
#include "board/problem.h"
#include "common/fact.h"
#include "common/operation.h"
#include "settings/practicefacts.h"
#include "settings/practicesettings.h"

#include <compare>
#include <optional>
#include <vector>

// inTable and practiceFacts are in settings/practicefacts.h, where the
// report finds them too.

// The problem a fact is shown as, without signs.
Problem plainProblem(const Fact &fact);
// With signs, by the board's rule for the problem after a correct answer:
// Add and Multiply sign each number; Divide signs the divisor with s1 and
// the quotient with s2; Subtract signs the number taken away with s1 and
// adds it to the difference with s2.
Problem signedProblem(const Fact &fact, SignFactors signs);
