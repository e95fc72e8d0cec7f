#include "board/boardwindow.h"
#include "common/random.h"
#include "platform/desktopfeedback.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chalkpad"));
    // The board decides when the program ends (its own close, or the
    // completion dialog's Exit Program); other windows closing must not.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Arithmetic practice on a chalkboard."));
    parser.addHelpOption();
    QStringList steps;
    for (int step : zoomSteps)
        steps << QString::number(step);
    const QCommandLineOption zoomOption(
        QStringLiteral("zoom"),
        QStringLiteral("Shows the board PERCENT big for this run only (%1).").arg(steps.join(QStringLiteral(", "))),
        QStringLiteral("PERCENT"));
    parser.addOption(zoomOption);
    parser.process(app);
    std::optional<int> zoom;
    if (parser.isSet(zoomOption)) {
        zoom = parseZoom(parser.value(zoomOption));
        if (!zoom) {
            std::fprintf(stderr, "chalkpad: --zoom takes one of %s\n", qPrintable(steps.join(QStringLiteral(", "))));
            return 2;
        }
    }

    DesktopFeedback feedback;
    const std::unique_ptr<QSettings> store = openProgramStore();
    BoardWindow board(feedback, programRandom(), store.get());
    if (zoom)
        board.setZoom(*zoom);
    feedback.setParentWidget(&board);
    QObject::connect(&board, &BoardWindow::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    board.show();
    board.activateWindow();
    return app.exec();
}
