// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windowsystem.h"

#include <QtGlobal>

namespace {
const char kVariable[] = "QT_QPA_PLATFORM";
bool g_set = false;
} // namespace

QByteArray preferredWindowSystem(const QByteArray &userChoice, const QByteArray &x11Display,
                                 const QByteArray &waylandDisplay)
{
    if (!userChoice.isEmpty())
        return {};
    // Wayland stays second: a DISPLAY that has gone stale must not keep the
    // program from starting.
    if (!x11Display.isEmpty())
        return QByteArrayLiteral("xcb;wayland");
    if (!waylandDisplay.isEmpty())
        return QByteArrayLiteral("wayland");
    return {};
}

void preferWindowSystem()
{
    const QByteArray chosen = preferredWindowSystem(qgetenv(kVariable), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (chosen.isEmpty())
        return;
    g_set = qputenv(kVariable, chosen);
}

void forgetWindowSystemPreference()
{
    if (g_set)
        qunsetenv(kVariable);
    g_set = false;
}
