// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundcues.h"

#include "common/numbers.h"
#include "common/random.h"
#include "media/mediadir.h"

QString pieceSoundPath(RandomSource &random)
{
    random.mixClock();
    return mediaPath(spaceNumber(random.drawInt(22) + 10).right(2) + QStringLiteral(".wav"));
}

QString completionSoundPath(RandomSource &random)
{
    random.mixClock();
    return mediaPath(spaceNumber(random.drawInt(11) + 100).right(3) + QStringLiteral(".wav"));
}

QString soundCuePath(SoundCue cue, RandomSource &random)
{
    return cue == SoundCue::Completion ? completionSoundPath(random) : pieceSoundPath(random);
}
