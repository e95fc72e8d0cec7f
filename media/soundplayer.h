#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QAudioSink;
class QBuffer;
class QTimer;

// Plays one sound file at a time in the background. play() returns at once;
// a newer sound cuts off the one playing; a file that cannot be read plays
// nothing and says nothing; with no audio device or sound server every sound
// is silent. The audio device is not touched until the first sound.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString &path);
    void stop();

    // True while a sound is going out to an audio device.
    bool isPlaying() const;
    // The path of the last sound that decoded and was started, whether or
    // not there was a device to hear it on.
    QString lastStarted() const { return m_lastStarted; }

signals:
    // A sound decoded and was started (silently when there is no device).
    void started(const QString &path);
    // The sound that was going out to a device has ended or been cut off.
    void stopped();

private:
    void checkProgress();
    void release();

    QAudioSink *m_sink = nullptr;
    QBuffer *m_source = nullptr;
    QTimer *m_watch;
    QElapsedTimer m_clock;
    qint64 m_soundMs = 0;
    qint64 m_drainedAtMs = -1;
    QString m_lastStarted;
};
