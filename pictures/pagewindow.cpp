// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pagewindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Keys a page's controls leave unused come up to the page, so a filter on
// the page sees Esc wherever the focus is, unless a control took it (an open
// list, an edited cell).
class EscapeCloses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            auto *page = static_cast<QWidget *>(parent());
            if (page->isWindow()) {
                page->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A plain QWidget at the top is a "filler" to a screen reader; a page that
// is a window is told as a frame, with its title as its name.
QAccessibleInterface *pageAsWindow(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow() || !widget->property("chalkpadPage").toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window, widget->windowTitle());
}

} // namespace

void tellAsWindow(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(pageAsWindow);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty("chalkpadPage", true);
}

void makePageWindow(QWidget *page)
{
    tellAsWindow(page);
    page->installEventFilter(new EscapeCloses(page));
}
