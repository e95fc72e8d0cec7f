// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Practice that adapts: each fact sits in a box of a ladder (a Leitner
// system) that its answers move it along, and the problems are drawn from
// the boxes that are due. The ladder counts in problems, not in hours: a
// child who practises twice a week and one who practises every day both see
// a missed fact again a few problems later.
#include "board/facts.h"
#include "board/problem.h"
#include "common/answer.h"
#include "settings/practicesettings.h"

#include <map>
#include <optional>
#include <vector>

class RandomSource;

struct FactState {
    int box = 0; // 0: never answered; 1 .. topBox
    long long due = 0; // the problem from which it is due again
    bool missed = false; // answered wrong the last time it was shown
};

class FactLadder {
public:
    static constexpr int topBox = 5;
    // A missed fact comes again as the third problem after it.
    static constexpr int missedReturn = 3;
    // Problems until a fact of the box is due again; longer for each box.
    static constexpr int intervals[topBox + 1] = {0, 3, 6, 12, 24, 48};
    // Answers slower than this do not move a fact up.
    static constexpr qint64 defaultQuickMillis = 3000;

    explicit FactLadder(qint64 quickMillis = defaultQuickMillis) : m_quickMillis(quickMillis) { }

    // One judged answer, from the record or just given. Wrong: box 1, due
    // again soon. Right but slow: the box stays. Right and quick: one box
    // up. A right answer to the problem just answered wrong (the same
    // problem stays on the board) moves nothing: the fact is still missed.
    // Every right answer brings the next problem, so it counts one step.
    void learn(const JudgedAnswer &answer) { learn(answer, std::nullopt); }
    // The same, for an answer to a problem known to come from this fact
    // (a subtraction with signs cannot always be traced back).
    void learn(const JudgedAnswer &answer, std::optional<Fact> fact);
    // The problem was replaced without an answer (another operation chosen).
    void problemReplaced() { m_retrying.reset(); }

    // How many problems came after a right answer so far.
    long long step() const { return m_step; }
    FactState state(const Fact &fact) const;

private:
    qint64 m_quickMillis;
    long long m_step = 0;
    std::map<Fact, FactState> m_states;
    std::optional<Fact> m_retrying; // answered wrong and still on the board
};

// Where the board's problems come from once the parents have chosen
// something: at random from the chosen tables and range, or the facts the
// child needs. With nothing chosen it hands every draw to the board's own
// rules, so the draws are those of the board before there was a choice.
class Practice final : public ProblemSource {
public:
    // How many known facts come between two new or missed ones, at least,
    // while there are known ones due.
    static constexpr int knownBetweenNew = 2;

    explicit Practice(RandomSource &random, PracticeSettings settings = {},
                      qint64 quickMillis = FactLadder::defaultQuickMillis);

    const PracticeSettings &settings() const { return m_settings; }
    // Other settings (read at start); what the ladder learnt stays.
    void setSettings(const PracticeSettings &settings);
    const FactLadder &ladder() const { return m_ladder; }
    // The fact of the last problem handed out.
    std::optional<Fact> shownFact() const { return m_shown; }

    // Every judged answer, oldest first: first the record's, then each one
    // as it is given, before the next problem is drawn.
    void learn(const JudgedAnswer &answer);

    Problem freshProblem(Operation operation) override;
    Problem nextProblem(Operation operation, SignFactors signs) override;

private:
    Fact pick(Operation operation);
    Fact pickNeeded(const std::vector<Fact> &facts);
    const std::vector<Fact> &facts(Operation operation);

    RandomSource &m_random;
    PracticeSettings m_settings;
    FactLadder m_ladder;
    std::map<Operation, std::vector<Fact>> m_facts;
    std::optional<Fact> m_shown;
    Problem m_shownProblem;
    int m_sinceNew = knownBetweenNew; // problems since the last new or missed one
};
