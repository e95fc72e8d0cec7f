// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>

// A step that cannot go on throws this; the handler that started the step
// catches it in its single trap and puts the display back into a safe state.
class StepFailure : public std::runtime_error {
public:
    explicit StepFailure(const std::string &what) : std::runtime_error(what) { }
};
