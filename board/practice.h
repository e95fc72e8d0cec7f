// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the board's problems come from once the parents have chosen
// something: at random from the chosen tables and range, or the Learn
// rules (board/learn.h). With nothing chosen it hands every draw to the
// board's own rules, so the draws are those of the board before there was a
// choice. Whatever the choice, it keeps each fact's progress from the
// child's first tries, so a later switch to Learn starts where the child is.
#include "board/facts.h"
#include "board/learn.h"
#include "board/problem.h"
#include "common/answer.h"
#include "common/factprogress.h"
#include "settings/practicesettings.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

class RandomSource;

class Practice final : public ProblemSource {
public:
    explicit Practice(RandomSource &random, PracticeSettings settings = {});

    const PracticeSettings &settings() const { return m_settings; }
    // Other settings (read at start); the progress and the rules' state stay.
    void setSettings(const PracticeSettings &settings);
    // What the record knows of each fact, before the first problem.
    void setProgress(std::map<Fact, FactProgress> progress) { m_progress = std::move(progress); }
    const std::map<Fact, FactProgress> &progress() const { return m_progress; }
    FactProgress progress(const Fact &fact) const;
    // The time within which a right answer counts as quick (quickMillisFor);
    // 0: no timing.
    void setQuickMillis(qint64 millis) { m_quickMillis = millis; }
    qint64 quickMillis() const { return m_quickMillis; }
    const LearnRules &rules() const { return m_rules; }
    // The fact of the last problem handed out, and why it came (Learn).
    std::optional<Fact> shownFact() const { return m_shown; }
    std::optional<LearnRules::Kind> shownKind() const { return m_shownKind; }

    // Every judged answer as it is given, before the next problem is drawn.
    // A first try of a fact (right or wrong, not a retry) moves its
    // progress: returned, with the fact, for whoever keeps it.
    std::optional<std::pair<Fact, FactProgress>> learn(const JudgedAnswer &answer);

    Problem freshProblem(Operation operation) override;
    Problem nextProblem(Operation operation, SignFactors signs) override;

private:
    Fact pick(Operation operation);
    const std::vector<Fact> &facts(Operation operation);

    RandomSource &m_random;
    PracticeSettings m_settings;
    std::map<Fact, FactProgress> m_progress;
    qint64 m_quickMillis = 3000;
    LearnRules m_rules;
    std::map<Operation, std::vector<Fact>> m_facts;
    std::optional<Fact> m_shown;
    std::optional<LearnRules::Kind> m_shownKind;
    Problem m_shownProblem;
};
