#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QAudioFormat;

// A whole sound file in memory: interleaved samples, nominally in -1 … 1.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    qsizetype frameCount() const { return channels > 0 ? qsizetype(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

// Reads a sound file (any WAVE encoding libsndfile knows: 8/16/24/32-bit PCM,
// 32/64-bit float, IMA and MS ADPCM, µ-law, A-law, …). Nothing for a missing
// or unreadable file, a folder, a file with no audio in it, or one whose
// header makes no sense. Very long files are cut at ten minutes.
std::optional<DecodedSound> decodeSoundFile(const QString &path);

// The sound as raw bytes in the given output format: channels mixed down or
// spread out, the rate changed by linear interpolation, samples clamped.
// Empty when the format is not one we can write.
QByteArray renderSound(const DecodedSound &sound, const QAudioFormat &format);
