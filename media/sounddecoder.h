// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QAudioFormat;
class QIODevice;

// A whole sound file in memory: interleaved samples, nominally in -1 … 1.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    qsizetype frameCount() const { return channels > 0 ? qsizetype(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

// The most a sound may take in memory, decoded and again as sent to the
// device: 30 s of 48 kHz stereo in 32-bit samples. A small compressed file
// can unpack to gigabytes (ten minutes of 8 channels at 192 kHz is 3.5 GB),
// so a sound is cut where it reaches this size: a longer one plays its
// beginning, and the more channels and the higher its rate, the shorter
// that beginning.
inline constexpr qint64 kSoundByteBudget = qint64(30) * 48000 * 2 * 4;

// Reads a sound file (any WAVE encoding libsndfile knows: 8/16/24/32-bit PCM,
// 32/64-bit float, IMA and MS ADPCM, µ-law, A-law, …, and FLAC or Ogg under a
// .wav name). Fails for a missing file, anything but a regular file (a
// folder, a FIFO, a device), a file with no audio in it (Damaged), or one
// whose header makes no sense (Unsupported). Decoding stops at
// kSoundByteBudget, or as soon as cancelled (when given) returns true
// (Cancelled).
Result<DecodedSound> decodeSoundFile(const QString &path, const std::function<bool()> &cancelled = {});

// The same for a sound that is already open; the whole device is the file.
Result<DecodedSound> decodeSound(QIODevice &device, const std::function<bool()> &cancelled = {});

// The sound as raw bytes in the given output format: channels mixed down or
// spread out, the rate changed by linear interpolation, samples clamped, and
// cut at kSoundByteBudget bytes. Empty when the format is not one we can
// write.
QByteArray renderSound(const DecodedSound &sound, const QAudioFormat &format);
