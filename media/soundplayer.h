// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;
class QTimer;
class SoundOutput;
struct DecodedSound;

// Plays one sound file at a time in the background. play() returns at once:
// the file is decoded on a worker thread, and made ready for the device and
// played on the sinks' thread (one for all players), so the caller never
// waits for a decoder or for the sound server, even one that hangs; nor does
// the player's destructor. The newest sound
// wins: it cuts off the one playing, and one asked for before it that is
// still being decoded never starts. A file that cannot be read plays nothing
// and shows nothing (the reason goes to the log, category chalkpad.sound);
// with no audio device or sound server every sound is silent. A sound server
// that goes away, even in the middle of a sound, or stops answering, only
// silences the sounds (with one warning in the log) until it is back. The audio device is not
// touched until a sound has decoded. Nothing the player does throws into its
// caller.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString &path);
    // Silences the sound playing and drops any still being decoded.
    void stop();

    // True while a sound is going out to an audio device.
    bool isPlaying() const;
    // The path of the last sound that decoded and was handed to the device,
    // whether or not there was a device to hear it on.
    QString lastStarted() const { return m_lastStarted; }

signals:
    // A sound decoded and was started (silently when there is no device).
    void started(const QString &path);
    // The sound that was going out to a device has ended or been cut off.
    void stopped();
    // The newest sound asked for cannot be played (missing, not a regular
    // file, not a sound, no memory for it); it stays silent.
    void refused(const QString &path);

private:
    bool isCurrent(quint64 request) const { return m_request->load() == request; }
    void decoded(quint64 request, const QString &path, const std::shared_ptr<DecodedSound> &sound);
    void opened(quint64 request, const QString &path, bool heard);
    void ended(quint64 request);
    void refuse(quint64 request, const QString &path, const Failure &why);
    // Runs work on the worker while the request is still the newest, and
    // then with its value here if it still is; a failure is the request's
    // refusal.
    template <typename T, typename Work, typename Then>
    void onWorker(quint64 request, const QString &path, Work work, Then then);
    // Hands a call to the sinks' thread and expects its answer within
    // kAnswerMs; false when there is no output to take it.
    template <typename Call> bool toOutput(Call call);
    void answered(quint64 asked);
    void makeOutput();
    // Logs a sound server that is gone once, not at every sound it misses.
    void serverLost(const QString &what);

    // This player's sinks, on the sinks' thread (see soundplayer.cpp); made
    // at the first sound that decodes, deleted there after the player.
    SoundOutput *m_output = nullptr;
    // The sinks' thread has not answered for kAnswerMs: held in Qt by a
    // sound server that stalled. Sounds are silent until it answers.
    bool m_stuck = false;
    QTimer *m_answer;
    quint64 m_asked = 0;
    std::unique_ptr<QThreadPool> m_workers;
    // Bumped by every play() and stop(): work done for an older request is
    // thrown away, on the worker and on the output's thread alike, and a
    // decode under way gives up at its next chunk. Shared with the output,
    // which may outlive the player when stuck.
    std::shared_ptr<std::atomic<quint64>> m_request;
    bool m_playing = false;
    bool m_serverLost = false;
    QString m_lastStarted;
};
