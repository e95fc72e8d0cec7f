#include "media/sounddecoder.h"

#include "common/logging.h"

#include <QAudioFormat>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace {

// libsndfile reads through these so that the file is opened by Qt: the same
// path rules on every system and no guessing of the format from the name.
sf_count_t vioLength(void *user)
{
    return static_cast<QFile *>(user)->size();
}

sf_count_t vioSeek(sf_count_t offset, int whence, void *user)
{
    auto *file = static_cast<QFile *>(user);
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
    const qint64 got = static_cast<QFile *>(user)->read(static_cast<char *>(ptr), count);
    return got < 0 ? 0 : got;
}

sf_count_t vioWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t vioTell(void *user)
{
    return static_cast<QFile *>(user)->pos();
}

constexpr int kMaxChannels = 16;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;
constexpr qint64 kMaxSeconds = 600;

float clampSample(float v)
{
    if (!(v == v)) // NaN
        return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace

std::optional<DecodedSound> decodeSoundFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qCWarning(lcSound).noquote() << "cannot decode sound" << path
                                     << (QFileInfo::exists(path) ? "- not a file" : "- no such file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSound).noquote() << "cannot decode sound" << path << "-" << file.errorString();
        return std::nullopt;
    }

    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE *sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) {
        qCWarning(lcSound).noquote() << "cannot decode sound" << path << "-" << sf_strerror(nullptr);
        return std::nullopt;
    }

    std::optional<DecodedSound> result;
    if (info.channels >= 1 && info.channels <= kMaxChannels && info.samplerate >= kMinRate
        && info.samplerate <= kMaxRate) {
        DecodedSound sound;
        sound.sampleRate = info.samplerate;
        sound.channels = info.channels;
        // The header's frame count may be a lie in a damaged file, so read
        // in pieces until the data runs out rather than trusting it.
        const qint64 maxFrames = kMaxSeconds * info.samplerate;
        constexpr sf_count_t chunkFrames = 4096;
        std::vector<float> chunk(std::size_t(chunkFrames) * info.channels);
        qint64 frames = 0;
        while (frames < maxFrames) {
            const sf_count_t want = std::min<sf_count_t>(chunkFrames, maxFrames - frames);
            const sf_count_t got = sf_readf_float(sf, chunk.data(), want);
            if (got <= 0)
                break;
            sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
            frames += got;
        }
        if (frames > 0)
            result = std::move(sound);
        else
            qCWarning(lcSound).noquote() << "cannot decode sound" << path << "- no sound data";
    } else {
        qCWarning(lcSound).noquote() << "cannot decode sound" << path << "-" << info.channels << "channels at"
                                     << info.samplerate << "Hz is beyond what is played";
    }
    sf_close(sf);
    return result;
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
    const qsizetype outFrames =
        qsizetype((qint64(inFrames) * outRate + sound.sampleRate - 1) / sound.sampleRate);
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

    const double step = double(sound.sampleRate) / outRate;
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double pos = i * step;
        const qsizetype left = qsizetype(pos);
        const float frac = float(pos - double(left));
        for (int c = 0; c < outChannels; ++c) {
            float v = source(left, c);
            if (frac > 0.0f && left + 1 < inFrames)
                v += (source(left + 1, c) - v) * frac;
            v = clampSample(v);
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8 *>(out) = quint8(std::lround(v * 127.0f) + 128);
                break;
            case QAudioFormat::Int16:
                qToUnaligned(qint16(std::lround(v * 32767.0f)), out);
                break;
            case QAudioFormat::Int32:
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
