// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program.h"
#include "common/commandline.h"
#include "common/random.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QStringList steps;
    for (int step : zoomSteps)
        steps << QString::number(step);
    const QString zoomName = QStringLiteral("zoom");
    const auto describe = [&] {
        CommandLineInterface line;
        line.description = QCoreApplication::translate(
            "CommandLine",
            "Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture.");
        line.options << QCommandLineOption(
            zoomName,
            QCoreApplication::translate("CommandLine", "Shows the board PERCENT big for this run only (%1).")
                .arg(steps.join(QStringLiteral(", "))),
            QCoreApplication::translate("CommandLine", "PERCENT"));
        line.check = [&](const QHash<QString, QString> &given) {
            if (given.contains(zoomName) && !parseZoom(given.value(zoomName)))
                return QCoreApplication::translate("CommandLine", "--zoom takes one of %1")
                    .arg(steps.join(QStringLiteral(", ")));
            return QString();
        };
        return line;
    };
    QHash<QString, QString> values;
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad", describe, &values))
        return *status;
    std::optional<int> zoom;
    if (values.contains(zoomName))
        zoom = parseZoom(values.value(zoomName));

    QApplication app(argc, argv);
    installTranslations(&app);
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
    Program program(feedback, programRandom(), store.get());
    BoardWindow &board = program.board();
    if (zoom)
        board.setZoom(*zoom);
    feedback.setParentWidget(&board);
    QObject::connect(&board, &BoardWindow::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    board.show();
    board.activateWindow();
    return app.exec();
}
