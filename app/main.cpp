// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/programrun.h"
#include "common/commandline.h"
#include "platform/startup.h"
#include "platform/windowsystem.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

// Turns the command line into one run of the board. The options are described and checked first,
// and a command line that is already answered there ends the process before any QApplication
// exists. Otherwise the zoom and child name are handed to a ProgramRun, whose finished signal
// supplies the exit code of the event loop.
int main(int argc, char *argv[])
{
    QStringList steps;
    for (int step : zoomSteps)
        steps << QString::number(step);
    const QString zoomName = QStringLiteral("zoom");
    const QString childName = QStringLiteral("child");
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
        line.options << QCommandLineOption(
            childName,
            QCoreApplication::translate(
                "CommandLine", "Starts the board for the child called NAME, without asking who is practising."),
            QCoreApplication::translate("CommandLine", "NAME"));
        // Captures by reference outlive this lambda's call because they name only locals of main,
        // not line. An empty string means no complaint; a missing zoom option passes.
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

#ifdef Q_OS_UNIX
    // A file size limit must fail the write that crosses it, not end the
    // program in the middle of a drill.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Has to come before the QApplication, whose constructor picks the platform plugin.
    preferWindowSystem();
    prepareBoardStart();
    QApplication app(argc, argv);
    forgetWindowSystemPreference();
    finishBoardStart();
    // Without the option the name is nullopt, which stays distinct from a name given as empty
    // text.
    ProgramRun run({zoom, values.contains(childName) ? std::optional(values.value(childName)) : std::nullopt});
    // Queued because exit() does nothing before exec() runs: a finish signalled inside start()
    // waits for the loop and still ends it.
    QObject::connect(&run, &ProgramRun::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    run.start();
    return app.exec();
}
