// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>

// The program's one source of chance. Everything that draws takes it by
// reference, so tests can seed it or hand in a scripted sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The integer part of r * k for r uniform in [0, 1): 0 .. k-1.
    virtual int drawInt(int k) = 0;
    // Stirs the clock into the state without restarting the sequence, so
    // draws made in quick succession still differ from run to run.
    virtual void mixClock() { }
    // Starts a new sequence from the clock.
    virtual void seedFromClock() { }
};

class ClockRandom final : public RandomSource {
public:
    ClockRandom(); // seeded from the clock
    explicit ClockRandom(std::uint64_t seed);
    int drawInt(int k) override;
    void mixClock() override;
    void seedFromClock() override;
    void seed(std::uint64_t seed);

private:
    double uniform();
    std::mt19937_64 m_engine;
};

// The program-wide source.
RandomSource &programRandom();
