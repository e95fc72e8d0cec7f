// SPDX-License-Identifier: GPL-3.0-or-later
// The sound decoder (libsndfile through our reader) on any bytes, and the
// conversion of what it gives to the usual output formats.
#include "media/sounddecoder.h"

#include <QAudioFormat>
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {
QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sampleFormat);
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Result<DecodedSound> sound = decodeSound(buffer);
    if (!sound)
        return 0;
    if (qint64(sound->samples.size() * sizeof(float)) > kSoundByteBudget || sound->frameCount() <= 0)
        std::abort();
    for (const QAudioFormat &out : {format(8000, 1, QAudioFormat::Int16), format(48000, 2, QAudioFormat::Float),
                                    format(44100, 8, QAudioFormat::UInt8)}) {
        const QByteArray rendered = renderSound(*sound, out);
        if (rendered.size() > kSoundByteBudget || rendered.size() % out.bytesPerFrame() != 0)
            std::abort();
    }
    return 0;
}
