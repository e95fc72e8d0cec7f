// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fontdatabase.h"
#include "common/background.h"

#include <QFontDatabase>
#include <QThreadPool>
#include <mutex>

#ifdef CHALKPAD_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The loading of the configuration, started before the application object.
// The global pool's threads are waited for when the application object goes,
// so the program never ends with the loading half done.
QFuture<void> &fontConfiguration()
{
    static QFuture<void> loading;
    return loading;
}

} // namespace

void startLoadingFontConfiguration()
{
#ifdef CHALKPAD_HAVE_FONTCONFIG
    static std::once_flag started;
    // Plain fontconfig, no Qt in the job: this runs before the application
    // object, when no thread may touch Qt's objects yet. Qt's own FcInit()
    // later finds the configuration loaded and returns.
    std::call_once(started,
                   [] { fontConfiguration() = startInBackground(QThreadPool::globalInstance(), [] { FcInit(); }); });
#endif
}

void startReadingFonts()
{
    static std::once_flag started;
    // Any question to the font database has it read in full; the database
    // is shared by all threads and guarded, so a window that needs it
    // meanwhile waits for this reading instead of doing its own. Two
    // loadings of the configuration at once would both run to the end, so
    // this one waits for the one started before the application object.
    std::call_once(started, [] {
        runInBackground(QThreadPool::globalInstance(), [configuration = fontConfiguration()]() mutable {
            configuration.waitForFinished();
            QFontDatabase::families();
        });
    });
}
