// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/optionlocks.h"
#include "settings/storedoptions.h"

#include <QSettings>
#include <QVariant>

namespace {
// Collects the administrator's fixed choices from the system-wide settings and lays them over a
// pupil's. readOptionLocks gathers values and lock flags into one OptionLocks, administratorLocks
// feeds it the system store, and the applyLocks overloads replace only what is locked, so
// everything else passes through unchanged. A choice's enum number is also its index in the flag
// array.
const QLatin1StringView lockedGroup("Locked");
} // namespace

QLatin1StringView lockedChoiceKey(LockedChoice choice)
{
    switch (choice) {
    case LockedChoice::Negatives:
        return QLatin1StringView("Negatives");
    case LockedChoice::Operation:
        return QLatin1StringView("Operation");
    case LockedChoice::Pictures:
        return QLatin1StringView("Pictures");
    case LockedChoice::Pieces:
        return QLatin1StringView("Pieces");
    case LockedChoice::Sounds:
        return QLatin1StringView("Sounds");
    case LockedChoice::ShowScore:
        return QLatin1StringView("ShowScore");
    case LockedChoice::Zoom:
        return QLatin1StringView("Zoom");
    case LockedChoice::Practice:
        return QLatin1StringView("Practice");
    case LockedChoice::ReadAloud:
        return QLatin1StringView("ReadAloud");
    case LockedChoice::HighContrast:
        return QLatin1StringView("HighContrast");
    }
    return QLatin1StringView();
}

bool OptionLocks::any() const
{
    return std::find(locked.begin(), locked.end(), true) != locked.end();
}

OptionLocks readOptionLocks(QSettings &system)
{
    OptionLocks locks;
    // The repair comes before the conversion: it restores the defaults of a group with nothing
    // checked, so a locked operation or grid size has a value to impose. The conversion does not
    // fill the zoom or the view switches, hence the separate reads below.
    locks.values = optionsFromStored(repairStoredOptions(readStoredOptions(system)));
    locks.values.zoom = readStoredZoom(system);
    locks.values.readAloud = readStoredViewSwitch(system, storedReadAloudKey);
    locks.values.highContrast = readStoredViewSwitch(system, storedHighContrastKey);
    locks.practice = readPracticeSettings(system, true);
    // Opened only after the reads above, which use paths from the root of the store; inside this
    // group they would look under Locked instead.
    system.beginGroup(lockedGroup);
    for (std::size_t i = 0; i < lockedChoiceCount; ++i) {
        // The cast relies on the enumerators running from 0 without gaps, up to lockedChoiceCount
        // - 1.
        const QVariant value = system.value(lockedChoiceKey(LockedChoice(i)));
        // A missing key is not a QString and a value with commas comes back as a list, so both
        // leave the choice unlocked, as does other text such as "1" or "yes".
        locks.locked[i] = value.typeId() == QMetaType::QString
                          && value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    system.endGroup();
    return locks;
}

OptionLocks administratorLocks()
{
    // The system scope alone: a pupil's own file cannot lock or unlock.
    const std::unique_ptr<QSettings> system = openSystemStore();
    // A store refused by its checks comes back null; the default OptionLocks then locks nothing.
    return system ? readOptionLocks(*system) : OptionLocks {};
}

Options applyLocks(Options options, const OptionLocks &locks)
{
    const Options &fixed = locks.values;
    if (locks.isLocked(LockedChoice::Negatives))
        options.negatives = fixed.negatives;
    if (locks.isLocked(LockedChoice::Operation))
        options.operation = fixed.operation;
    if (locks.isLocked(LockedChoice::Pictures))
        options.bitmap = fixed.bitmap;
    // Both members move together. With 4 and 6 checked by the administrator, gridSize is 4 and
    // extraGridSizes holds 6; copying gridSize alone would leave the pupil's own extra sizes
    // checked beside it.
    if (locks.isLocked(LockedChoice::Pieces)) {
        options.gridSize = fixed.gridSize;
        options.extraGridSizes = fixed.extraGridSizes;
    }
    if (locks.isLocked(LockedChoice::Sounds))
        options.sounds = fixed.sounds;
    if (locks.isLocked(LockedChoice::ShowScore))
        options.showScore = fixed.showScore;
    if (locks.isLocked(LockedChoice::Zoom))
        options.zoom = fixed.zoom;
    if (locks.isLocked(LockedChoice::ReadAloud))
        options.readAloud = fixed.readAloud;
    if (locks.isLocked(LockedChoice::HighContrast))
        options.highContrast = fixed.highContrast;
    return options;
}

PracticeSettings applyLocks(const PracticeSettings &practice, const OptionLocks &locks)
{
    return locks.isLocked(LockedChoice::Practice) ? locks.practice : practice;
}
