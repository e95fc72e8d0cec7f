// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choices a school's administrator fixes for every pupil. The
// system-wide settings file (/etc/xdg/chalkpad.conf, or chalkpad.conf in the
// first folder of XDG_CONFIG_DIRS) holds the values in the same groups and
// keys as a pupil's own ([Startup] mnuMultiply=True, [View] Zoom=150) and
// names the choices it locks in [Locked]:
//
//     [Locked]
//     Operation=True
//     Sounds=True
//
// A locked choice is greyed in the board's menus and takes the
// administrator's value whatever the pupil's file says. Values that are not
// locked are presets: a pupil's store without the key falls back to them.
#include "settings/options.h"
#include "settings/practicesettings.h"

#include <QLatin1StringView>
#include <array>
#include <cstddef>

class QSettings;

enum class LockedChoice {
    Negatives, // Options > Negative Numbers
    Operation, // the four operations together
    Pictures, // the picture reward
    Pieces, // the grid sizes together
    Sounds,
    ShowScore,
    Zoom, // View > Bigger, Smaller, Normal Size
    Practice, // the [Practice] group: what is drilled, the range, the tables
    ReadAloud, // View > Read Aloud
    HighContrast, // View > High Contrast
};
inline constexpr std::size_t lockedChoiceCount = 10;

// The key of the choice in [Locked].
QLatin1StringView lockedChoiceKey(LockedChoice choice);

struct OptionLocks {
    std::array<bool, lockedChoiceCount> locked {};
    // The administrator's values, mended as a pupil's are.
    Options values;
    PracticeSettings practice;

    bool isLocked(LockedChoice choice) const { return locked[std::size_t(choice)]; }
    bool any() const;
};

// The locks of a system-wide settings file; "True" in any case locks.
OptionLocks readOptionLocks(QSettings &system);
// The locks of this computer's system-wide settings.
OptionLocks administratorLocks();

// The pupil's options with every locked choice taken from the administrator.
Options applyLocks(Options options, const OptionLocks &locks);
PracticeSettings applyLocks(const PracticeSettings &practice, const OptionLocks &locks);
