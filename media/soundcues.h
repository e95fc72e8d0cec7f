// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class RandomSource;

// What the game has to say in sound. The game names the cue; whoever plays
// sounds owns the Sounds switch and picks the file.
enum class SoundCue {
    Piece, // a piece uncovered, or a correct answer without a picture
    Completion, // the last piece of a picture is in
};

// The two sound cues. Each mixes the clock into the source and makes one draw;
// neither looks at the Sounds option, that is the caller's business.

// One of 10.wav … 31.wav in the media folder, each with equal chance.
QString pieceSoundPath(RandomSource &random);

// One of 100.wav … 110.wav in the media folder, each with equal chance.
QString completionSoundPath(RandomSource &random);

// The file for a cue: pieceSoundPath or completionSoundPath.
QString soundCuePath(SoundCue cue, RandomSource &random);
