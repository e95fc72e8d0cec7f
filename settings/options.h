// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/operation.h"

#include <algorithm>
#include <optional>
#include <vector>

// The options the pupil chooses in the board's menus. The session owns
// them and hands them out in this value; the menus show them and the store
// keeps them.
struct Options {
    bool negatives = false;
    // None only when built so: a store without an operation is mended to Add.
    std::optional<Operation> operation = Operation::Add;
    bool bitmap = true; // the picture reward
    bool sounds = true;
    bool showScore = true;
    int gridSize = 5; // pieces per side of the picture, 3 .. 10
    // View > Bigger / Smaller, in percent of the designed size: the board,
    // its completion dialog and About are shown this much bigger. Stored in
    // a group of its own, apart from the check marks.
    int zoom = 100;
    // View > Read Aloud: the problem, a wrong answer's message and the
    // finished picture's words spoken. View > High Contrast: the board in
    // white and black instead of its designed colours. Stored beside the
    // zoom.
    bool readAloud = false;
    bool highContrast = false;

    // Sizes a hand-edited store checked beside gridSize, which is the
    // smallest one checked. They keep their check marks, in the menu and in
    // the store, until a size is chosen from the menu.
    std::vector<int> extraGridSizes;

    // Whether the menu and the store check this size.
    bool gridSizeChecked(int size) const
    {
        return size == gridSize
               || std::find(extraGridSizes.begin(), extraGridSizes.end(), size) != extraGridSizes.end();
    }

    static constexpr int minGridSize = 3;
    static constexpr int maxGridSize = 10;

    friend bool operator==(const Options &, const Options &) = default;
};
