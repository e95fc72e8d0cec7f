// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundcues.h"

#include "common/random.h"
#include "media/mediadir.h"

// Draws a random sound number for a cue and turns it into a path. The clock is mixed into the
// caller's source before each draw. The + 1 counts both ends: 31 - 10 + 1 = 22 piece sounds.
QString pieceSoundPath(RandomSource &random)
{
    random.mixClock();
    return mediaPath(
        mediaFileName(MediaKind::Sound, random.drawInt(kLastPieceSound - kFirstPieceSound + 1) + kFirstPieceSound));
}

QString completionSoundPath(RandomSource &random)
{
    random.mixClock();
    return mediaPath(mediaFileName(MediaKind::Sound, random.drawInt(kLastCompletionSound - kFirstCompletionSound + 1)
                                                         + kFirstCompletionSound));
}

QString soundCuePath(SoundCue cue, RandomSource &random)
{
    return cue == SoundCue::Completion ? completionSoundPath(random) : pieceSoundPath(random);
}
