// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QObject>
#include <QString>
#include <QThread>

class SpeechVoice;

// Read Aloud's voice: the platform's speech engine (speech-dispatcher on
// Linux) through Qt TextToSpeech. The engine lives on a thread of its own,
// made when something is first said and not before release(), so the board
// neither shows its first frame later nor waits while the engine connects
// to its service (or starts it) or hands it a sentence. A new sentence cuts
// the one before short.
class Speech : public QObject {
    Q_OBJECT
public:
    explicit Speech(QObject *parent = nullptr);
    ~Speech() override;

    // Whether a speech engine is installed at all; no engine is made.
    static bool engineInstalled();
    // What to install for Read Aloud, for the greyed item's tooltip.
    static QString installHint();

    // The language to speak in; the engine picks a voice for it.
    void setLocale(const QLocale &locale) { m_locale = locale; }
    // Until release(), what is said waits (the latest only).
    void release();
    // Says text, cutting short whatever is being said.
    void say(const QString &text);
    void stop();
    // False once the engine failed or has no voice: nothing will be heard.
    bool usable() const { return m_usable; }

signals:
    // The engine could not be made, failed, or has no voice.
    void failed();

protected:
    bool event(QEvent *event) override;

private:
    void sayWaiting();
    void fail(const QString &why);

    QThread m_thread;
    SpeechVoice *m_voice = nullptr; // on m_thread
    QLocale m_locale;
    QString m_waiting;
    bool m_held = true;
    bool m_sayPosted = false;
    bool m_usable = true;
};
