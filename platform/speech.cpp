// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech.h"
#include "common/logging.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextToSpeech>
#include <QVoice>
#include <utility>

namespace {

// The sentence's hand-over to the speech thread, posted at the low priority
// a window's repaint request has, so it comes after the repaints asked for
// before it: the new problem is on screen before the speech thread, the
// engine and its service wake and take the processors. A queued call would
// come first, since it has the normal priority.
const QEvent::Type handOverEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

// The engine, on the speech thread.
class SpeechVoice : public QObject {
    Q_OBJECT
public:
    explicit SpeechVoice(const QLocale &locale) : m_locale(locale) { }

    void say(const QString &text)
    {
        if (!m_engine && !makeEngine())
            return;
        // Qt stops what is being said before it says the next.
        m_engine->say(text);
    }
    void stop()
    {
        if (m_engine)
            m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
    }

signals:
    void failed(const QString &why);

private:
    bool makeEngine()
    {
        if (m_broken)
            return false;
        m_broken = true;
        if (!Speech::engineInstalled()) {
            emit failed(QStringLiteral("no speech engine is installed"));
            return false;
        }
        auto *engine = new QTextToSpeech(this);
        if (engine->state() == QTextToSpeech::Error) {
            emit failed(engine->errorString());
            return false;
        }
        engine->setLocale(m_locale);
        if (engine->availableVoices().isEmpty()) {
            emit failed(QStringLiteral("the speech engine has no voice"));
            return false;
        }
        connect(engine, &QTextToSpeech::errorOccurred, this,
                [this](QTextToSpeech::ErrorReason reason, const QString &why) {
                    // A sentence that could not be said is no reason to give
                    // up; an engine that lost its service is.
                    if (reason == QTextToSpeech::ErrorReason::Initialization)
                        emit failed(why);
                    else
                        qCWarning(lcMedia).noquote() << "speech:" << why;
                });
        m_engine = engine;
        m_broken = false;
        return true;
    }

    QLocale m_locale;
    QTextToSpeech *m_engine = nullptr;
    bool m_broken = false;
};

Speech::Speech(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("speech"));
}

Speech::~Speech()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

bool Speech::engineInstalled()
{
    return !QTextToSpeech::availableEngines().isEmpty();
}

QString Speech::installHint()
{
    return tr("To hear the problems, install speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin.");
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
    // Handed over on the next turn of the event loop, after the board's
    // repaint asked for before; of several sentences in one turn the last.
    m_sayPosted = true;
    QCoreApplication::postEvent(this, new QEvent(handOverEvent), Qt::LowEventPriority);
}

bool Speech::event(QEvent *event)
{
    if (event->type() != handOverEvent)
        return QObject::event(event);
    sayWaiting();
    return true;
}

void Speech::sayWaiting()
{
    m_sayPosted = false;
    const QString text = std::exchange(m_waiting, QString());
    if (!m_usable || text.isEmpty())
        return;
    if (!m_voice) {
        m_voice = new SpeechVoice(m_locale);
        m_voice->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_voice, &QObject::deleteLater);
        connect(m_voice, &SpeechVoice::failed, this, &Speech::fail);
        m_thread.start();
    }
    QMetaObject::invokeMethod(
        m_voice, [voice = m_voice, text] { voice->say(text); }, Qt::QueuedConnection);
}

void Speech::stop()
{
    m_waiting.clear();
    if (m_voice)
        QMetaObject::invokeMethod(
            m_voice, [voice = m_voice] { voice->stop(); }, Qt::QueuedConnection);
}

void Speech::fail(const QString &why)
{
    if (!m_usable)
        return;
    qCWarning(lcMedia).noquote() << "Read Aloud is not available:" << why;
    m_usable = false;
    m_waiting.clear();
    emit failed();
}

#include "speech.moc"
