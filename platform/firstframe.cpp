// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWidget *window, std::function<void()> action)
        : QObject(window), m_window(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            // The frame is flushed once every widget of it has painted, after
            // this event: a timer of the window's runs after that.
            QTimer::singleShot(0, m_window, std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
};
} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> action)
{
    new AfterFirstFrame(window, std::move(action));
}
