// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"

#include <chrono>

namespace {
std::uint64_t clockNow()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
} // namespace

ClockRandom::ClockRandom() : m_engine(clockNow())
{ }

ClockRandom::ClockRandom(std::uint64_t seed) : m_engine(seed)
{ }

void ClockRandom::seed(std::uint64_t seed)
{
    m_engine.seed(seed);
}

void ClockRandom::seedFromClock()
{
    m_engine.seed(clockNow());
}

void ClockRandom::mixClock()
{
    // Moving a clock-dependent distance along the same sequence changes what
    // comes next without ever going back to its start.
    m_engine.discard(1 + (clockNow() & 0x7));
}

double ClockRandom::uniform()
{
    // 53 random bits make a double in [0, 1) that can never round up to 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

int ClockRandom::drawInt(int k)
{
    if (k <= 0)
        return 0;
    const int value = static_cast<int>(uniform() * k);
    return value < k ? value : k - 1;
}

RandomSource &programRandom()
{
    static ClockRandom source;
    return source;
}
