// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/logging.h"

// Debug messages (a sound file that is simply not there, say) only when asked for.
Q_LOGGING_CATEGORY(lcMedia, "chalkpad.media", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "chalkpad.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "chalkpad.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPractice, "chalkpad.practice", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRecords, "chalkpad.records", QtInfoMsg)
Q_LOGGING_CATEGORY(lcClass, "chalkpad.class", QtInfoMsg)
