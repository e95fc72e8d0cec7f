// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundplayer.h"

#include "common/background.h"
#include "common/logging.h"
#include "media/sounddecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QList>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThreadPool>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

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
// How often a playing sound is looked at, and how long after the device
// reports the last of it played the stream is closed.
constexpr int kWatchMs = 25;
constexpr int kLingerMs = 100;
// A device that stops taking data (a stalled server) is given this long past
// the sound's own length before the sound is given up.
constexpr int kStallMs = 5000;
// How long the output's thread may take to answer a call before it is taken
// to be stuck in the audio library. Opening a sink takes tens of
// milliseconds, a few hundred on a loaded machine.
constexpr int kAnswerMs = 3000;
// How long the program, as it ends, waits for the sinks' thread to end.
constexpr int kCloseMs = 1000;

// Qt's PulseAudio engine is made at the first device look-up, belongs to
// the thread that looked, and finds the server again after it went away only
// on that thread's event loop. So every player's sinks share one thread that
// lives as long as the application, and the engine is made there. A thread
// stuck in a sink is not replaced: a sink made on another thread would not
// find a server that was restarted. Qt lets go once the server answers.
struct OutputHome {
    QThread *thread = nullptr;
    // Lives on the thread: what is to be done there is queued to it, after
    // what was queued before.
    QObject *anchor = nullptr;
};
OutputHome *currentHome = nullptr;

// Ends the home's thread once what was queued to it before has been done.
// A QAudioSink deleted as its thread ends crashes Qt 6.4 (its timers outlive
// the thread's event loop), so the sinks let go meanwhile are deleted first,
// while the loop still runs.
void endHome(OutputHome *home)
{
    QMetaObject::invokeMethod(
        home->anchor,
        [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
}

OutputHome *outputHome()
{
    if (currentHome)
        return currentHome;
    static bool exitHooked = false;
    if (!std::exchange(exitHooked, true)) {
        qAddPostRoutine([] {
            OutputHome *home = std::exchange(currentHome, nullptr);
            if (!home)
                return;
            endHome(home);
            // A thread stuck in the audio library is left to the process's end.
            if (home->thread->wait(kCloseMs)) {
                delete home->thread;
                delete home;
            }
        });
    }
    auto *home = new OutputHome;
    home->thread = new QThread;
    home->thread->setObjectName(QStringLiteral("chalkpad-sink"));
    home->anchor = new QObject;
    home->anchor->moveToThread(home->thread);
    QObject::connect(home->thread, &QThread::finished, home->anchor, &QObject::deleteLater);
    home->thread->start();
    currentHome = home;
    return home;
}

// The sound, and after it silence for as long as the sink asks. Qt 6.4's
// PulseAudio sink, on running dry with its source at the end, starts a drain
// whose answer can come back on PulseAudio's thread after the stream has
// been closed, and then marks the closed sink Idle again, with no stream
// behind it: asked for its free room in that state, the sink hands
// PulseAudio a null stream, which aborts the program. A source that never
// ends keeps that drain from ever starting; the player closes the stream
// itself once the sound has been heard.
class SoundThenSilence final : public QIODevice {
public:
    SoundThenSilence(QByteArray data, char silence, QObject *parent)
        : QIODevice(parent), m_data(std::move(data)), m_silence(silence)
    { }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    // The sink takes the size as the most it needs before it starts: the
    // sound, not the silence after it.
    qint64 size() const override { return m_data.size(); }
    qint64 bytesAvailable() const override
    {
        return std::max<qint64>(m_data.size() - m_read, 0) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 fromSound = std::clamp<qint64>(m_data.size() - m_read, 0, max);
        std::memcpy(out, m_data.constData() + m_read, std::size_t(fromSound));
        std::memset(out + fromSound, m_silence, std::size_t(max - fromSound));
        m_read += fromSound;
        return max;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    char m_silence;
    qint64 m_read = 0;
};

} // namespace

// The sinks, on the output's thread. Qt 6.4's PulseAudio sink waits, in
// start(), for its stream to become ready, and never notices a stream that
// failed instead: a sound server that stalls or dies while a sink opens
// holds the calling thread for as long as the stall, or for good. A pool
// thread has no event loop for the sink's reports and the watch, so the
// sinks live on a QThread (as the speech engine does), shared by every
// player, and the window's thread only hands it decoded sounds. Every call
// it is handed is answered; one left unanswered means the thread is stuck in
// Qt.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    SoundOutput(OutputHome *home, std::shared_ptr<std::atomic<quint64>> request)
        : m_home(home), m_request(std::move(request)), m_watch(new QTimer(this))
    {
        m_watch->setInterval(kWatchMs);
        connect(m_watch, &QTimer::timeout, this, &SoundOutput::checkProgress);
    }
    ~SoundOutput() override
    {
        m_watch->stop();
        // Closing a sink can run the event loop. That must happen while this
        // output is still whole, not among the children ~QObject deletes,
        // and with nothing left in the queue for it. Sinks already let go
        // are no longer children: their own deletion is on its way.
        QCoreApplication::removePostedEvents(this);
        delete std::exchange(m_sink, nullptr);
        QCoreApplication::removePostedEvents(this);
    }

    void play(quint64 request, const QString &path, const std::shared_ptr<DecodedSound> &sound);
    void stop() { release(); }
    // Deletes the output on its thread, after what was queued to it before.
    void drop()
    {
        QMetaObject::invokeMethod(
            m_home->anchor, [output = this] { delete output; }, Qt::QueuedConnection);
    }

signals:
    // The sound was started: heard, going out to a device, or not (no
    // device, no server).
    void opened(quint64 request, const QString &path, bool heard);
    void refused(quint64 request, const QString &path, const QString &why);
    // The sound that was going out has played to its end or was lost.
    void ended(quint64 request);
    void lost(const QString &what);
    void answered(quint64 asked);

private:
    bool isCurrent(quint64 request) const { return m_request->load() == request; }
    bool startSink(quint64 request, const QAudioDevice &device, const QAudioFormat &format, const QByteArray &data,
                   const QString &path);
    void checkProgress();
    void sinkChanged(QAudioSink *sink);
    void end(const QString &lostWhat = {});
    void release();

    OutputHome *m_home;
    std::shared_ptr<std::atomic<quint64>> m_request;
    QAudioSink *m_sink = nullptr;
    quint64 m_playing = 0;
    QString m_path;
    QTimer *m_watch;
    QElapsedTimer m_clock;
    qint64 m_soundMs = 0;
};

void SoundOutput::play(quint64 request, const QString &path, const std::shared_ptr<DecodedSound> &sound)
{
    release();
    // A sound asked for while this thread was held up by the server has
    // been followed by a newer one: only the newest is opened.
    if (!isCurrent(request))
        return;
    try {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            emit opened(request, path, false);
            return;
        }
        const QAudioFormat format = chooseFormat(device, *sound);
        QByteArray data = renderSound(*sound, format);
        if (data.isEmpty()) {
            emit refused(request, path, QStringLiteral("the device takes no format it can be turned into"));
            return;
        }
        const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0';
        data.append(QByteArray(format.bytesForDuration(qint64(kTailMs) * 1000), silence));
        if (!isCurrent(request))
            return;
        const bool heard = startSink(request, device, format, data, path);
        if (heard)
            m_playing = request;
        emit opened(request, path, heard);
    } catch (const std::bad_alloc &) {
        emit refused(request, path, QStringLiteral("out of memory"));
    } catch (const std::exception &e) {
        emit refused(request, path, QString::fromLocal8Bit(e.what()));
    }
}

bool SoundOutput::startSink(quint64 request, const QAudioDevice &device, const QAudioFormat &format,
                            const QByteArray &data, const QString &path)
{
    auto *sink = new QAudioSink(device, format, this);
    const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0';
    auto *source = new SoundThenSilence(data, silence, sink);
    source->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // The sink reports from PulseAudio's own thread too: the report is
    // queued here, and the sink is asked afresh when it comes.
    connect(sink, &QAudioSink::stateChanged, sink, [this, sink] { sinkChanged(sink); });
    sink->start(source);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        // Silence, as with no device at all. A server that is not there
        // leaves the sink with a fatal error: said once, not every sound.
        if (sink->error() == QAudio::FatalError)
            emit lost(QStringLiteral("no sound server to play ") + path);
        else
            qCWarning(lcSound).noquote() << "the audio device did not take" << path;
        delete sink;
        return false;
    }
    if (!isCurrent(request)) {
        // Opened at last after a stall, for a sound nobody waits for now.
        // Qt 6.4 crashes deleting such a sink: it is stopped and left.
        qCDebug(lcSound).noquote() << "a sound that opened after a stall is dropped:" << path << sink->state()
                                   << sink->error();
        disconnect(sink, nullptr, this, nullptr);
        sink->stop();
        sink->setParent(nullptr);
        // Kept where the process can still reach it until its end, which it
        // is meant to live to: one sink per stall that caught one opening.
        static auto *const keptUntilExit = new QList<QAudioSink *>;
        keptUntilExit->append(sink);
        return false;
    }
    qCDebug(lcSound).noquote() << "playing" << path;
    m_sink = sink;
    m_path = path;
    m_soundMs = format.durationForBytes(data.size()) / 1000;
    m_clock.start();
    m_watch->start();
    return true;
}

void SoundOutput::checkProgress()
{
    if (!m_sink) {
        m_watch->stop();
        return;
    }
    // Only the sink's state and the time it has played are asked for here.
    // Its free room (bytesFree) reaches into PulseAudio with whatever stream
    // Qt 6.4 holds, none at all once it has let the stream go, and that
    // aborts the program; the time played is looked up only while Qt still
    // holds a stream, and is nought after.
    sinkChanged(m_sink);
    if (!m_sink)
        return;
    // The sink's own Idle report comes when its source is used up, which
    // can be long before the sound is heard (and the source here never
    // ends), so the end is judged from the time the device has played.
    const qint64 playedMs = m_sink->processedUSecs() / 1000;
    if (playedMs >= m_soundMs + kLingerMs) {
        // The tests of the whole program wait for this line, not a time.
        qCDebug(lcSound).noquote() << "played to the end" << m_path;
        end();
    } else if (m_clock.elapsed() > m_soundMs + kStallMs) {
        end(QStringLiteral("the sound server stopped taking ") + m_path);
    }
}

void SoundOutput::sinkChanged(QAudioSink *sink)
{
    if (sink != m_sink)
        return; // an old sink's last report
    const QAudio::Error error = sink->error();
    if (sink->state() != QAudio::StoppedState && error != QAudio::IOError && error != QAudio::FatalError)
        return; // playing, or short of data for a moment: the watch looks after it
    // Stopped while this output still wants it, or failing to write: the
    // sound server is gone (or the device failed). The sink is dropped now,
    // before anything else can reach into it; the next sound makes a new
    // one, which finds the server again once it is back.
    end(QStringLiteral("the sound server went away while a sound played"));
}

void SoundOutput::end(const QString &lostWhat)
{
    const quint64 request = m_playing;
    release();
    if (!lostWhat.isEmpty())
        emit lost(lostWhat);
    emit ended(request);
}

void SoundOutput::release()
{
    m_watch->stop();
    m_playing = 0;
    if (!m_sink)
        return;
    QAudioSink *sink = m_sink;
    m_sink = nullptr;
    sink->stop();
    // Not deleted here: stop() may be reached from the sink's own signals.
    sink->setParent(nullptr);
    sink->deleteLater();
}

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent), m_answer(new QTimer(this)),
      // One worker: requests are done in order, and a burst of them is mostly
      // dropped unread, since only the newest is wanted.
      m_workers(singleThreadPool(QStringLiteral("chalkpad-sound"))),
      m_request(std::make_shared<std::atomic<quint64>>(1))
{
    m_answer->setSingleShot(true);
    m_answer->setInterval(kAnswerMs);
    connect(m_answer, &QTimer::timeout, this, [this] {
        // The output's thread is held in Qt by a server that does not
        // answer. Nothing more is handed to it until it answers again.
        serverLost(QStringLiteral("the sound server does not answer"));
        m_stuck = true;
        if (m_playing) {
            m_playing = false;
            emit stopped();
        }
    });
}

SoundPlayer::~SoundPlayer()
{
    ++*m_request; // a decode under way gives up at its next chunk
    m_workers->clear();
    m_workers->waitForDone();
    if (!m_output)
        return;
    // Never waited for: the output closes its sink and goes when its thread
    // gets there, so a board whose sound server hangs still closes at once.
    disconnect(m_output, nullptr, this, nullptr);
    m_output->drop();
}

void SoundPlayer::makeOutput()
{
    if (m_output)
        return;
    OutputHome *home = outputHome();
    auto *output = new SoundOutput(home, m_request);
    output->moveToThread(home->thread);
    connect(output, &SoundOutput::opened, this, &SoundPlayer::opened);
    connect(output, &SoundOutput::refused, this, [this](quint64 request, const QString &path, const QString &why) {
        refuse(request, path, {ErrorCode::Unsupported, why});
    });
    connect(output, &SoundOutput::ended, this, &SoundPlayer::ended);
    connect(output, &SoundOutput::lost, this, &SoundPlayer::serverLost);
    connect(output, &SoundOutput::answered, this, &SoundPlayer::answered);
    m_output = output;
}

template <typename Call> bool SoundPlayer::toOutput(Call call)
{
    if (!m_output)
        return false;
    const quint64 asked = ++m_asked;
    QMetaObject::invokeMethod(
        m_output,
        [output = m_output, asked, call = std::move(call)] {
            call(output);
            emit output->answered(asked);
        },
        Qt::QueuedConnection);
    if (!m_answer->isActive())
        m_answer->start();
    return true;
}

void SoundPlayer::answered(quint64 asked)
{
    m_stuck = false;
    if (asked == m_asked)
        m_answer->stop();
    else
        m_answer->start(); // still busy with later calls: they get their own time
}

void SoundPlayer::play(const QString &path)
{
    // Like the system call this stands in for, asking for a sound first
    // silences the one playing, even when the new file turns out bad.
    stop();
    const quint64 request = m_request->load();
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
        m_lastStarted = path;
        if (m_stuck) {
            // Not queued behind the stuck call: a stall of minutes would
            // gather every sound asked for meanwhile.
            qCDebug(lcSound).noquote() << "the sound server does not answer: silent" << path;
            opened(request, path, false);
            return;
        }
        makeOutput();
        toOutput([request, path, sound](SoundOutput *output) { output->play(request, path, sound); });
    } catch (const std::exception &e) {
        refuse(request, path, {ErrorCode::Unreadable, QString::fromLocal8Bit(e.what())});
    }
}

void SoundPlayer::opened(quint64 request, const QString &path, bool heard)
{
    if (!isCurrent(request))
        return; // stopped meanwhile: the output has been told
    if (heard) {
        m_serverLost = false;
        m_playing = true;
    }
    emit started(path);
}

void SoundPlayer::ended(quint64 request)
{
    if (!isCurrent(request) || !m_playing)
        return;
    ++*m_request;
    m_playing = false;
    emit stopped();
}

void SoundPlayer::serverLost(const QString &what)
{
    if (m_serverLost) {
        qCDebug(lcSound).noquote() << what;
        return;
    }
    m_serverLost = true;
    qCWarning(lcSound).noquote() << what << "- sounds are silent until it is back";
}

void SoundPlayer::stop()
{
    ++*m_request;
    if (!m_stuck)
        toOutput([](SoundOutput *output) { output->stop(); });
    if (m_playing) {
        m_playing = false;
        emit stopped();
    }
}

bool SoundPlayer::isPlaying() const
{
    return m_playing;
}

#include "soundplayer.moc"
