// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "media/soundcues.h"

class Feedback;
class RandomSource;

// The game's sound cues, played through Feedback. It owns the Sounds
// switch: while it is off a cue plays nothing and draws nothing, so the
// draws that follow stay where they were.
class FeedbackSounds {
public:
    FeedbackSounds(Feedback &feedback, RandomSource &random);

    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // A sound that cannot be played must not cost the pupil the rest of the
    // reward: a failure is logged and goes no further.
    void play(SoundCue cue);

private:
    Feedback &m_feedback;
    RandomSource &m_random;
    bool m_enabled = true;
};
