// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-pictures: the parents' window, for putting the family's own
// pictures and texts into the child's reward.
#include "common/commandline.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "parents/parentsprogram.h"
#include "parents/parentwindow.h"
#include "platform/desktopfeedback.h"
#include "platform/windowsystem.h"

#include <QApplication>

// Answers the command line first and ends there if that already gives an exit status. Otherwise
// the options choose one of two runs, each with its own QApplication: with --pdf a report is
// written without an event loop and its result is the exit status; without it the window opens and
// the event loop runs until the program quits.
int main(int argc, char *argv[])
{
    const auto describe = [] {
        return CommandLineInterface {
            QCoreApplication::translate("CommandLine",
                                        "The parents' window of Chalkpad: puts the family's own pictures and texts "
                                        "into the\nchild's reward."),
            {QCommandLineOption(QStringLiteral("pdf"),
                                QCoreApplication::translate("CommandLine",
                                                            "Write the children's progress report into FILE as a "
                                                            "PDF, without a window."),
                                QStringLiteral("FILE")),
             QCommandLineOption(QStringLiteral("child"),
                                QCoreApplication::translate("CommandLine", "Only this child's report (with --pdf)."),
                                QStringLiteral("NAME")),
             QCommandLineOption(QStringLiteral("group"),
                                QCoreApplication::translate("CommandLine",
                                                            "As the class's teacher, a page for each pupil of this "
                                                            "group on the school's server (with --pdf)."),
                                QStringLiteral("GROUP")),
             QCommandLineOption(QStringLiteral("class"),
                                QCoreApplication::translate("CommandLine",
                                                            "As the class's teacher, a page for each pupil of the "
                                                            "class on the school's server (with --pdf)."))},
            [](const QHash<QString, QString> &given) {
                // Each of these options only narrows a report, so the first one found without
                // --pdf is named in the message: --group alone gives "--group goes with --pdf."
                for (const char *option : {"child", "group", "class"})
                    if (given.contains(QLatin1String(option)) && !given.contains(QStringLiteral("pdf")))
                        return QCoreApplication::translate("CommandLine", "--%1 goes with --pdf.")
                            .arg(QLatin1String(option));
                // Each bool counts as 0 or 1, so --child with --class adds up to 2 and is refused,
                // while --pdf alone adds up to 0 and passes.
                if (int(given.contains(QStringLiteral("child"))) + int(given.contains(QStringLiteral("group")))
                        + int(given.contains(QStringLiteral("class")))
                    > 1)
                    return QCoreApplication::translate("CommandLine", "--child, --group and --class go one at a time.");
                return QString();
            }};
    };
    QHash<QString, QString> given;
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-pictures", describe, &given))
        return *status;

    if (given.contains(QStringLiteral("pdf"))) {
        // For a scheduled job: drawn off screen, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt reads QT_QPA_PLATFORM while QApplication is constructed, so the variable has to be
        // set before this line.
        QApplication app(argc, argv);
        installTranslations(&app);
        // Both options share one call. With --class there is no "group" key, so value() hands over
        // an empty name; --group passes the name given.
        if (given.contains(QStringLiteral("group")) || given.contains(QStringLiteral("class")))
            return ParentsProgram::writeClassReport(given.value(QStringLiteral("pdf")),
                                                    given.value(QStringLiteral("group")));
        // Without --child the name passed is empty.
        return ParentsProgram::writeChildrenReport(given.value(QStringLiteral("pdf")),
                                                   given.value(QStringLiteral("child")));
    }

    // The platform plugin is picked inside the QApplication constructor, so a preference counts
    // only if made before it and can be dropped straight after.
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

    // The two need each other: the program is built with the feedback, and the feedback then gets
    // the program's window as its parent. Locals are destroyed in reverse order, so the feedback
    // outlives the program.
    DesktopFeedback feedback;
    ParentsProgram program(feedback, ParentsProgram::defaultPlaces());
    feedback.setParentWidget(&program.window());
    program.show();
    return app.exec();
}
