#include "common/logging.h"

Q_LOGGING_CATEGORY(lcMedia, "chalkpad.media", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "chalkpad.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "chalkpad.settings", QtInfoMsg)
