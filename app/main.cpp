// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardwindow.h"
#include "common/commandline.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList steps;
    for (int step : zoomSteps)
        steps << QString::number(step);
    const QCommandLineOption zoomOption(
        QStringLiteral("zoom"),
        QStringLiteral("Shows the board PERCENT big for this run only (%1).").arg(steps.join(QStringLiteral(", "))),
        QStringLiteral("PERCENT"));
    QHash<QString, QString> values;
    if (const std::optional<int> status = answerCommandLine(
            argc, argv, "chalkpad",
            QStringLiteral(
                "Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture."),
            {zoomOption}, &values))
        return *status;
    std::optional<int> zoom;
    if (values.contains(QStringLiteral("zoom"))) {
        zoom = parseZoom(values.value(QStringLiteral("zoom")));
        if (!zoom) {
            std::fprintf(stderr, "chalkpad: --zoom takes one of %s\n", qPrintable(steps.join(QStringLiteral(", "))));
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chalkpad"));
    QApplication::setApplicationVersion(QStringLiteral(CHALKPAD_VERSION));
    // The windows belong to the menu entry of this id (its icon, its name in
    // the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.chalkpad.Chalkpad"));
    // The board decides when the program ends (its own close, or the
    // completion dialog's Exit Program); other windows closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The sample pack installed with the program stands in for every media
    // file the user has not put in the media folder.
    setShippedMediaDirectories(findShippedMediaDirectories(QCoreApplication::applicationDirPath()));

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
