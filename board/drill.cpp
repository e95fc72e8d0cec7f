// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/drill.h"
#include "board/answercheck.h"
#include "common/failure.h"
#include "common/numbers.h"

Drill::Drill(RandomSource &random) : m_random(random)
{ }

void Drill::chooseOperation(Operation operation)
{
    // With a problem source set, its problems replace the board's own draws; the operation is
    // recorded only once the problem is there.
    m_problem = m_source ? m_source->freshProblem(operation) : freshProblem(operation, m_random);
    m_answer.clear();
    m_operation = operation;
}

void Drill::setNegatives(bool on)
{
    m_negatives = on;
}

void Drill::toggleNegatives()
{
    m_negatives = !m_negatives;
    // With no operation chosen yet there is nothing to redraw, so the problem and the typed answer
    // stay.
    if (m_operation)
        chooseOperation(*m_operation);
}

void Drill::typeDigit(int digit)
{
    m_answer += QChar(u'0' + digit);
}

void Drill::typeMinus()
{
    m_answer.prepend(QChar(minusSign));
}

void Drill::typeCharacter(QChar character)
{
    if (character == QChar(minusSign))
        typeMinus();
    else if (character >= u'0' && character <= u'9')
        typeDigit(character.digitValue());
}

void Drill::clearAnswer()
{
    m_answer.clear();
}

int Drill::expectedAnswer() const
{
    return expectedResult(m_operation, m_problem.top, m_problem.bottom);
}

Verdict Drill::submit()
{
    const Judgement judgement = judge();
    // A correct answer is not counted here: the caller does that with countCorrect(), while
    // judge() counts a wrong one itself.
    if (judgement.verdict == Verdict::Correct)
        advance(judgement.signs);
    return judgement.verdict;
}

void Drill::advance(SignFactors signs)
{
    if (!m_operation)
        return;
    m_problem = m_source ? m_source->nextProblem(*m_operation, signs) : nextProblem(*m_operation, signs, m_random);
}

Drill::Judgement Drill::judge()
{
    const QString typed = m_answer;
    // Emptied before anything can throw, so a refused answer is gone too.
    m_answer.clear();
    int answer = 0;
    int expected = 0;
    try {
        // An answer beyond 16 bits is turned away before anything is drawn.
        answer = roundInt(readNumber(typed));
        expected = expectedAnswer();
    } catch (const StepFailure &) {
        return {Verdict::Refused, {}};
    }
    // Drawn before the verdict is known, so an empty or wrong answer uses up draws as a correct
    // one does.
    const SignFactors signs = signFactors(m_negatives, m_random);

    // Tested ahead of the comparison, so an empty answer is neither accepted nor counted as a
    // retry.
    if (typed.isEmpty())
        return {Verdict::Empty, signs};
    if (answer != expected) {
        ++m_retries;
        return {Verdict::Wrong, signs};
    }
    return {Verdict::Correct, signs};
}

void Drill::resetScore()
{
    m_correct = 0;
    m_retries = 0;
}
