// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/learn.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

bool matches(const TeachingStep &step, const Fact &fact)
{
    switch (step.kind) {
    case TeachingStepKind::Table:
        return fact.first == step.n || fact.second == step.n;
    case TeachingStepKind::Double:
        return fact.first == fact.second;
    case TeachingStepKind::MakesSum:
        return fact.first + fact.second == step.n;
    case TeachingStepKind::Rest:
        return true;
    }
    return false;
}

// Within a step: the number that is not the step's own, so 2 x 3 and 3 x 2
// come together and small ones first.
int otherNumber(const TeachingStep &step, const Fact &fact)
{
    switch (step.kind) {
    case TeachingStepKind::Table:
        return fact.first == step.n ? fact.second : fact.first;
    case TeachingStepKind::Double:
        return fact.first;
    case TeachingStepKind::MakesSum:
        return std::min(fact.first, fact.second);
    case TeachingStepKind::Rest:
        return fact.first + fact.second;
    }
    return 0;
}

const FactProgress *progressOf(const std::map<Fact, FactProgress> &progress, const Fact &fact)
{
    const auto found = progress.find(fact);
    return found == progress.end() ? nullptr : &found->second;
}

bool isKnown(const std::map<Fact, FactProgress> &progress, const Fact &fact)
{
    const FactProgress *p = progressOf(progress, fact);
    return p && p->known;
}

bool neverAsked(const std::map<Fact, FactProgress> &progress, const Fact &fact)
{
    const FactProgress *p = progressOf(progress, fact);
    return !p || p->showings == 0;
}

} // namespace

int teachingRank(const Fact &fact)
{
    // Subtraction and division follow the fact they undo: first + second
    // is the addition, first x second the multiplication.
    Fact undone = fact;
    if (fact.operation == Operation::Subtract)
        undone.operation = Operation::Add;
    else if (fact.operation == Operation::Divide)
        undone.operation = Operation::Multiply;
    for (std::size_t i = 0; i < teachingOrder.size(); ++i) {
        const TeachingStep &step = teachingOrder[i];
        if (step.operation == undone.operation && matches(step, undone))
            return int(i) * 10000 + otherNumber(step, undone) * 100 + undone.first;
    }
    return std::numeric_limits<int>::max();
}

std::vector<Fact> LearnRules::learning(Operation operation) const
{
    const auto found = m_learning.find(operation);
    return found == m_learning.end() ? std::vector<Fact> {} : found->second;
}

std::optional<LearnRules::FactTurn> LearnRules::turn(const Fact &fact) const
{
    const auto found = m_turns.find(fact);
    if (found == m_turns.end())
        return std::nullopt;
    return found->second;
}

void LearnRules::fillSet(const std::vector<Fact> &facts, const std::map<Fact, FactProgress> &progress)
{
    std::vector<Fact> &set = m_learning[facts.front().operation];
    const auto chosen = [&facts](const Fact &f) { return std::binary_search(facts.begin(), facts.end(), f); };
    // A fact known since (answered elsewhere) or no longer chosen leaves.
    std::erase_if(set, [&](const Fact &f) {
        const bool leaves = !chosen(f) || isKnown(progress, f);
        if (leaves)
            m_turns.erase(f);
        return leaves;
    });
    while (int(set.size()) > m_newFacts) {
        m_turns.erase(set.back());
        set.pop_back();
    }
    while (int(set.size()) < m_newFacts) {
        // The waiting fact first in the teaching order: met, not known.
        std::optional<Fact> next;
        int nextRank = 0;
        for (const Fact &f : facts) {
            const FactProgress *p = progressOf(progress, f);
            if (!p || p->showings == 0 || p->known || std::find(set.begin(), set.end(), f) != set.end())
                continue;
            const int rank = teachingRank(f);
            if (!next || rank < nextRank) {
                next = f;
                nextRank = rank;
            }
        }
        if (!next)
            break;
        set.push_back(*next);
        m_turns[*next] = FactTurn {0, m_step, false};
    }
}

LearnRules::Choice LearnRules::choose(const std::vector<Fact> &facts, const std::map<Fact, FactProgress> &progress)
{
    fillSet(facts, progress);
    const std::vector<Fact> &set = m_learning[facts.front().operation];
    const std::optional<Fact> last = m_recent.empty() ? std::nullopt : std::optional<Fact>(m_recent.back().fact);
    const auto other = [&](const Fact &f) { return facts.size() == 1 || !last || f != *last; };
    const auto chosen = [&facts](const Fact &f) { return std::binary_search(facts.begin(), facts.end(), f); };

    int known = 0;
    for (const Fact &f : facts)
        known += isKnown(progress, f);
    const int unknownRecent
        = int(std::count_if(m_recent.begin(), m_recent.end(), [](const Shown &s) { return s.unknown; }));
    const bool shareHolds = known >= knownForShare;
    // Room for one more problem the child may not know in this run.
    const bool room = !shareHolds || unknownRecent < unknownPerRun;

    // The fact whose turn is due first, of those that pass.
    const auto dueFirst = [&](auto &&passes) {
        std::optional<Fact> best;
        long long bestDue = 0;
        for (const auto &[fact, turn] : m_turns) {
            if (fact.operation != facts.front().operation || turn.due > m_step || !other(fact) || !chosen(fact)
                || !passes(fact, turn))
                continue;
            if (!best || turn.due < bestDue || (turn.due == bestDue && teachingRank(fact) < teachingRank(*best))) {
                best = fact;
                bestDue = turn.due;
            }
        }
        return best;
    };
    // The known fact shown longest ago: first those not yet asked in this
    // session, by when the record last saw them, then by problem.
    const auto oldestKnown = [&](bool evenTheLast) {
        std::optional<Fact> best;
        std::pair<long long, qint64> bestKey;
        for (const Fact &f : facts) {
            if (!isKnown(progress, f) || (!evenTheLast && !other(f)))
                continue;
            const auto step = m_lastStep.find(f);
            const std::pair<long long, qint64> key
                = step != m_lastStep.end()
                      ? std::pair<long long, qint64>(step->second, 0)
                      : std::pair<long long, qint64>(-1, progressOf(progress, f)->lastShown.toMSecsSinceEpoch());
            if (!best || key < bestKey) {
                best = f;
                bestKey = key;
            }
        }
        return best;
    };
    const auto firstInOrder = [&](auto &&passes) {
        std::optional<Fact> best;
        int bestRank = 0;
        for (const Fact &f : facts) {
            if (!other(f) || !passes(f))
                continue;
            const int rank = teachingRank(f);
            if (!best || rank < bestRank) {
                best = f;
                bestRank = rank;
            }
        }
        return best;
    };

    Choice choice;
    std::optional<Fact> pick;
    // A missed fact while the child still remembers getting it wrong; one
    // still known costs the share nothing.
    if ((pick = dueFirst([&](const Fact &f, const FactTurn &t) { return t.missed && (room || isKnown(progress, f)); })))
        choice.kind = isKnown(progress, *pick) ? Kind::Known : Kind::Missed;
    else if (room) {
        // A fact being learnt and a first look, both wanted, take turns:
        // the first pass goes on while the set is practised.
        const std::optional<Fact> due = dueFirst([&](const Fact &f, const FactTurn &t) {
            return !t.missed && std::find(set.begin(), set.end(), f) != set.end();
        });
        const std::optional<Fact> look = int(set.size()) < m_newFacts || std::popcount(m_firstLooks) >= 2
                                             ? firstInOrder([&](const Fact &f) { return neverAsked(progress, f); })
                                             : std::nullopt;
        if (due && (!look || m_lastTurnFirstLook)) {
            pick = due;
            choice.kind = Kind::Learning;
        } else if (look) {
            pick = look;
            choice.kind = Kind::FirstLook;
        }
    }
    if (!pick) {
        if ((pick = oldestKnown(false)))
            choice.kind = Kind::Known;
        else if (!room && (pick = oldestKnown(true)))
            choice.kind = Kind::Known; // the share wins over never twice in a row
        else {
            // Nothing known to ask between: the facts being learnt, the soonest
            // due first, then one met before, then one never met.
            long long due = 0;
            for (const Fact &f : set) {
                const auto t = m_turns.find(f);
                const long long d = t == m_turns.end() ? 0 : t->second.due;
                if (other(f) && (!pick || d < due)) {
                    pick = f;
                    due = d;
                }
            }
            if (pick)
                choice.kind = Kind::Learning;
            else if ((pick
                      = firstInOrder([&](const Fact &f) { return !isKnown(progress, f) && !neverAsked(progress, f); })))
                choice.kind = Kind::Waiting;
            else if ((pick = firstInOrder([&](const Fact &f) { return neverAsked(progress, f); })))
                choice.kind = Kind::FirstLook;
            else
                pick = last && facts.size() > 1 ? firstInOrder([](const Fact &) { return true; }) : facts.front();
        }
    }
    choice.fact = *pick;
    if (choice.kind == Kind::Learning || choice.kind == Kind::FirstLook)
        m_lastTurnFirstLook = choice.kind == Kind::FirstLook;

    m_recent.push_back(Shown {choice.fact, !isKnown(progress, choice.fact), neverAsked(progress, choice.fact)});
    while (int(m_recent.size()) > shareRun - 1)
        m_recent.pop_front();
    m_lastStep[choice.fact] = m_step;
    ++m_step;
    return choice;
}

void LearnRules::firstTry(const Fact &fact, bool right, const FactProgress &before, const FactProgress &after)
{
    const auto shownAt = m_lastStep.find(fact);
    const long long shown = shownAt == m_lastStep.end() ? m_step - 1 : shownAt->second;
    if (before.showings == 0) {
        m_firstLooks = ((m_firstLooks << 1) | (after.known ? 1U : 0U)) & 15U;
        // Right within the quick time at first sight: the child knew it.
        if (after.known && !m_recent.empty() && m_recent.back().fact == fact)
            m_recent.back().unknown = false;
    }
    std::vector<Fact> &set = m_learning[fact.operation];
    const auto inSet = std::find(set.begin(), set.end(), fact);
    if (after.known) {
        if (inSet != set.end())
            set.erase(inSet);
        if (right)
            m_turns.erase(fact);
        else
            m_turns[fact] = FactTurn {0, shown + missedReturn, true};
        return;
    }
    if (inSet == set.end()) {
        if (int(set.size()) >= m_newFacts) {
            // Its turn comes when a place in the set is free.
            m_turns.erase(fact);
            return;
        }
        set.push_back(fact);
        m_turns[fact] = FactTurn {};
    }
    FactTurn &turn = m_turns[fact];
    if (!right) {
        turn = FactTurn {0, shown + missedReturn, true};
    } else {
        turn.due = shown + gaps[std::size_t(turn.level)] + 1;
        turn.level = std::min(turn.level + 1, int(gaps.size()) - 1);
        turn.missed = false;
    }
}
