// chalkpad-pictures: the parents' window, for putting the family's own
// pictures and texts into the child's reward.
#include "media/mediadir.h"
#include "pictures/parentwindow.h"
#include "platform/desktopfeedback.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chalkpad Pictures"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.chalkpad.Pictures"));

    DesktopFeedback feedback;
    ParentPicturesWindow window(feedback, mediaDirectory());
    feedback.setParentWidget(&window);
    window.show();
    window.activateWindow();
    return app.exec();
}
