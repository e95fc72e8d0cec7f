// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/feedbacksounds.h"

#include "common/logging.h"
#include "platform/feedback.h"

#include <exception>

// Turns a cue into a file path and hands it to Feedback; both references must outlive this object.
FeedbackSounds::FeedbackSounds(Feedback &feedback, RandomSource &random) : m_feedback(feedback), m_random(random)
{ }

void FeedbackSounds::play(SoundCue cue)
{
    if (!m_enabled)
        return;
    // Picked before the try so the handler can name it in the log.
    const QString path = soundCuePath(cue, m_random);
    try {
        m_feedback.playSound(path);
    } catch (const std::exception &error) {
        qCWarning(lcMedia).noquote() << "sound not played:" << path << "-" << error.what();
    }
}
