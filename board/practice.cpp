// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/practice.h"

#include "common/logging.h"
#include "common/random.h"

// Hands out problems and turns the answers into progress. Each fact picked here is remembered with
// the numbers shown, and learn() compares an answer with them. A next problem drawn too early
// would replace both, and the answer could no longer be matched to its own fact.
Practice::Practice(RandomSource &random, PracticeSettings settings) : m_random(random), m_settings(settings)
{
    m_rules.setNewFacts(m_settings.newFacts);
}

void Practice::setSettings(const PracticeSettings &settings)
{
    m_settings = settings;
    m_rules.setNewFacts(settings.newFacts);
    // The cached lists were built from the old range and tables; the next facts() call builds them
    // anew.
    m_facts.clear();
}

FactProgress Practice::progress(const Fact &fact) const
{
    // A lookup that adds no entry, so asking about an unseen fact leaves the record as it was.
    const auto found = m_progress.find(fact);
    return found == m_progress.end() ? FactProgress {} : found->second;
}

const std::vector<Fact> &Practice::facts(Operation operation)
{
    auto found = m_facts.find(operation);
    if (found == m_facts.end())
        found = m_facts.emplace(operation, practiceFacts(operation, m_settings.range, m_settings.tablesFor(operation)))
                    .first;
    return found->second;
}

std::optional<std::pair<Fact, FactProgress>> Practice::learn(const JudgedAnswer &answer)
{
    if (!answer.operation || !isFirstTry(answer))
        return std::nullopt;
    // The fact handed out, when this is its problem (a subtraction with
    // signs cannot always be traced back); else the board's own problem's.
    const bool shownHere = m_shown && answer.operation == m_shown->operation && answer.top == m_shownProblem.top
                           && answer.bottom == m_shownProblem.bottom;
    const std::optional<Fact> fact = shownHere ? m_shown : factOfProblem(*answer.operation, answer.top, answer.bottom);
    if (!fact)
        return std::nullopt;
    const bool right = answer.verdict == Verdict::Correct;
    FactProgress &progress = m_progress[*fact];
    // A copy, taken before the reference is overwritten: firstTry() recognises a first look by
    // zero showings beforehand.
    const FactProgress before = progress;
    progress = advanceProgress(progress, right, answer.millis, m_quickMillis, answer.at);
    // Progress moves under either choice, but the Learn rules hear only of the problem handed out
    // here.
    if (shownHere && m_settings.choice == PracticeChoice::Learn)
        m_rules.firstTry(*fact, right, before, progress);
    return std::pair(*fact, progress);
}

Problem Practice::freshProblem(Operation operation)
{
    if (m_settings.isBoardsOwn())
        return ::freshProblem(operation, m_random);
    m_shownProblem = plainProblem(pick(operation));
    return m_shownProblem;
}

Problem Practice::nextProblem(Operation operation, SignFactors signs)
{
    if (m_settings.isBoardsOwn())
        return ::nextProblem(operation, signs, m_random);
    // The signs come after the pick, so the fact stays unsigned while the stored problem holds the
    // numbers learn() compares.
    m_shownProblem = signedProblem(pick(operation), signs);
    return m_shownProblem;
}

Fact Practice::pick(Operation operation)
{
    // Must not be empty: choose() reads its first fact.
    const std::vector<Fact> &all = facts(operation);
    Fact fact;
    if (m_settings.choice == PracticeChoice::Random) {
        m_random.mixClock();
        fact = all[std::size_t(m_random.drawInt(int(all.size())))];
        // A random draw has no reason; this drops one left from Learn.
        m_shownKind.reset();
    } else {
        // Call once per problem: choose() also advances the step that the due turns are counted
        // in.
        const LearnRules::Choice choice = m_rules.choose(all, m_progress);
        fact = choice.fact;
        m_shownKind = choice.kind;
    }
    m_shown = fact;
    if (lcPractice().isDebugEnabled()) {
        const Problem p = plainProblem(fact);
        // Both tables are indexed by enum value, so their order must follow the enums.
        static const char *const signs[] = {"+", "-", "x", "/"};
        static const char *const kinds[] = {"first look", "missed", "learning", "known", "waiting"};
        const FactProgress progress = this->progress(fact);
        qCDebug(lcPractice).nospace() << "problem " << p.top << ' ' << signs[int(operation)] << ' ' << p.bottom << " ("
                                      << (m_shownKind ? kinds[int(*m_shownKind)] : "at random") << ", "
                                      << progress.showings << " shown, " << (progress.known ? "known" : "not known")
                                      << ", quick " << m_quickMillis << " ms)";
    }
    return fact;
}
