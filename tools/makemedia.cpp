// chalkpad-media [FOLDER]
// Fills the media folder (or FOLDER) with the sample pictures, texts and
// sounds. Only missing files are written; nothing that is there is replaced.
#include "media/mediadir.h"
#include "tools/mediapack.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The pictures are painted off screen: no display is needed, and the
    // one the caller may have set (or lack) must not stop the tool.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() > 1 || (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help")))) {
        std::fprintf(stderr, "usage: chalkpad-media [FOLDER]\n"
                             "Writes the sample pictures, texts and sounds that are missing from FOLDER\n"
                             "(by default the media folder, %s). Existing files are left alone.\n",
                     qPrintable(QDir::toNativeSeparators(mediaDirectory())));
        return args.size() == 1 && args[0].startsWith(QLatin1Char('-')) ? 0 : 2;
    }
    const QString folder = args.isEmpty() ? mediaDirectory() : args[0];

    const MediaPackReport report = fillMediaPack(folder);
    for (const QString &path : report.written)
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
    if (report.written.isEmpty() && report.errors.isEmpty())
        std::printf("nothing to do: every file is already in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    for (const QString &error : report.errors)
        std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(error));
    return report.errors.isEmpty() ? 0 : 1;
}
