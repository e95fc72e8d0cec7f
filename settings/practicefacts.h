// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts the practice settings choose: what the board draws from and
// what the report counts a child's known facts among.
#include "common/fact.h"
#include "settings/practicesettings.h"

#include <vector>

// Table n: n is one of the two numbers (Add, Multiply), the number taken
// away (Subtract) or the divisor (Divide).
bool inTable(const Fact &fact, int table);

// Every fact of the operation with its numbers within 0 .. range that
// belongs to one of the tables, in a fixed order. Tables that give none
// within the range count as every table.
std::vector<Fact> practiceFacts(Operation operation, int range, TableSet tables);
