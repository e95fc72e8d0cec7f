// chalkpad-media [FOLDER]
// Fills the media folder (or FOLDER) with the sample pictures, texts and
// sounds. Only missing files are written; nothing that is there is replaced.
#include "media/mediadir.h"
#include "tools/mediapack.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QString folder;
    {
        // Read before any window system is started, so --help and --version
        // answer anywhere, and an option is never taken for a folder name.
        const QCoreApplication core(argc, argv);
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Writes the sample pictures, texts and sounds of Chalkpad that are missing from FOLDER\n"
                           "(by default the media folder, %1). Existing files are left alone.")
                .arg(QDir::toNativeSeparators(mediaDirectory())));
        const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Show this help and exit."));
        const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Show the version and exit."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The folder to fill."),
                                     QStringLiteral("[FOLDER]"));
        if (!parser.parse(QCoreApplication::arguments())) {
            std::fprintf(stderr, "chalkpad-media: %s Try 'chalkpad-media --help'.\n", qPrintable(parser.errorText()));
            return 2;
        }
        if (parser.isSet(help)) {
            std::fputs(qPrintable(parser.helpText()), stdout);
            return 0;
        }
        if (parser.isSet(version)) {
            std::printf("chalkpad-media %s\n", CHALKPAD_VERSION);
            return 0;
        }
        const QStringList args = parser.positionalArguments();
        if (args.size() > 1) {
            std::fprintf(stderr, "chalkpad-media: one folder at most, not %lld. Try 'chalkpad-media --help'.\n",
                         static_cast<long long>(args.size()));
            return 2;
        }
        folder = args.isEmpty() ? mediaDirectory() : args[0];
    }

    // The pictures are painted off screen: no display is needed, and the
    // one the caller may have set (or lack) must not stop the tool.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const MediaPackReport report = fillMediaPack(folder);
    for (const QString &path : report.written)
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
    if (report.written.isEmpty() && report.errors.isEmpty())
        std::printf("nothing to do: every file is already in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    for (const QString &error : report.errors)
        std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(error));
    return report.errors.isEmpty() ? 0 : 1;
}
