// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/practice.h"

#include "common/logging.h"
#include "common/random.h"

#include <algorithm>

void FactLadder::learn(const JudgedAnswer &answer, std::optional<Fact> known)
{
    if (!answer.operation || (answer.verdict != Verdict::Correct && answer.verdict != Verdict::Wrong))
        return;
    const std::optional<Fact> fact = known ? known : factOfProblem(*answer.operation, answer.top, answer.bottom);
    if (answer.verdict == Verdict::Wrong) {
        if (fact) {
            FactState &state = m_states[*fact];
            state.box = 1;
            state.missed = true;
            state.due = m_step + missedReturn;
        }
        m_retrying = fact;
        return;
    }
    if (fact && fact != m_retrying) {
        FactState &state = m_states[*fact];
        const bool quick = answer.millis <= m_quickMillis;
        if (state.box == 0)
            state.box = quick ? 2 : 1;
        else if (quick)
            state.box = std::min(state.box + 1, topBox);
        state.missed = false;
        state.due = m_step + intervals[state.box];
    }
    m_retrying.reset();
    ++m_step;
}

FactState FactLadder::state(const Fact &fact) const
{
    const auto found = m_states.find(fact);
    return found == m_states.end() ? FactState {} : found->second;
}

Practice::Practice(RandomSource &random, PracticeSettings settings, qint64 quickMillis)
    : m_random(random), m_settings(settings), m_ladder(quickMillis)
{ }

void Practice::setSettings(const PracticeSettings &settings)
{
    m_settings = settings;
    m_facts.clear();
}

const std::vector<Fact> &Practice::facts(Operation operation)
{
    auto found = m_facts.find(operation);
    if (found == m_facts.end())
        found = m_facts.emplace(operation, practiceFacts(operation, m_settings.range, m_settings.tablesFor(operation)))
                    .first;
    return found->second;
}

void Practice::learn(const JudgedAnswer &answer)
{
    const bool shownHere = m_shown && answer.operation == m_shown->operation && answer.top == m_shownProblem.top
                           && answer.bottom == m_shownProblem.bottom;
    m_ladder.learn(answer, shownHere ? m_shown : std::nullopt);
}

Problem Practice::freshProblem(Operation operation)
{
    if (m_settings.isBoardsOwn())
        return ::freshProblem(operation, m_random);
    m_ladder.problemReplaced();
    m_shownProblem = plainProblem(pick(operation));
    return m_shownProblem;
}

Problem Practice::nextProblem(Operation operation, SignFactors signs)
{
    if (m_settings.isBoardsOwn())
        return ::nextProblem(operation, signs, m_random);
    m_shownProblem = signedProblem(pick(operation), signs);
    return m_shownProblem;
}

Fact Practice::pick(Operation operation)
{
    m_random.mixClock();
    const std::vector<Fact> &all = facts(operation);
    Fact fact;
    if (m_settings.choice == PracticeChoice::Random) {
        fact = all[std::size_t(m_random.drawInt(int(all.size())))];
    } else {
        // Never the same fact twice in a row, unless there is only the one.
        std::vector<Fact> others;
        for (const Fact &f : all)
            if (!m_shown || f != *m_shown || all.size() == 1)
                others.push_back(f);
        fact = pickNeeded(others);
    }
    m_shown = fact;
    if (lcPractice().isDebugEnabled()) {
        const FactState state = m_ladder.state(fact);
        const Problem p = plainProblem(fact);
        static const char *const signs[] = {"+", "-", "x", "/"};
        qCDebug(lcPractice).nospace() << "problem " << p.top << ' ' << signs[int(operation)] << ' ' << p.bottom
                                      << " (box " << state.box << (state.missed ? ", missed" : "") << ", step "
                                      << m_ladder.step() << ')';
    }
    return fact;
}

Fact Practice::pickNeeded(const std::vector<Fact> &facts)
{
    const long long step = m_ladder.step();
    std::vector<Fact> missed, fresh, known;
    long long missedDue = 0;
    for (const Fact &f : facts) {
        const FactState state = m_ladder.state(f);
        if (state.box == 0) {
            fresh.push_back(f);
        } else if (state.due > step) {
            continue;
        } else if (!state.missed) {
            known.push_back(f);
        } else if (missed.empty() || state.due < missedDue) {
            // Of several missed, the one missed first.
            missed.assign(1, f);
            missedDue = state.due;
        } else if (state.due == missedDue) {
            missed.push_back(f);
        }
    }
    const auto anyOf
        = [this](const std::vector<Fact> &from) { return from[std::size_t(m_random.drawInt(int(from.size())))]; };
    // A missed fact as soon as it is due: it must come back while the child
    // still remembers getting it wrong.
    if (!missed.empty()) {
        m_sinceNew = 0;
        return anyOf(missed);
    }
    // One the child has not met yet after a few known ones, or when nothing
    // known is due.
    if (!fresh.empty() && (m_sinceNew >= knownBetweenNew || known.empty())) {
        m_sinceNew = 0;
        return anyOf(fresh);
    }
    ++m_sinceNew;
    if (!known.empty()) {
        // Of the facts due, the lower the box the likelier: each box down
        // doubles the odds, so a slow fact comes often and a fact the child
        // knows well still now and then.
        int total = 0;
        for (const Fact &f : known)
            total += 1 << (FactLadder::topBox - m_ladder.state(f).box);
        int draw = m_random.drawInt(total);
        for (const Fact &f : known) {
            draw -= 1 << (FactLadder::topBox - m_ladder.state(f).box);
            if (draw < 0)
                return f;
        }
    }
    // Nothing is due and nothing new is left: the one due first.
    std::vector<Fact> first;
    long long due = 0;
    for (const Fact &f : facts) {
        const long long d = m_ladder.state(f).due;
        if (first.empty() || d < due) {
            first.assign(1, f);
            due = d;
        } else if (d == due) {
            first.push_back(f);
        }
    }
    return anyOf(first);
}
