// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/practicefacts.h"

// Lists the facts a practice choice covers by walking the pairs of numbers within the range and
// keeping those that inTable places in a chosen table.
bool inTable(const Fact &fact, int table)
{
    switch (fact.operation) {
    case Operation::Add:
    case Operation::Multiply:
        return fact.first == table || fact.second == table;
    case Operation::Subtract:
    case Operation::Divide:
        return fact.second == table;
    }
    return false;
}

std::vector<Fact> practiceFacts(Operation operation, int range, TableSet tables)
{
    tables = tablesWithinRange(operation, tables, range);
    // Divide with table 0 alone is empty by now, so it falls back to all tables.
    if (tables.none())
        tables = allTables;
    const int lowestSecond = operation == Operation::Divide ? 1 : 0;
    std::vector<Fact> facts;
    for (int first = 0; first <= range; ++first) {
        for (int second = lowestSecond; second <= range; ++second) {
            const Fact fact {operation, first, second};
            for (int n = 0; n <= largestTable; ++n) {
                if (tables.test(std::size_t(n)) && inTable(fact, n)) {
                    facts.push_back(fact);
                    // Stops at the first match, so 2 x 5 is listed once when tables 2 and 5 are
                    // both chosen.
                    break;
                }
            }
        }
    }
    return facts;
}
