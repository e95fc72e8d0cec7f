// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's options as they are remembered between runs: sixteen check
// marks stored as the texts "True" and "False" in the per-user store of the
// application "chalkpad", group "Startup".
#include "settings/options.h"

#include <QLatin1StringView>
#include <QSettings>
#include <QAnyStringView>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// One stored check mark: its key, its default, and the option it stands for:
// one of the on/off options, one operation, or one grid size.
struct StoredOptionSpec {
    QLatin1StringView key; // name in the store
    bool defaultValue; // what a store without the key stands for
    bool Options::*flag = nullptr;
    std::optional<Operation> operation = std::nullopt;
    int gridSize = 0;
};

// Every stored option, in the order they are written. The only place the
// keys are spelled out.
inline constexpr std::array<StoredOptionSpec, 16> storedOptionTable {{
    {QLatin1StringView("mnuNegNums"), false, &Options::negatives},
    {QLatin1StringView("mnuAdd"), true, nullptr, Operation::Add},
    {QLatin1StringView("mnuSubtract"), false, nullptr, Operation::Subtract},
    {QLatin1StringView("mnuMultiply"), false, nullptr, Operation::Multiply},
    {QLatin1StringView("mnuDivide"), false, nullptr, Operation::Divide},
    {QLatin1StringView("mnuBitmap"), true, &Options::bitmap},
    {QLatin1StringView("mnuSounds"), true, &Options::sounds},
    {QLatin1StringView("mnuShowScore"), true, &Options::showScore},
    {QLatin1StringView("mnu3by3"), false, nullptr, std::nullopt, 3},
    {QLatin1StringView("mnu4by4"), false, nullptr, std::nullopt, 4},
    {QLatin1StringView("mnu5by5"), true, nullptr, std::nullopt, 5},
    {QLatin1StringView("mnu6by6"), false, nullptr, std::nullopt, 6},
    {QLatin1StringView("mnu7by7"), false, nullptr, std::nullopt, 7},
    {QLatin1StringView("mnu8by8"), false, nullptr, std::nullopt, 8},
    {QLatin1StringView("mnu9by9"), false, nullptr, std::nullopt, 9},
    {QLatin1StringView("mnu10by10"), false, nullptr, std::nullopt, 10},
}};

inline constexpr std::size_t storedOptionCount = storedOptionTable.size();

namespace storedoptions_detail {
constexpr bool isBitmap(const StoredOptionSpec &option)
{
    return std::string_view(option.key.data(), std::size_t(option.key.size())) == "mnuBitmap";
}
constexpr std::array<StoredOptionSpec, storedOptionCount> loadOrder()
{
    std::array<StoredOptionSpec, storedOptionCount> order {};
    std::size_t n = 0;
    for (const StoredOptionSpec &option : storedOptionTable)
        if (!isBitmap(option))
            order[n++] = option;
    for (const StoredOptionSpec &option : storedOptionTable)
        if (isBitmap(option))
            order[n++] = option;
    return order;
}
} // namespace storedoptions_detail

// The order in which the board applies the options while it loads: the
// table's order, except that the picture reward comes last, because starting
// it needs the grid size.
inline constexpr std::array<StoredOptionSpec, storedOptionCount> storedOptionLoadOrder
    = storedoptions_detail::loadOrder();

// Index of key in storedOptionTable, or -1 when no option has that key.
int storedOptionIndex(QAnyStringView key);

// One value per row of storedOptionTable; a new one holds the defaults.
class StoredOptions {
public:
    StoredOptions();

    // By key; an unknown key is a programming error and throws std::out_of_range.
    bool get(QAnyStringView key) const;
    void set(QAnyStringView key, bool on);

    // By row of storedOptionTable.
    bool at(std::size_t index) const { return m_values.at(index); }
    void setAt(std::size_t index, bool on) { m_values.at(index) = on; }

    friend bool operator==(const StoredOptions &, const StoredOptions &) = default;

private:
    std::array<bool, storedOptionCount> m_values;
};

// The group that holds the options inside the store.
inline constexpr QLatin1StringView storedOptionsGroup("Startup");

// The largest options file read or written over. The options take a few
// hundred bytes; a megabyte leaves room for any comments a person adds.
inline constexpr qint64 kLargestStoreBytes = 1024 * 1024;

// The program's own store: the per-user registry on Windows,
// $XDG_CONFIG_HOME/chalkpad.conf (normally ~/.config/chalkpad.conf) on Linux.
// Null, with a warning (category chalkpad.settings), when something other
// than a regular file stands at that path (a FIFO, a device, a folder, a link
// to one of those or to nothing) or the file is larger than
// kLargestStoreBytes: the board then starts with the defaults and stores
// nothing, so the file stays as it was.
std::unique_ptr<QSettings> openProgramStore();

// The file behind openProgramStore(); empty where the store is no file.
QString programStorePath();

// The administrator's store, where a school presets and locks the options
// and names its server: chalkpad.conf in the first folder of
// $XDG_CONFIG_DIRS, else /etc/xdg/chalkpad.conf (the machine's registry on
// Windows). Null, with a warning, under the same rules as openProgramStore():
// a FIFO there would hold every program before its first window.
std::unique_ptr<QSettings> openSystemStore();
// The file behind openSystemStore(); empty where the store is no file.
QString systemStorePath();

// The options of each child after the first, who keeps the program's store:
// a store of their own with the same groups and keys,
// $XDG_CONFIG_HOME/chalkpad/child-ID.conf on Linux (ID: the child's number
// in the learning record, which a new name does not change). Null, with a
// warning, under the same rules as openProgramStore().
std::unique_ptr<QSettings> openChildStore(qint64 childId);
QString childStorePath(qint64 childId);

// Every option from the store's "Startup" group. Only "True" and "False",
// in any case, count; anything else, like a missing key, gives the default.
StoredOptions readStoredOptions(QSettings &store);

// The options with the holes a hand-edited store can leave filled: no
// operation checked gives Add, no grid size checked gives 5 x 5.
StoredOptions repairStoredOptions(StoredOptions options);

// The options a set of check marks stands for. Of several operations or
// grid sizes checked, the first in the table's order is the one in force;
// further grid sizes are kept as extraGridSizes. With none checked the
// operation is none and the grid size 0: repair the set first.
Options optionsFromStored(const StoredOptions &stored);

// The check marks that stand for options; optionsFromStored gives back
// the same options.
StoredOptions storedFromOptions(const Options &options);

// The group and key that remember the board's zoom, apart from the check
// marks, so a zoomed board leaves the sixteen keys as they were.
inline constexpr QLatin1StringView storedViewGroup("View");
inline constexpr QLatin1StringView storedZoomKey("Zoom");

// The zoom the store remembers, in percent; 100 when there is none or it
// is not one of the zoom steps.
int readStoredZoom(QSettings &store);

// The View group's two switches, "True" or "False" like the check marks;
// off when missing or anything else.
inline constexpr QLatin1StringView storedReadAloudKey("ReadAloud");
inline constexpr QLatin1StringView storedHighContrastKey("HighContrast");
bool readStoredViewSwitch(QSettings &store, QLatin1StringView key);

// The View group's values to write besides the check marks: each only when
// chosen, so a store keeps what it had of the others.
struct StoredView {
    std::optional<int> zoom;
    std::optional<bool> readAloud;
    std::optional<bool> highContrast;
};

// Writes all sixteen keys as "True"/"False", and the View values given, and syncs. Returns whether the
// store took them. Never blocks for long and never shows anything: a store
// that cannot be written just gives false, and the file that was there before
// is left as it was. Only a regular file is replaced (or a missing one made):
// a FIFO, a device or a link to anything else gives false and a warning.
bool writeStoredOptions(QSettings &store, const StoredOptions &options, const StoredView &view = {});
