// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's logging categories. The pupil never sees these: they are for
// whoever looks into why a picture, a sound or the options did not work
// (QT_LOGGING_RULES="chalkpad.*.debug=true" shows everything).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia) // "chalkpad.media": pictures and texts
Q_DECLARE_LOGGING_CATEGORY(lcSound) // "chalkpad.sound": decoding and playing sounds
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // "chalkpad.settings": the stored options
Q_DECLARE_LOGGING_CATEGORY(lcPractice) // "chalkpad.practice": which problem came, and why
Q_DECLARE_LOGGING_CATEGORY(lcRecords) // "chalkpad.records": the learning record
Q_DECLARE_LOGGING_CATEGORY(lcClass) // "chalkpad.class": what the teacher's class grids show
