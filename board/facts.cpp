// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/facts.h"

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
                    break;
                }
            }
        }
    }
    return facts;
}

Problem plainProblem(const Fact &fact)
{
    return signedProblem(fact, SignFactors {});
}

Problem signedProblem(const Fact &fact, SignFactors signs)
{
    Problem p;
    switch (fact.operation) {
    case Operation::Add:
    case Operation::Multiply:
        p.top = fact.first * signs.s1;
        p.bottom = fact.second * signs.s2;
        break;
    case Operation::Subtract:
        p.bottom = fact.second * signs.s1;
        p.top = fact.first + p.bottom * signs.s2;
        break;
    case Operation::Divide:
        p.bottom = fact.second * signs.s1;
        p.top = fact.first * p.bottom * signs.s2;
        break;
    }
    return p;
}
