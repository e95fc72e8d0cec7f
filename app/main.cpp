#include "board/frmblackboard.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "settings/storedoptions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <optional>

namespace {

// Answers --help and --version, and turns away anything else, before the
// window system is asked for: both answers must work without a display,
// from a terminal or a package's checks. Returns the exit status when the
// program is to end here.
std::optional<int> answerCommandLine(int &argc, char **argv)
{
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "chalkpad: %s Try 'chalkpad --help'.\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("chalkpad %s\n", CHALKPAD_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "chalkpad: unexpected argument '%s'. Try 'chalkpad --help'.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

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
    frmBlackBoard board(feedback, programRandom(), store.get());
    feedback.setParentWidget(&board);
    QObject::connect(&board, &frmBlackBoard::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    board.show();
    board.activateWindow();
    return app.exec();
}
