// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QObject>
#include <QString>

class QTextToSpeech;

// Read Aloud's voice: the platform's speech engine (speech-dispatcher on
// Linux) through Qt TextToSpeech. The engine is made only when something is
// first said, and not before hold() is lifted, so a board that starts with
// Read Aloud on shows its first frame without waiting for the engine to
// connect. Everything said goes out at once and the engine speaks on its
// own; a new sentence cuts the one before short.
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
    void setLocale(const QLocale &locale);
    // Until release(), what is said waits (the latest only) instead of
    // making the engine.
    void release();
    // Says text, cutting short whatever is being said.
    void say(const QString &text);
    void stop();
    // False once the engine failed or has no voice: nothing will be heard.
    bool usable() const { return m_usable; }

signals:
    // The engine could not be made, failed, or has no voice.
    void failed();

private:
    void sayWaiting();
    bool makeEngine();
    void fail(const QString &why);

    QTextToSpeech *m_engine = nullptr;
    QLocale m_locale;
    QString m_waiting;
    bool m_held = true;
    bool m_sayPosted = false;
    bool m_usable = true;
};
