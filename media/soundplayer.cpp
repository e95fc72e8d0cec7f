// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundplayer.h"

#include "common/background.h"
#include "common/logging.h"
#include "media/sounddecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <new>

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

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent), m_watch(new QTimer(this)),
      // One worker: requests are done in order, and a burst of them is mostly
      // dropped unread, since only the newest is wanted.
      m_workers(singleThreadPool(QStringLiteral("chalkpad-sound")))
{
    m_watch->setInterval(kWatchMs);
    connect(m_watch, &QTimer::timeout, this, &SoundPlayer::checkProgress);
}

SoundPlayer::~SoundPlayer()
{
    ++m_request; // a decode under way gives up at its next chunk
    m_workers->clear();
    m_workers->waitForDone();
    m_watch->stop();
    m_sink = nullptr;
    m_source = nullptr;
    // Closing a sink can run the event loop. That must happen while this
    // player is still whole, not among the children ~QObject deletes, and
    // with nothing left in the queue for it.
    QCoreApplication::removePostedEvents(this);
    qDeleteAll(findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly));
    QCoreApplication::removePostedEvents(this);
}

void SoundPlayer::play(const QString &path)
{
    // Like the system call this stands in for, asking for a sound first
    // silences the one playing, even when the new file turns out bad.
    stop();
    const quint64 request = m_request.load();
    onWorker<std::shared_ptr<DecodedSound>>(
        request, path,
        [this, request, path]() -> Result<std::shared_ptr<DecodedSound>> {
            Result<DecodedSound> sound = decodeSoundFile(path, [this, request] { return !isCurrent(request); });
            if (!sound)
                return sound.failure();
            return std::make_shared<DecodedSound>(std::move(*sound));
        },
        [this, request, path](const std::shared_ptr<DecodedSound> &sound) { decoded(request, path, sound); });
}

template <typename T, typename Work, typename Then>
void SoundPlayer::onWorker(quint64 request, const QString &path, Work work, Then then)
{
    try {
        runInBackground(
            m_workers.get(), this,
            [this, request, work = std::move(work)]() -> Result<T> {
                // Nothing may leave a pool thread: whatever the work throws
                // ends as this request's refusal.
                try {
                    if (!isCurrent(request))
                        return Failure {ErrorCode::Cancelled, QStringLiteral("a newer sound was asked for")};
                    return work();
                } catch (const std::bad_alloc &) {
                    return Failure {ErrorCode::TooLarge, QStringLiteral("out of memory")};
                } catch (const std::exception &e) {
                    return Failure {ErrorCode::Unreadable, QString::fromLocal8Bit(e.what())};
                } catch (...) {
                    return Failure {ErrorCode::Unreadable, QStringLiteral("unknown failure")};
                }
            },
            [this, request, path, then = std::move(then)](const Result<T> &done) {
                if (!isCurrent(request))
                    return; // a newer sound was asked for meanwhile: nobody waits for this one
                if (done)
                    then(*done);
                else
                    refuse(request, path, done.failure());
            });
    } catch (const std::exception &e) {
        refuse(request, path, {ErrorCode::Unreadable, QString::fromLocal8Bit(e.what())});
    }
}

void SoundPlayer::refuse(quint64 request, const QString &path, const Failure &why)
{
    if (!isCurrent(request))
        return; // a newer sound was asked for meanwhile: nobody waits for this one
    try {
        // Silence for a missing file is the normal case: an empty media
        // folder plays nothing.
        if (why.code == ErrorCode::NotFound)
            qCDebug(lcSound).noquote() << "no sound at" << path;
        else
            qCWarning(lcSound).noquote() << "cannot play" << path << "-" << why.message;
        emit refused(path);
    } catch (...) {
        // Out of memory even for the message: the sound stays silent all the same.
    }
}

void SoundPlayer::decoded(quint64 request, const QString &path, const std::shared_ptr<DecodedSound> &sound)
{
    if (!isCurrent(request))
        return;
    try {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            m_lastStarted = path;
            emit started(path);
            return;
        }
        const QAudioFormat format = chooseFormat(device, *sound);
        // Changing rate and channels touches every sample: back to the worker.
        onWorker<QByteArray>(
            request, path,
            [sound, format]() -> Result<QByteArray> {
                QByteArray data = renderSound(*sound, format);
                if (data.isEmpty())
                    return Failure {ErrorCode::Unsupported,
                                    QStringLiteral("the device takes no format it can be turned into")};
                const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0';
                data.append(QByteArray(format.bytesForDuration(qint64(kTailMs) * 1000), silence));
                return data;
            },
            [this, request, path, device, format](const QByteArray &data) {
                rendered(request, path, device, format, data);
            });
    } catch (const std::exception &e) {
        refuse(request, path, {ErrorCode::Unreadable, QString::fromLocal8Bit(e.what())});
    }
}

void SoundPlayer::rendered(quint64 request, const QString &path, const QAudioDevice &device, const QAudioFormat &format,
                           const QByteArray &data)
{
    if (!isCurrent(request))
        return;
    try {
        startSink(device, format, data, path);
    } catch (const std::exception &e) {
        refuse(request, path, {ErrorCode::Unreadable, QString::fromLocal8Bit(e.what())});
        return;
    }
    m_lastStarted = path;
    emit started(path);
}

void SoundPlayer::startSink(const QAudioDevice &device, const QAudioFormat &format, const QByteArray &data,
                            const QString &path)
{
    auto *sink = new QAudioSink(device, format, this);
    auto *source = new QBuffer(sink);
    source->setData(data);
    source->open(QIODevice::ReadOnly);
    sink->start(source);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        // Silence, as with no device at all.
        qCWarning(lcSound).noquote() << "the audio device did not take" << path;
        delete sink;
        return;
    }
    m_sink = sink;
    m_source = source;
    m_soundMs = format.durationForBytes(data.size()) / 1000;
    m_drainedAtMs = -1;
    m_clock.start();
    m_watch->start();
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
    ++m_request;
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
