// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-media [FOLDER]
// Fills the media folder (or FOLDER) with the sample pictures, texts and
// sounds. Only missing files are written; nothing that is there is replaced.
//
// chalkpad-media --picture N FILE [--text TEXTFILE]
// Puts the picture FILE (any format Qt reads) into the media folder as
// picture N, and TEXTFILE as its text, as the parents' window does.
#include "common/translations.h"
#include "media/mediadir.h"
#include "parents/picturereplace.h"
#include "tools/mediapack.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// What the command line asks for, read before any window system starts.
struct Request {
    std::optional<int> exitNow; // --help, --version or a mistake: end with this
    QString folder; // the folder to fill
    QString slot; // --picture N: the slot, else empty
    QString pictureFile; // with --picture: the picture to put in
    std::optional<QString> textFile;
};

Request readCommandLine(int &argc, char **argv)
{
    QCoreApplication core(argc, argv);
    installTranslations(&core);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "MediaTool", "Writes the sample pictures, texts and sounds of Chalkpad that are missing from FOLDER\n"
                         "(by default the media folder, %1). Existing files are left alone.\n"
                         "With --picture N FILE, puts FILE into the media folder as picture N instead\n"
                         "(0 to 9, or 100 to 109), upright and at most %2 x %3, as a 24-bit BMP.")
            .arg(QDir::toNativeSeparators(mediaDirectory()))
            .arg(kLargestPicture.width())
            .arg(kLargestPicture.height()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version and exit."));
    const QCommandLineOption picture(
        QStringLiteral("picture"),
        QCoreApplication::translate("MediaTool", "Put the picture FILE into the media folder as picture N."),
        QStringLiteral("N"));
    const QCommandLineOption text(
        QStringLiteral("text"), QCoreApplication::translate("MediaTool", "With --picture: TEXTFILE becomes its text."),
        QCoreApplication::translate("MediaTool", "TEXTFILE"));
    parser.addOptions({help, version, picture, text});
    parser.addPositionalArgument(QCoreApplication::translate("MediaTool", "FOLDER"),
                                 QCoreApplication::translate("MediaTool", "The folder to fill."),
                                 QCoreApplication::translate("MediaTool", "[FOLDER | FILE]"));

    Request request;
    auto refuse = [&request](const QString &why) {
        std::fprintf(
            stderr, "chalkpad-media: %s %s\n", qPrintable(why),
            qPrintable(
                QCoreApplication::translate("CommandLine", "Try '%1 --help'.").arg(QLatin1String("chalkpad-media"))));
        request.exitNow = 2;
        return request;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        request.exitNow = 0;
        return request;
    }
    if (parser.isSet(version)) {
        std::printf("chalkpad-media %s\n", CHALKPAD_VERSION);
        request.exitNow = 0;
        return request;
    }
    const QStringList args = parser.positionalArguments();
    if (parser.isSet(picture)) {
        if (args.size() != 1)
            return refuse(QCoreApplication::translate("MediaTool", "--picture N takes one picture FILE."));
        request.slot = parser.value(picture);
        request.pictureFile = args[0];
        if (parser.isSet(text))
            request.textFile = parser.value(text);
        return request;
    }
    if (parser.isSet(text))
        return refuse(QCoreApplication::translate("MediaTool", "--text goes with --picture."));
    if (args.size() > 1)
        return refuse(QCoreApplication::translate("MediaTool", "one folder at most, not %1.").arg(args.size()));
    request.folder = args.isEmpty() ? mediaDirectory() : args[0];
    return request;
}

int replacePicture(const Request &request)
{
    const std::optional<int> slot = parseSlot(request.slot);
    if (!slot) {
        std::fprintf(stderr, "chalkpad-media: %s\n",
                     qPrintable(QCoreApplication::translate("MediaTool", "no picture '%1': give 0 to 9 or 100 to 109")
                                    .arg(request.slot)));
        return 2;
    }
    // The text is read before anything is written, so a bad TEXTFILE
    // changes nothing at all; picture and text then go in together or not
    // at all.
    std::optional<QString> text;
    if (request.textFile) {
        Result<QString> read = readTextSource(*request.textFile);
        if (!read) {
            std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(read.message()));
            return 1;
        }
        text = std::move(*read);
    }
    const Result<QStringList> written = replaceSlot(mediaDirectory(), *slot, request.pictureFile, text);
    if (!written) {
        std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(written.message()));
        return written.code() == ErrorCode::OutOfRange ? 2 : 1;
    }
    for (const QString &path : *written)
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // Under a file-size limit (ulimit -f) the system would kill the tool
    // at the first write past it, silently; ignored, the write fails and
    // the tool says which file could not be written and that the old one
    // stays.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Read first, so --help and --version answer anywhere, and an option is
    // never taken for a folder name.
    const Request request = readCommandLine(argc, argv);
    if (request.exitNow)
        return *request.exitNow;

    // The pictures are painted off screen: no display is needed, and the
    // one the caller may have set (or lack) must not stop the tool.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installTranslations(&app);

    if (!request.slot.isEmpty())
        return replacePicture(request);

    const MediaPackReport report = fillMediaPack(request.folder);
    for (const QString &path : report.written)
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
    if (report.written.isEmpty() && report.errors.isEmpty())
        std::printf("%s\n",
                    qPrintable(QCoreApplication::translate("MediaTool", "nothing to do: every file is already in %1")
                                   .arg(QDir::toNativeSeparators(request.folder))));
    for (const QString &error : report.errors)
        std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(error));
    return report.errors.isEmpty() ? 0 : 1;
}
