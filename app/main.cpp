// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/programrun.h"
#include "platform/startup.h"
#include "platform/windowsystem.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char *argv[])
{
    ProgramRun::Choices choices;
    if (const std::optional<int> status = ProgramRun::readCommandLine(argc, argv, &choices))
        return *status;

#ifdef Q_OS_UNIX
    // A file size limit must fail the write that crosses it, not end the
    // program in the middle of a drill.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    preferWindowSystem();
    prepareBoardStart();
    QApplication app(argc, argv);
    forgetWindowSystemPreference();
    finishBoardStart();
    ProgramRun run(choices);
    QObject::connect(&run, &ProgramRun::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    run.start();
    return app.exec();
}
