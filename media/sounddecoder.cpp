// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/sounddecoder.h"

#include "common/logging.h"
#include "common/regularfile.h"

#include <QAudioFormat>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sndfile.h>

namespace {

// libsndfile reads through these so that the file is opened by Qt: the same
// path rules on every system and no guessing of the format from the name.
sf_count_t vioLength(void *user)
{
    return static_cast<QIODevice *>(user)->size();
}

sf_count_t vioSeek(sf_count_t offset, int whence, void *user)
{
    auto *file = static_cast<QIODevice *>(user);
    // Any whence other than the two below counts from the start of the device.
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += file->pos();
    else if (whence == SEEK_END)
        target += file->size();
    if (target < 0 || !file->seek(target))
        return -1;
    return file->pos();
}

sf_count_t vioRead(void *ptr, sf_count_t count, void *user)
{
    const qint64 got = static_cast<QIODevice *>(user)->read(static_cast<char *>(ptr), count);
    // libsndfile's read callback has no error value, so a failed read is passed on as the end of
    // the data.
    return got < 0 ? 0 : got;
}

sf_count_t vioWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t vioTell(void *user)
{
    return static_cast<QIODevice *>(user)->pos();
}

// decodeSound refuses a header outside these limits. The channel limit also bounds its chunk
// buffer: 4096 frames of 16 floats are 256 KiB.
constexpr int kMaxChannels = 16;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;

float clampSample(float v)
{
    // Only NaN differs from itself. std::clamp would hand it through, and rounding it to an
    // integer gives no defined value.
    if (!(v == v)) // NaN
        return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace

Result<DecodedSound> decodeSoundFile(const QString &path, const std::function<bool()> &cancelled)
{
    const Result<std::unique_ptr<QFile>> file = openRegularFile(path);
    if (!file)
        return file.failure();
    return decodeSound(**file, cancelled);
}

Result<DecodedSound> decodeSound(QIODevice &device, const std::function<bool()> &cancelled)
{
    const auto fail = [](ErrorCode code, const QString &why) { return Failure {code, why}; };
    // The callbacks get the device back as a void pointer and cast it to QIODevice, so exactly
    // that pointer type must be handed to sf_open_virtual.
    SF_VIRTUAL_IO io {vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info;
    // libsndfile wants the format field zero when a file is opened for reading.
    std::memset(&info, 0, sizeof info);
    SNDFILE *sf = sf_open_virtual(&io, SFM_READ, &info, &device);
    // There is no handle to ask after a failed open; sf_strerror(nullptr) tells why the last one
    // failed.
    if (!sf)
        return fail(ErrorCode::Damaged, QStringLiteral("not a sound: ") + QString::fromLocal8Bit(sf_strerror(nullptr)));
    // Closes the handle on every return below. The device itself stays open and remains the
    // caller's.
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE *)> closer(sf, sf_close);

    // Must come before the channel count divides the budget and sizes the buffer.
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < kMinRate || info.samplerate > kMaxRate)
        return fail(ErrorCode::Unsupported,
                    QStringLiteral("%1 channels at %2 Hz").arg(info.channels).arg(info.samplerate));

    DecodedSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    // The header's frame count may be a lie in a damaged file, so read in
    // pieces until the data or the budget runs out rather than trusting it.
    const qint64 maxFrames = kSoundByteBudget / qint64(sizeof(float)) / info.channels;
    // Cancellation is looked at once per chunk, so this sets how soon an unwanted decode gives up:
    // 4096 frames are about 85 ms at 48 kHz.
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<float> chunk(std::size_t(chunkFrames) * info.channels);
    qint64 frames = 0;
    while (frames < maxFrames) {
        if (cancelled && cancelled())
            return fail(ErrorCode::Cancelled, QStringLiteral("cancelled"));
        // The last piece is trimmed to land exactly on the limit. Stereo may have 1,440,000
        // frames: 351 full chunks, then one of 2304.
        const sf_count_t want = std::min<sf_count_t>(chunkFrames, maxFrames - frames);
        // Counted in frames, not samples, hence the factor of channels in the copy. A read that
        // ends early still leaves a playable sound if any frames came before it.
        const sf_count_t got = sf_readf_float(sf, chunk.data(), want);
        if (got <= 0)
            break;
        sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        frames += got;
    }
    if (frames == 0)
        return fail(ErrorCode::Damaged, QStringLiteral("no audio in it"));
    return sound;
}

QByteArray renderSound(const DecodedSound &sound, const QAudioFormat &format)
{
    const int outRate = format.sampleRate();
    const int outChannels = format.channelCount();
    const int bytesPerSample = format.bytesPerSample();
    const qsizetype inFrames = sound.frameCount();
    if (outRate <= 0 || outChannels <= 0 || bytesPerSample <= 0 || inFrames <= 0 || sound.sampleRate <= 0)
        return {};
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
    case QAudioFormat::Int16:
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        break;
    default:
        return {};
    }

    const int inChannels = sound.channels;
    // A sound within the budget can still grow past it here, spread over
    // more channels or to a higher rate.
    const qsizetype outFrames
        = qsizetype(std::min<qint64>((qint64(inFrames) * outRate + sound.sampleRate - 1) / sound.sampleRate,
                                     kSoundByteBudget / (qint64(outChannels) * bytesPerSample)));
    // The frame count is rounded up: 1000 frames at 22050 Hz become 2177 at 48000 Hz. It is zero
    // only when a single output frame is larger than the budget.
    if (outFrames <= 0)
        return {};
    QByteArray bytes(outFrames * outChannels * bytesPerSample, Qt::Uninitialized);
    char *out = bytes.data();

    auto at = [&](qsizetype frame, int channel) -> float {
        frame = std::min(frame, inFrames - 1);
        return sound.samples[std::size_t(frame * inChannels + channel)];
    };
    // One input channel goes to every output; one output takes the mean of
    // all inputs; otherwise channel n feeds output n, wrapping round.
    auto source = [&](qsizetype frame, int outChannel) -> float {
        if (outChannels == 1 && inChannels > 1) {
            float sum = 0.0f;
            for (int c = 0; c < inChannels; ++c)
                sum += at(frame, c);
            return sum / float(inChannels);
        }
        return at(frame, outChannel % inChannels);
    };

    // Input frames per output frame. From 44100 to 48000 Hz it is 0.91875, so output frame 2 lies
    // at 1.8375: input frame 1 plus 0.8375 of the way to frame 2.
    const double step = double(sound.sampleRate) / outRate;
    for (qsizetype i = 0; i < outFrames; ++i) {
        // Multiplied afresh for each frame, since adding up step would add up its rounding errors
        // too.
        const double pos = i * step;
        const qsizetype left = qsizetype(pos);
        const float frac = float(pos - double(left));
        for (int c = 0; c < outChannels; ++c) {
            float v = source(left, c);
            if (frac > 0.0f && left + 1 < inFrames)
                v += (source(left + 1, c) - v) * frac;
            v = clampSample(v);
            switch (format.sampleFormat()) {
            // Unsigned samples have their silence at 128; -1 … 1 becomes 1 … 255.
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8 *>(out) = quint8(std::lround(v * 127.0f) + 128);
                break;
            case QAudioFormat::Int16:
                // Scaling by 32767 keeps both ends in range, so -32768 is never written.
                qToUnaligned(qint16(std::lround(v * 32767.0f)), out);
                break;
            case QAudioFormat::Int32:
                // In double, because a float cannot hold 2147483647: it would round up to
                // 2147483648 and full scale would overflow.
                qToUnaligned(qint32(std::llround(double(v) * 2147483647.0)), out);
                break;
            case QAudioFormat::Float:
                qToUnaligned(v, out);
                break;
            default:
                break;
            }
            out += bytesPerSample;
        }
    }
    return bytes;
}
