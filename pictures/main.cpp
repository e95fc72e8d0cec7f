// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-pictures: the parents' window, for putting the family's own
// pictures and texts into the child's reward.
#include "common/commandline.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "pictures/parentwindow.h"
#include "platform/desktopfeedback.h"
#include "platform/windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const auto describe = [] {
        return CommandLineInterface {
            QCoreApplication::translate("CommandLine",
                                        "The parents' window of Chalkpad: puts the family's own pictures and texts "
                                        "into the\nchild's reward."),
            {},
            {}};
    };
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-pictures", describe))
        return *status;

    preferWindowSystem();
    QApplication app(argc, argv);
    forgetWindowSystemPreference();
    installTranslations(&app);
    QApplication::setApplicationVersion(QStringLiteral(CHALKPAD_VERSION));
    QApplication::setApplicationName(QStringLiteral("Chalkpad Pictures"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.chalkpad.Pictures"));
    // The same pack the board finds, so the window shows what the child
    // sees for every picture the family has not replaced.
    setShippedMediaDirectories(findShippedMediaDirectories(QCoreApplication::applicationDirPath()));

    DesktopFeedback feedback;
    ParentPicturesWindow window(feedback, mediaDirectory());
    feedback.setParentWidget(&window);
    window.show();
    window.activateWindow();
    return app.exec();
}
