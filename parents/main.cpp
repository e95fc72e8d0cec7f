// SPDX-License-Identifier: GPL-3.0-or-later
// chalkpad-pictures: the parents' window, for putting the family's own
// pictures and texts into the child's reward.
#include "common/commandline.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "parents/parentwindow.h"
#include "parents/progresspage.h"
#include "record/serversync.h"
#include "report/classreport.h"
#include "platform/desktopfeedback.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <cstdio>

namespace {

// --pdf FILE [--child NAME]: 0 when written, 1 when the record or the file
// failed, 2 for a child the record does not know.
int writeReportFile(const QString &file, const QString &childName)
{
    Result<std::unique_ptr<RecordProgressSource>> source = RecordProgressSource::open(recordFilePath());
    if (!source) {
        std::fprintf(stderr, "chalkpad-pictures: %s\n", qPrintable(source.message()));
        return 1;
    }
    QList<RecordChild> children;
    if (!childName.isEmpty()) {
        Result<QList<RecordChild>> all = (*source)->children();
        if (!all) {
            std::fprintf(stderr, "chalkpad-pictures: %s\n", qPrintable(all.message()));
            return 1;
        }
        for (const RecordChild &child : *all)
            if (child.name == childName)
                children.append(child);
        if (children.isEmpty()) {
            std::fprintf(
                stderr, "chalkpad-pictures: %s\n",
                qPrintable(QCoreApplication::translate("CommandLine", "no child is called %1.").arg(childName)));
            return 2;
        }
    }
    if (Result<void> written = writeProgressPdf(**source, children, defaultQuickMillis, file); !written) {
        std::fprintf(stderr, "chalkpad-pictures: %s\n", qPrintable(written.message()));
        return 1;
    }
    return 0;
}

// --pdf FILE --group G or --class, as the class's teacher on the school's
// server: a page per pupil who has answered. 0 when written, 1 when the
// server or the file failed, 2 for a group the class does not have.
int writeClassReportFile(const QString &file, const QString &group)
{
    const auto fail = [](const QString &message) {
        std::fprintf(stderr, "chalkpad-pictures: %s\n", qPrintable(message));
        return 1;
    };
    const QString uri = recordServerSetting();
    if (uri.isEmpty())
        return fail(QCoreApplication::translate("CommandLine", "no school server is set up for the class."));
    Result<std::unique_ptr<ClassSource>> source = ClassSource::openServer(uri);
    if (!source)
        return fail(source.message());
    QList<RecordChild> pupils;
    Result<QList<RecordChild>> all = (*source)->children();
    if (!all)
        return fail(all.message());
    if (group.isEmpty()) {
        pupils = *all;
    } else {
        Result<QList<qint64>> ids = (*source)->groupPupils(group);
        if (!ids && ids.code() == ErrorCode::NotFound) {
            std::fprintf(
                stderr, "chalkpad-pictures: %s\n",
                qPrintable(QCoreApplication::translate("CommandLine", "the class has no group %1.").arg(group)));
            return 2;
        }
        if (!ids)
            return fail(ids.message());
        for (const RecordChild &child : *all)
            if (ids->contains(child.id))
                pupils.append(child);
    }
    if (pupils.isEmpty())
        return fail(QCoreApplication::translate("CommandLine", "no pupil chosen has answered a problem yet."));
    if (Result<void> written = writeProgressPdf(**source, pupils, childsOwnQuickMillis, file); !written)
        return fail(written.message());
    return 0;
}

} // namespace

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
                for (const char *option : {"child", "group", "class"})
                    if (given.contains(QLatin1String(option)) && !given.contains(QStringLiteral("pdf")))
                        return QCoreApplication::translate("CommandLine", "--%1 goes with --pdf.")
                            .arg(QLatin1String(option));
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
        QApplication app(argc, argv);
        installTranslations(&app);
        if (given.contains(QStringLiteral("group")) || given.contains(QStringLiteral("class")))
            return writeClassReportFile(given.value(QStringLiteral("pdf")), given.value(QStringLiteral("group")));
        return writeReportFile(given.value(QStringLiteral("pdf")), given.value(QStringLiteral("child")));
    }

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

    DesktopFeedback feedback;
    ParentPicturesWindow window(feedback, mediaDirectory());
    feedback.setParentWidget(&window);
    window.show();
    window.activateWindow();
    return app.exec();
}
