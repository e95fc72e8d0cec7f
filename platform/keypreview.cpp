// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Handler handler, Handler probe)
    : QObject(window), m_window(window), m_handler(std::move(handler)), m_probe(std::move(probe))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::belongsToWindow(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == m_window;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (belongsToWindow(watched) && m_probe(static_cast<QKeyEvent *>(event))) {
            event->accept(); // deliver it as a key press, to us, not as a shortcut
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (belongsToWindow(watched)) {
            if (m_handler(key)) {
                m_swallowedKeys.insert(key->key());
                return true;
            }
        } else if (key->isAutoRepeat() && m_swallowedKeys.contains(key->key())) {
            // A key held down after it opened a message box must not go on
            // to press that box's button.
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_swallowedKeys.contains(key->key())) {
            if (!key->isAutoRepeat())
                m_swallowedKeys.remove(key->key());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
