// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Learn choice: which fact comes next, from what the child knows.
//
// - A fact never answered is first asked once, cold (its first look). Right
//   within the quick time, it is known from then on (advanceProgress says
//   so) and comes back only as known facts do; otherwise it waits its turn.
// - At most newFacts facts are being learnt at once. They come back at
//   growing gaps (1, 2, 4, then 8 problems between), a missed one as the
//   second problem after it; once known a fact leaves the set and the next
//   one comes in, in the teaching order below.
// - While enough facts are known (knownForShare), at most unknownPerRun of
//   any shareRun problems in a row are of facts the child did not know: this
//   wins over every rule above, so a missed or due fact may wait for it. A
//   first look counts as known when it is answered right within the quick
//   time (the child knew it), so a child who knows everything meets every
//   fact once in the first pass. Before that many facts are known the share
//   cannot hold; then the facts being learnt take turns (never more than
//   newFacts of them), with the known ones between them. A first look comes
//   only while the set has room or two of the last four first looks were
//   known: a child who knows nothing meets at most newFacts facts at a time
//   (two, with one, so that no fact comes twice in a row; fewer while the
//   missed ones keep coming back).
// - Known facts are reviewed oldest shown first, so every one comes back.
// - Never the same fact twice in a row while there is another to ask,
//   unless the share leaves nothing else.
//
// The rules count in problems, not in hours, and take no random draws.
#include "common/fact.h"
#include "common/factprogress.h"

#include <QtGlobal>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// The order new facts come in: the first step a fact matches places it. A
// subtraction or a division comes with the addition or multiplication it
// undoes (7 - 3 with 3 + 4, 56 / 8 with 8 x 7). Within a step the facts go
// by the other number, a fact and its turned-round twin together.
enum class TeachingStepKind {
    Table, // one of the numbers is n
    Double, // the two numbers are the same
    MakesSum, // the two numbers make n
    Rest, // everything else
};
struct TeachingStep {
    Operation operation;
    TeachingStepKind kind;
    int n;
};
// clang-format off
inline constexpr std::array<TeachingStep, 19> teachingOrder {{
    {Operation::Multiply, TeachingStepKind::Table, 0},
    {Operation::Multiply, TeachingStepKind::Table, 1},
    {Operation::Multiply, TeachingStepKind::Table, 10},
    {Operation::Multiply, TeachingStepKind::Table, 2},
    {Operation::Multiply, TeachingStepKind::Table, 5},
    {Operation::Multiply, TeachingStepKind::Table, 9},
    {Operation::Multiply, TeachingStepKind::Table, 3},
    {Operation::Multiply, TeachingStepKind::Table, 4},
    {Operation::Multiply, TeachingStepKind::Table, 6},
    {Operation::Multiply, TeachingStepKind::Table, 7},
    {Operation::Multiply, TeachingStepKind::Table, 8},
    {Operation::Multiply, TeachingStepKind::Table, 11},
    {Operation::Multiply, TeachingStepKind::Table, 12},
    {Operation::Add, TeachingStepKind::Table, 0},
    {Operation::Add, TeachingStepKind::Table, 1},
    {Operation::Add, TeachingStepKind::Double, 0},
    {Operation::Add, TeachingStepKind::Table, 10},
    {Operation::Add, TeachingStepKind::MakesSum, 10},
    {Operation::Add, TeachingStepKind::Rest, 0},
}};
// clang-format on

// Where a fact stands in the teaching order: the lower, the sooner.
int teachingRank(const Fact &fact);

class LearnRules {
public:
    static constexpr int shareRun = 20;
    static constexpr int unknownPerRun = 4; // 80 % known
    // Known facts needed before the share holds: enough to fill a run
    // without one of them twice in a row.
    static constexpr int knownForShare = 4;
    // Problems between two showings of a fact being learnt, one more after
    // each right answer; a wrong one starts over.
    static constexpr std::array<int, 4> gaps {1, 2, 4, 8};
    // A missed fact comes again as the second problem after it.
    static constexpr int missedReturn = 2;

    // What a fact being learnt (or just missed) has in this session.
    struct FactTurn {
        int level = 0; // index into gaps
        long long due = 0; // the problem from which it is wanted again
        bool missed = false;
    };
    // Why a fact was chosen, for the log and the tests.
    enum class Kind {
        FirstLook,
        Missed,
        Learning,
        Known,
        Waiting
    };
    struct Choice {
        Fact fact;
        Kind kind = Kind::Known;
    };

    void setNewFacts(int newFacts) { m_newFacts = newFacts; }
    int newFacts() const { return m_newFacts; }

    // The next fact from facts (one operation's chosen facts, never empty),
    // counted as the next problem shown.
    Choice choose(const std::vector<Fact> &facts, const std::map<Fact, FactProgress> &progress);
    // The first try of the fact last chosen: right or not (whatever it took)
    // and its progress before and after.
    void firstTry(const Fact &fact, bool right, const FactProgress &before, const FactProgress &after);

    // Problems chosen so far.
    long long step() const { return m_step; }
    // The facts being learnt for the operation, in the order they came in.
    std::vector<Fact> learning(Operation operation) const;
    std::optional<FactTurn> turn(const Fact &fact) const;

private:
    struct Shown {
        Fact fact;
        bool unknown; // the child did not know it when it was asked
        bool firstLook;
    };
    void fillSet(const std::vector<Fact> &facts, const std::map<Fact, FactProgress> &progress);

    int m_newFacts = 3;
    long long m_step = 0;
    std::map<Operation, std::vector<Fact>> m_learning;
    std::map<Fact, FactTurn> m_turns;
    std::map<Fact, long long> m_lastStep; // the problem each fact was last asked as, this session
    std::deque<Shown> m_recent; // the last shareRun - 1 problems
    // The last four first looks, newest in bit 0, set when the child knew
    // the fact. A new child starts with one known: the first pass runs on
    // while at least two of four are known.
    unsigned m_firstLooks = 1;
    bool m_lastTurnFirstLook = false; // of the last fact being learnt or first look
};
