// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/programrun.h"
#include "board/childchooser.h"
#include "board/program.h"
#include "common/background.h"
#include "common/commandline.h"
#include "common/logging.h"
#include "common/random.h"
#include "common/translations.h"
#include "media/mediadir.h"
#include "platform/desktopfeedback.h"
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "record/recordanswers.h"
#include "record/recordchildren.h"
#include "record/serversync.h"
#include "settings/optionlocks.h"
#include "settings/storedoptions.h"
#include "settings/zoom.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>

std::optional<int> ProgramRun::readCommandLine(int &argc, char **argv, Choices *choices)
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
        return status;
    *choices = Choices {};
    if (values.contains(zoomName))
        choices->zoom = parseZoom(values.value(zoomName));
    if (values.contains(childName))
        choices->child = values.value(childName);
    return std::nullopt;
}

ProgramRun::ProgramRun(Choices choices, QObject *parent) : QObject(parent), m_choices(std::move(choices))
{ }

ProgramRun::~ProgramRun()
{
    delete m_chooser;
}

void ProgramRun::start()
{
    // Read while the application finishes its start; a record of a few
    // children answers in milliseconds, a busy one waits for nobody here.
    runInBackground(
        QThreadPool::globalInstance(), this, [] { return readRecordChildren(recordFilePath()); },
        [this](const Result<QList<RecordChild>> &found) { childrenRead(found); });
    installTranslations(QCoreApplication::instance());
    QCoreApplication::setApplicationName(QStringLiteral("Chalkpad"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CHALKPAD_VERSION));
    // The windows belong to the menu entry of this id (its icon, its name in
    // the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.chalkpad.Chalkpad"));
    // The board decides when the program ends (its own close, or the
    // completion dialog's Exit Program); other windows closing must not.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The sample pack installed with the program stands in for every media
    // file the user has not put in the media folder.
    setShippedMediaDirectories(findShippedMediaDirectories(QCoreApplication::applicationDirPath()));
}

void ProgramRun::childrenRead(const Result<QList<RecordChild>> &found)
{
    // With one child (or none yet) the board starts as it always has; with
    // more, it asks first. The first child keeps the program's options.
    if (found)
        m_children = *found;
    else
        qCWarning(lcRecords).noquote() << "who is practising cannot be read:" << found.message();
    if (m_choices.child) {
        const QString &wanted = *m_choices.child;
        // Names are told apart as the record tells them apart: ann is Ann.
        const auto exact = [&](const RecordChild &child) { return child.name == wanted; };
        const auto same = [&](const RecordChild &child) { return childNameKey(child.name) == childNameKey(wanted); };
        qsizetype chosen = std::find_if(m_children.cbegin(), m_children.cend(), exact) - m_children.cbegin();
        if (chosen == m_children.size())
            chosen = std::find_if(m_children.cbegin(), m_children.cend(), same) - m_children.cbegin();
        if (chosen == m_children.size()) {
            std::fprintf(stderr, "chalkpad: %s\n",
                         qPrintable(QCoreApplication::translate("CommandLine", "no child is called '%1'").arg(wanted)));
            emit finished(2);
            return;
        }
        openBoard(chosen);
    } else if (m_children.size() > 1) {
        askWhoIsPractising();
    } else {
        openBoard(0);
    }
}

void ProgramRun::askWhoIsPractising()
{
    QStringList names;
    for (const RecordChild &child : std::as_const(m_children))
        names << child.name;
    m_chooser = new ChildChooser(names);
    m_chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_chooser, &QDialog::finished, this, [this](int result) {
        const int chosen = m_chooser ? m_chooser->chosen() : -1;
        if (result == QDialog::Accepted && chosen >= 0)
            openBoard(chosen);
        else
            emit finished(0);
    });
    m_chooser->open();
}

void ProgramRun::openBoard(qsizetype chosen)
{
    const qint64 childId = m_children.isEmpty() ? 0 : m_children.at(chosen).id;
    const QString childName = m_children.isEmpty() ? QString() : m_children.at(chosen).name;
    m_feedback = std::make_unique<DesktopFeedback>();
    m_store = chosen == 0 ? openProgramStore() : openChildStore(childId);
    // The practice starts from what the record keeps of each fact (a few
    // hundred rows whatever the years of answers), read off the window's
    // thread while the board is built.
    std::optional<QFuture<PracticeHistory>> history;
    if (childId != 0) {
        history = startInBackground(QThreadPool::globalInstance(), [childId] {
            Result<PracticeHistory> read
                = readPracticeHistory(recordFilePath(), childId, QDateTime::currentDateTimeUtc());
            if (read)
                return std::move(read).value();
            qCWarning(lcRecords).noquote() << "the practice starts without the child's past:" << read.message();
            return PracticeHistory();
        });
    }
    m_program = std::make_unique<Program>(
        *m_feedback, programRandom(), m_store.get(),
        [&history] { return history ? history->result() : PracticeHistory(); }, administratorLocks());
    BoardWindow &board = m_program->board();
    if (m_choices.zoom)
        board.setZoom(*m_choices.zoom);
    // With one child the board stays as it always was; with more, a sibling
    // who picked the wrong name sees it.
    if (m_children.size() > 1)
        board.setChildName(childName);
    m_feedback->setParentWidget(&board);

    RecordWriterSettings recorded {recordFilePath(), childId, optionsText(m_program->session().options())};
    recorded.childName = childName;
    // At a school the answers also go to the server the administrator
    // chose; they wait in the local record while it cannot be reached.
    recorded.server = recordServerSetting();
    recorded.keepDays = recordKeepDaysSetting();
    m_program->keepRecord(recorded);

    connect(&board, &BoardWindow::programEnding, this, [this] { emit finished(0); });
    board.show();
    board.activateWindow();
}
