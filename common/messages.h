// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Every message box has a single OK button and one of these looks.
enum class BoxStyle {
    Plain,
    Exclamation,
    Stop
};

inline QString appTitle()
{
    return QStringLiteral("Chalkpad");
}
