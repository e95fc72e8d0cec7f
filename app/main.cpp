#include "board/boardwindow.h"
#include "common/random.h"
#include "platform/desktopfeedback.h"
#include "settings/storedoptions.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chalkpad"));
    // The board decides when the program ends (its own close, or the
    // completion dialog's Exit Program); other windows closing must not.
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopFeedback feedback;
    const std::unique_ptr<QSettings> store = openProgramStore();
    BoardWindow board(feedback, programRandom(), store.get());
    feedback.setParentWidget(&board);
    QObject::connect(&board, &BoardWindow::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    board.show();
    board.activateWindow();
    return app.exec();
}
