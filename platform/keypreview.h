// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QSet>
#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key before its controls do. A focused button
// takes Return and Space for itself before its window hears of them, so the
// preview has to sit on the application. It also claims the shortcut
// override for the keys it takes, and swallows the matching key releases,
// so a button never acts on the second half of a key it did not see.
class KeyPreview : public QObject {
public:
    // handler returns true when it took the key: no control receives it.
    using Handler = std::function<bool(QKeyEvent *)>;
    // probe answers, without acting, whether handler would take the key.
    KeyPreview(QWidget *window, Handler handler, Handler probe);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(QObject *watched) const;
    QWidget *m_window;
    Handler m_handler;
    Handler m_probe;
    QSet<int> m_swallowedKeys;
};
