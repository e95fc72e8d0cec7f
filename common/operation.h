// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four kinds of problem the board drills, in the order of the Math menu.
enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide
};

inline constexpr Operation allOperations[]
    = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide};
