// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech.h"
#include "common/logging.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QVoice>

Speech::Speech(QObject *parent) : QObject(parent)
{ }

Speech::~Speech() = default;

bool Speech::engineInstalled()
{
    return !QTextToSpeech::availableEngines().isEmpty();
}

QString Speech::installHint()
{
    return tr("To hear the problems, install speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin.");
}

void Speech::setLocale(const QLocale &locale)
{
    m_locale = locale;
    if (m_engine)
        m_engine->setLocale(locale);
}

void Speech::release()
{
    m_held = false;
    if (!m_waiting.isEmpty())
        say(m_waiting);
}

void Speech::say(const QString &text)
{
    if (!m_usable || text.isEmpty())
        return;
    m_waiting = text;
    if (m_held || m_sayPosted)
        return;
    // Said on the next turn of the event loop: the engine's call waits for
    // its service's answer, and the board's repaint, asked for before, goes
    // out first. Of several sentences in one turn the last is said.
    m_sayPosted = true;
    QMetaObject::invokeMethod(this, &Speech::sayWaiting, Qt::QueuedConnection);
}

void Speech::sayWaiting()
{
    m_sayPosted = false;
    const QString text = std::exchange(m_waiting, QString());
    if (!m_usable || text.isEmpty() || (!m_engine && !makeEngine()))
        return;
    if (m_engine->state() == QTextToSpeech::Speaking)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
    m_engine->say(text);
}

void Speech::stop()
{
    m_waiting.clear();
    if (m_engine)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
}

bool Speech::makeEngine()
{
    if (!engineInstalled()) {
        fail(QStringLiteral("no speech engine is installed"));
        return false;
    }
    m_engine = new QTextToSpeech(this);
    if (m_engine->state() == QTextToSpeech::Error) {
        fail(m_engine->errorString());
        return false;
    }
    m_engine->setLocale(m_locale);
    if (m_engine->availableVoices().isEmpty()) {
        fail(QStringLiteral("the speech engine has no voice"));
        return false;
    }
    connect(m_engine, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason reason, const QString &why) {
                // A sentence that could not be said is no reason to give up;
                // an engine that lost its service is.
                if (reason == QTextToSpeech::ErrorReason::Initialization)
                    fail(why);
                else
                    qCWarning(lcMedia).noquote() << "speech:" << why;
            });
    return true;
}

void Speech::fail(const QString &why)
{
    if (!m_usable)
        return;
    qCWarning(lcMedia).noquote() << "Read Aloud is not available:" << why;
    m_usable = false;
    m_waiting.clear();
    if (m_engine) {
        m_engine->deleteLater();
        m_engine = nullptr;
    }
    emit failed();
}
