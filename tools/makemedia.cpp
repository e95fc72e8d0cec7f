// chalkpad-media [FOLDER]
// Fills the media folder (or FOLDER) with the sample pictures, texts and
// sounds. Only missing files are written; nothing that is there is replaced.
//
// chalkpad-media --picture N FILE [--text TEXTFILE]
// Puts the picture FILE (any format Qt reads) into the media folder as
// picture N, and TEXTFILE as its text, as the parents' window does.
#include "media/mediadir.h"
#include "pictures/picturereplace.h"
#include "reward/textfile.h"
#include "tools/mediapack.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

int replacePicture(const QStringList &args)
{
    const bool withText = args.size() == 4 && args[2] == QLatin1String("--text");
    if (args.size() != 2 && !withText) {
        std::fprintf(stderr, "usage: chalkpad-media --picture N FILE [--text TEXTFILE]\n"
                             "Puts the picture FILE into the media folder as picture N (0 to 9, or 100 to 109),\n"
                             "upright and at most %d x %d, as a 24-bit BMP; TEXTFILE becomes its text.\n",
                     kLargestPicture.width(), kLargestPicture.height());
        return 2;
    }
    const std::optional<int> slot = parseSlot(args[0]);
    if (!slot) {
        std::fprintf(stderr, "chalkpad-media: no picture '%s': give 0 to 9 or 100 to 109\n", qPrintable(args[0]));
        return 2;
    }
    // The text is read before anything is written, so a bad TEXTFILE
    // changes nothing at all.
    std::optional<QString> text;
    if (withText) {
        text = readTextFile(args[3]);
        if (!text) {
            std::fprintf(stderr, "chalkpad-media: cannot read the text file %s\n",
                         qPrintable(QDir::toNativeSeparators(args[3])));
            return 1;
        }
    }
    const QString folder = mediaDirectory();
    const SlotChange picture = replaceSlotPicture(folder, *slot, args[1]);
    if (!picture.ok) {
        std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(picture.message));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(picture.path)));
    if (text) {
        const SlotChange written = writeSlotText(folder, *slot, *text);
        if (!written.ok) {
            std::fprintf(stderr, "chalkpad-media: %s\n", qPrintable(written.message));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(written.path)));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The pictures are painted off screen: no display is needed, and the
    // one the caller may have set (or lack) must not stop the tool.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--picture"))
        return replacePicture(args.mid(1));
    if (args.size() > 1 || (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help")))) {
        std::fprintf(stderr, "usage: chalkpad-media [FOLDER]\n"
                             "       chalkpad-media --picture N FILE [--text TEXTFILE]\n"
                             "Writes the sample pictures, texts and sounds that are missing from FOLDER\n"
                             "(by default the media folder, %s). Existing files are left alone.\n"
                             "With --picture, puts FILE into the media folder as picture N instead.\n",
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
