// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/pagewindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QSaveFile>
#include <QWidget>

namespace {

// A control is named by its label for a screen reader. Qt gives a combo
// box's value as its name on Linux (the label only as a relation), so
// "Sam" is read, not "Child: Sam": the name is set from the buddy's label.
void nameByLabels(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (!buddy || !buddy->accessibleName().isEmpty())
            continue;
        QString text = label->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        text = text.trimmed();
        if (text.endsWith(u':'))
            text.chop(1);
        buddy->setAccessibleName(text);
    }
}

// Keys a page's controls leave unused come up to the page, so a filter on
// the page sees Esc wherever the focus is, unless a control took it (an open
// list, an edited cell). The controls are named when the page is shown, once
// they are all there.
class PageKeys final : public QObject {
public:
    PageKeys(QWidget *page, bool escapeCloses) : QObject(page), m_escapeCloses(escapeCloses) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            nameByLabels(static_cast<QWidget *>(parent()));
        if (m_escapeCloses && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            auto *page = static_cast<QWidget *>(parent());
            if (page->isWindow()) {
                page->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_escapeCloses;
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

void markAsWindow(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(pageAsWindow);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty("chalkpadPage", true);
}

} // namespace

void tellAsWindow(QWidget *window)
{
    markAsWindow(window);
    window->installEventFilter(new PageKeys(window, false));
}

void makePageWindow(QWidget *page)
{
    markAsWindow(page);
    page->installEventFilter(new PageKeys(page, true));
}

void nameControlsByLabels(QWidget *dialog)
{
    dialog->installEventFilter(new PageKeys(dialog, false));
}

void settleLayouts()
{
    // A page nests layouts four deep (a grid in its box, in the facts, in
    // their scroll area, in the page), and a scroll area showing or hiding
    // a scroll bar lays out what it holds again, a level or two more.
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

Result<void> saveWholeFile(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Failure {ErrorCode::WriteFailed, QCoreApplication::translate("ClassPage", "%1 could not be written: %2")
                                                    .arg(QDir::toNativeSeparators(file), out.errorString())};
    return {};
}
