// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class RandomSource;

// The two sound cues. Each mixes the clock into the source and makes one draw;
// neither looks at the Sounds option, that is the caller's business.

// One of 10.wav … 31.wav in the media folder, each with equal chance.
QString pieceSoundPath(RandomSource &random);

// One of 100.wav … 110.wav in the media folder, each with equal chance.
QString completionSoundPath(RandomSource &random);
