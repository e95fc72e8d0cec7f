// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "board/problem.h"
#include "common/answer.h"

#include <QString>
#include <optional>

class RandomSource;

// The drill on the board, without the board: the operation and Negatives,
// the problem, the answer being typed, and the score. Every draw from the
// random source happens here, in the order the pupil's actions ask for it.
class Drill {
public:
    // The minus sign, put in front of the answer; also the minus key's caption.
    static constexpr char16_t minusSign = u'-';

    explicit Drill(RandomSource &random);

    // Problems from there instead of the board's own draws; null for those.
    void setProblemSource(ProblemSource *source) { m_source = source; }

    // None until one is chosen; then the problem is the board's initial 99 / 99
    // and Go! expects 0.
    std::optional<Operation> operation() const { return m_operation; }
    bool negatives() const { return m_negatives; }
    Problem problem() const { return m_problem; }
    QString answer() const { return m_answer; }
    long long correctCount() const { return m_correct; }
    long long retryCount() const { return m_retries; }

    // A fresh problem for the operation, never negative, and an empty answer;
    // also when the operation is the one in force.
    void chooseOperation(Operation operation);
    // Sets Negatives without a new problem (the stored option at start).
    void setNegatives(bool on);
    // Flips Negatives and starts over with a fresh problem of the operation
    // in force, if there is one. Signs come with the next correct answer.
    void toggleNegatives();

    // Answer entry. Digits go at the end, minus signs at the front; nothing
    // limits the length and nothing is checked before Go!.
    void typeDigit(int digit);
    void typeMinus();
    // A typed character: the minus sign or a digit; anything else changes nothing.
    void typeCharacter(QChar character);
    void clearAnswer();

    // Go!: checks the answer against the problem and leaves the answer empty.
    // The two sign factors are drawn on every press that gets as far as the
    // check, and used only by the next problem of a correct answer.
    Verdict submit();
    // Go! in two halves, for whoever must weigh the verdict before the next
    // problem is drawn: judge() is submit() up to the verdict, advance()
    // draws the next problem after a correct one with the signs judge() drew.
    struct Judgement {
        Verdict verdict = Verdict::Empty;
        SignFactors signs;
    };
    Judgement judge();
    void advance(SignFactors signs);
    // Counts the correct answer submit() reported, once its reward is done.
    void countCorrect() { ++m_correct; }
    void resetScore();

    // What Go! takes as right for the problem on the board. Throws
    // StepFailure when that does not fit in 16 bits.
    int expectedAnswer() const;

private:
    RandomSource &m_random;
    ProblemSource *m_source = nullptr;
    std::optional<Operation> m_operation;
    bool m_negatives = false;
    Problem m_problem {99, 99};
    QString m_answer;
    // Wide, so a long session never overflows.
    long long m_correct = 0;
    long long m_retries = 0;
};
