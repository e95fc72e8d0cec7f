#include "common/logging.h"

Q_LOGGING_CATEGORY(lcMedia, "chalkpad.media")
Q_LOGGING_CATEGORY(lcSound, "chalkpad.sound")
Q_LOGGING_CATEGORY(lcSettings, "chalkpad.settings")
