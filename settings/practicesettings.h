// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a child practises: which problems come (at random, or the facts the
// child is learning among the ones known), up to which number, which tables
// of each operation, how quick an answer must be, and a daily goal.
// Stored apart from the sixteen check marks, in the group "Practice" of the
// same options file, so an administrator can preset it by hand.
#include "common/operation.h"

#include <QLatin1StringView>
#include <QString>
#include <array>
#include <bitset>
#include <cstddef>
#include <optional>

class QSettings;

enum class PracticeChoice {
    Random, // the board's own draws
    // A few new facts at a time among known ones; stored "Learn", and the
    // older "Needs" (a ladder this replaced) is read as it.
    Learn,
};

// The tables 0 .. 12, one bit each.
inline constexpr int largestTable = 12;
using TableSet = std::bitset<largestTable + 1>;
inline constexpr TableSet allTables {(1ULL << (largestTable + 1)) - 1};

// The largest number of a problem: 0-9 as the board always had, 0-10, 0-12.
inline constexpr std::array<int, 3> practiceRanges {9, 10, 12};

// How many facts are learnt at once.
inline constexpr int fewestNewFacts = 1;
inline constexpr int mostNewFacts = 8;
// The time within which a right answer counts as quick, before the child's
// typing time is added: 1.5 to 30 s in half seconds, or 0 for no timing.
inline constexpr int shortestQuickMillis = 1500;
inline constexpr int longestQuickMillis = 30000;
inline constexpr int quickMillisStep = 500;
// The daily goal in minutes: 0 for none, or 1 to 30 (ten is what short,
// frequent practice asks for; a minute or two suits a first try).
inline constexpr int shortestSessionMinutes = 1;
inline constexpr int longestSessionMinutes = 30;

struct PracticeSettings {
    PracticeChoice choice = PracticeChoice::Random;
    int range = 9;
    std::array<TableSet, std::size(allOperations)> tables {allTables, allTables, allTables, allTables};
    int newFacts = 3;
    int quickMillis = 3000; // 0: no timing
    int sessionMinutes = 10; // 0: no daily goal

    TableSet tablesFor(Operation operation) const { return tables[std::size_t(operation)]; }
    void setTables(Operation operation, TableSet set) { tables[std::size_t(operation)] = set; }

    // At random, 0-9, every table: the board's draws exactly as they were
    // before there was anything to choose. The timing, the new facts and the
    // goal change nothing in what is drawn.
    bool isBoardsOwn() const
    {
        const PracticeSettings own;
        return choice == own.choice && range == own.range && tables == own.tables;
    }

    friend bool operator==(const PracticeSettings &, const PracticeSettings &) = default;
};

inline constexpr QLatin1StringView practiceGroup("Practice");
inline constexpr QLatin1StringView practiceChoiceKey("Choice");
inline constexpr QLatin1StringView practiceRangeKey("Range");
inline constexpr QLatin1StringView practiceNewFactsKey("NewFacts");
inline constexpr QLatin1StringView practiceQuickSecondsKey("QuickSeconds");
inline constexpr QLatin1StringView practiceSessionMinutesKey("SessionMinutes");
// Per operation, in the order of allOperations.
inline constexpr std::array<QLatin1StringView, 4> practiceTableKeys {
    QLatin1StringView("AddTables"), QLatin1StringView("SubtractTables"), QLatin1StringView("MultiplyTables"),
    QLatin1StringView("DivideTables")};

// The tables as stored: "All", or the numbers in order with commas ("2,5,10").
QString tablesText(TableSet tables);
// "All" (any case) or a comma-separated list of 0 .. 12; none for anything else,
// an empty list included.
std::optional<TableSet> parseTables(const QString &text);

// The tables of an operation that give at least one problem within the range:
// a divisor is never 0.
TableSet tablesWithinRange(Operation operation, TableSet tables, int range);

// The settings from the store's "Practice" group. A missing key gives what
// the board did before; a value that cannot be used does the same, with a
// warning (chalkpad.settings) that names the key and the value. So do tables
// that give no problem within the range.
// quiet: no warnings (for a look ahead of the read that counts).
PracticeSettings readPracticeSettings(QSettings &store, bool quiet = false);

// Writes the settings into the "Practice" group and nothing else. A key is
// written only when its value is not the default or the key is already there
// with another meaning: a store where nothing was chosen, or the same was
// chosen again, stays as it was, byte for byte (the administrator's own
// spelling included). Returns whether the store took it.
bool writePracticeSettings(QSettings &store, const PracticeSettings &settings);
