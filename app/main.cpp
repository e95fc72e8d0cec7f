// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/childchooser.h"
#include "board/program.h"
#include "common/commandline.h"
#include "common/logging.h"
#include "common/random.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "platform/startup.h"
#include "platform/windowsystem.h"
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "record/serversync.h"
#include "settings/practicesettings.h"
#include "settings/storedoptions.h"
#include "settings/optionlocks.h"
#include "settings/zoom.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <future>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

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
    preferWindowSystem();
    prepareBoardStart();
    QApplication app(argc, argv);
    forgetWindowSystemPreference();
    finishBoardStart();
    // Who may be practising, read from the record on a thread of its own
    // while the rest starts up.
    std::future<Result<QList<RecordChild>>> lookup
        = std::async(std::launch::async, [] { return readRecordChildren(recordFilePath()); });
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

    // With one child (or none yet) the board starts as it always has; with
    // more, it asks first. The first child keeps the program's options.
    QList<RecordChild> children;
    if (Result<QList<RecordChild>> found = lookup.get(); found)
        children = *found;
    else
        qCWarning(lcRecords).noquote() << "who is practising cannot be read:" << found.message();
    qsizetype chosen = 0;
    if (values.contains(childName)) {
        const QString wanted = values.value(childName);
        // Names are told apart as the record tells them apart: ann is Ann.
        const auto exact = [&](const RecordChild &child) { return child.name == wanted; };
        const auto same = [&](const RecordChild &child) { return childNameKey(child.name) == childNameKey(wanted); };
        chosen = std::find_if(children.cbegin(), children.cend(), exact) - children.cbegin();
        if (chosen == children.size())
            chosen = std::find_if(children.cbegin(), children.cend(), same) - children.cbegin();
        if (chosen == children.size()) {
            std::fprintf(stderr, "chalkpad: %s\n",
                         qPrintable(QCoreApplication::translate("CommandLine", "no child is called '%1'").arg(wanted)));
            return 2;
        }
    } else if (children.size() > 1) {
        QStringList names;
        for (const RecordChild &child : children)
            names << child.name;
        ChildChooser chooser(names);
        if (chooser.exec() != QDialog::Accepted)
            return 0;
        chosen = chooser.chosen();
    }
    const qint64 childId = children.isEmpty() ? 0 : children.at(chosen).id;

    DesktopFeedback feedback;
    const std::unique_ptr<QSettings> store = chosen == 0 ? openProgramStore() : openChildStore(childId);
    // The practice starts from what the record keeps of each fact (a few
    // hundred rows whatever the years of answers), read on a thread of its
    // own while the board is built.
    std::future<PracticeHistory> history;
    // What the school's administrator fixed for every pupil.
    const OptionLocks locks = administratorLocks();
    if (childId != 0) {
        history = std::async(std::launch::async, [childId] {
            Result<PracticeHistory> read
                = readPracticeHistory(recordFilePath(), childId, QDateTime::currentDateTimeUtc());
            if (read)
                return std::move(read).value();
            qCWarning(lcRecords).noquote() << "the practice starts without the child's past:" << read.message();
            return PracticeHistory();
        });
    }
    Program program(
        feedback, programRandom(), store.get(),
        [&history] { return history.valid() ? history.get() : PracticeHistory(); }, locks);
    BoardWindow &board = program.board();
    if (zoom)
        board.setZoom(*zoom);
    // With one child the board stays as it always was; with more, a sibling
    // who picked the wrong name sees it.
    if (children.size() > 1)
        board.setChildName(children.at(chosen).name);
    feedback.setParentWidget(&board);
    // Opens on its own thread while the board comes up; every answer the
    // session judges goes into the child's record.
    RecordWriterSettings recorded {recordFilePath(), childId, optionsText(program.session().options())};
    recorded.childName = children.isEmpty() ? QString() : children.at(chosen).name;
    // At a school the answers also go to the server the administrator
    // chose; they wait in the local record while it cannot be reached.
    recorded.server = recordServerSetting();
    recorded.keepDays = recordKeepDaysSetting();
    LearningRecord record(recorded);
    QObject::connect(&program.session(), &Session::answerJudged, &record, &LearningRecord::addAnswer);
    QObject::connect(&program.session(), &Session::factProgressChanged, &record, &LearningRecord::addFactProgress);
    QObject::connect(&program.session(), &Session::typingChecked, &record, &LearningRecord::addTypingCheck);
    QObject::connect(&board, &BoardWindow::programEnding, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    board.show();
    board.activateWindow();
    return app.exec();
}
