#include "media/soundplayer.h"

#include "common/logging.h"
#include "media/sounddecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace {

QAudioFormat makeFormat(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// The file's own rate and channels when the device takes them, so that
// nothing is resampled; otherwise whatever the device prefers.
QAudioFormat chooseFormat(const QAudioDevice &device, const DecodedSound &sound)
{
    const QAudioFormat wanted[] = {
        makeFormat(sound.sampleRate, sound.channels, QAudioFormat::Int16),
        makeFormat(sound.sampleRate, sound.channels, QAudioFormat::Float),
        makeFormat(sound.sampleRate, std::min(sound.channels, 2), QAudioFormat::Int16),
    };
    for (const QAudioFormat &format : wanted) {
        if (device.isFormatSupported(format))
            return format;
    }
    QAudioFormat preferred = device.preferredFormat();
    if (!preferred.isValid())
        preferred = makeFormat(44100, 2, QAudioFormat::Int16);
    return preferred;
}

// Silence after the sound. Closing a stream can drop what the device still
// holds; the tail makes sure that is only silence.
constexpr int kTailMs = 150;
// How often a playing sound is looked at, and how long after the device has
// taken the last of it the stream is closed.
constexpr int kWatchMs = 25;
constexpr int kLingerMs = 100;
// A device that stops taking data (a stalled server) is given this long past
// the sound's own length before the sound is given up.
constexpr int kStallMs = 5000;

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent), m_watch(new QTimer(this))
{
    m_watch->setInterval(kWatchMs);
    connect(m_watch, &QTimer::timeout, this, &SoundPlayer::checkProgress);
}

SoundPlayer::~SoundPlayer()
{
    release();
}

void SoundPlayer::play(const QString &path)
{
    // Like the system call this stands in for, asking for a sound first
    // silences the one playing, even when the new file turns out bad.
    stop();

    const std::optional<DecodedSound> sound = decodeSoundFile(path);
    if (!sound)
        return;
    m_lastStarted = path;

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        const QAudioFormat format = chooseFormat(device, *sound);
        QByteArray data = renderSound(*sound, format);
        if (data.isEmpty())
            qCWarning(lcSound).noquote() << "cannot play sound" << path << "- the audio output takes no format it has";
        if (!data.isEmpty()) {
            const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0';
            data.append(QByteArray(format.bytesForDuration(qint64(kTailMs) * 1000), silence));
            auto *sink = new QAudioSink(device, format, this);
            auto *source = new QBuffer(sink);
            source->setData(data);
            source->open(QIODevice::ReadOnly);
            sink->start(source);
            if (sink->error() == QAudio::NoError && sink->state() != QAudio::StoppedState) {
                m_sink = sink;
                m_source = source;
                m_soundMs = format.durationForBytes(data.size()) / 1000;
                m_drainedAtMs = -1;
                m_clock.start();
                m_watch->start();
            } else {
                qCWarning(lcSound).noquote() << "cannot play sound" << path << "- the audio output failed with error"
                                             << int(sink->error());
                delete sink;
            }
        }
    }
    emit started(path);
}

void SoundPlayer::checkProgress()
{
    if (!m_sink) {
        m_watch->stop();
        return;
    }
    const qint64 now = m_clock.elapsed();
    // The sink's own Idle report comes when its source is used up, which
    // can be long before the sound is heard, so the end is judged from the
    // device's buffer instead: all data handed over and the buffer empty.
    if (m_sink->state() == QAudio::StoppedState || now > m_soundMs + kStallMs) {
        stop();
        return;
    }
    const qsizetype buffer = m_sink->bufferSize();
    const bool drained = m_source->atEnd() && buffer > 0 && m_sink->bytesFree() >= buffer - buffer / 8;
    if (!drained) {
        m_drainedAtMs = -1;
    } else if (m_drainedAtMs < 0) {
        m_drainedAtMs = now;
    } else if (now - m_drainedAtMs >= kLingerMs) {
        stop();
    }
}

void SoundPlayer::stop()
{
    if (m_sink) {
        release();
        emit stopped();
    }
}

bool SoundPlayer::isPlaying() const
{
    return m_sink != nullptr;
}

void SoundPlayer::release()
{
    m_watch->stop();
    if (!m_sink)
        return;
    QAudioSink *sink = m_sink;
    m_sink = nullptr;
    m_source = nullptr;
    sink->stop();
    // Not deleted here: stop() may be reached from the sink's own signals.
    sink->deleteLater();
}
