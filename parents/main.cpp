// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-pictures: the parents' window, for putting the family's own
// pictures and texts into the child's reward.
#include "common/translations.h"
#include "parents/parentsprogram.h"
#include "parents/parentwindow.h"
#include "platform/desktopfeedback.h"
#include "platform/windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ParentsProgram::Request request;
    if (const std::optional<int> status = ParentsProgram::readCommandLine(argc, argv, &request))
        return *status;

    if (request.pdf) {
        // For a scheduled job: drawn off screen, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        installTranslations(&app);
        return ParentsProgram::writeReport(request);
    }

    preferWindowSystem();
    QApplication app(argc, argv);
    forgetWindowSystemPreference();
    installTranslations(&app);
    ParentsProgram::prepareApplication();

    DesktopFeedback feedback;
    ParentsProgram program(feedback, ParentsProgram::defaultPlaces());
    feedback.setParentWidget(&program.window());
    program.show();
    return app.exec();
}
