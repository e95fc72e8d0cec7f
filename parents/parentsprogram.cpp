// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/parentsprogram.h"
#include "parents/childrenpage.h"
#include "parents/classpage.h"
#include "parents/parentwindow.h"
#include "parents/practicepage.h"
#include "parents/progresspage.h"

#include "common/commandline.h"
#include "common/logging.h"
#include "media/mediadir.h"
#include "record/recorddatabase.h"
#include "record/recordservice.h"
#include "record/serversync.h"
#include "report/classreport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <cstdio>

namespace {

// A page in a window of its own over the parents' window, as large as it
// likes within the screen.
void bringForward(QWidget *page, QSize liked)
{
    // Only a page that is still a plain child gets the window flag and the size, so one opened
    // before comes back as large as the user left it.
    if (!page->isWindow()) {
        page->setWindowFlag(Qt::Window);
        // The liked size is cut in each direction on its own to nine tenths of the free screen:
        // with 1280 × 800 free the room is 1152 × 720, and a liked 1100 × 760 becomes 1100 × 720.
        const QSize room = page->screen()->availableGeometry().size() * 9 / 10;
        page->resize(liked.boundedTo(room));
    }
    // Needed after setWindowFlag, which hides the widget; raise and activateWindow are for a page
    // already open behind another window.
    page->show();
    page->raise();
    page->activateWindow();
}

// Hands the status back, so a caller can print and leave in one return. The default 1 is for a
// record, server or file that failed; callers pass 2 for a name that is not known.
int fail(const QString &message, int status = 1)
{
    std::fprintf(stderr, "chalkpad-pictures: %s\n", qPrintable(message));
    return status;
}

} // namespace

// A status means the program ends with it at once; nullopt means request is filled and the program
// goes on. It runs before any QApplication exists, because main picks the platform from
// request.pdf.
std::optional<int> ParentsProgram::readCommandLine(int &argc, char **argv, Request *request)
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
                // These three only narrow a PDF report, so "--child Sam" alone is answered with
                // "--child goes with --pdf."
                for (const char *option : {"child", "group", "class"})
                    if (given.contains(QLatin1String(option)) && !given.contains(QStringLiteral("pdf")))
                        return QCoreApplication::translate("CommandLine", "--%1 goes with --pdf.")
                            .arg(QLatin1String(option));
                // Each option given counts 1: "--group 3b --class" makes 2 and is refused, while
                // "--class" alone makes 1 and passes.
                if (int(given.contains(QStringLiteral("child"))) + int(given.contains(QStringLiteral("group")))
                        + int(given.contains(QStringLiteral("class")))
                    > 1)
                    return QCoreApplication::translate("CommandLine", "--child, --group and --class go one at a time.");
                return QString();
            }};
    };
    QHash<QString, QString> given;
    // Leaves before request is touched, so the caller's values change only when the command line
    // was accepted.
    if (const std::optional<int> status = answerCommandLine(argc, argv, "chalkpad-pictures", describe, &given))
        return status;
    *request = Request {};
    // Set only when the option was given: main takes a value here, not its text, as the sign to
    // work without a window.
    if (given.contains(QStringLiteral("pdf")))
        request->pdf = given.value(QStringLiteral("pdf"));
    // An option not given yields an empty string, which the report writers read as no restriction.
    request->child = given.value(QStringLiteral("child"));
    request->group = given.value(QStringLiteral("group"));
    // A group is a class report too; group stays empty for --class, and writeClassReport then
    // takes every pupil.
    request->classReport = given.contains(QStringLiteral("class")) || given.contains(QStringLiteral("group"));
    return std::nullopt;
}

int ParentsProgram::writeReport(const Request &request)
{
    // Decides the source as well as the layout: the school's server for a class, the family's own
    // record file otherwise.
    if (request.classReport)
        return writeClassReport(request.pdf.value_or(QString()), request.group);
    return writeChildrenReport(request.pdf.value_or(QString()), request.child);
}

// Called once the QApplication exists, since applicationDirPath needs it, and before the window is
// made, which shows the shipped pictures.
void ParentsProgram::prepareApplication()
{
    QApplication::setApplicationVersion(QStringLiteral(CHALKPAD_VERSION));
    QApplication::setApplicationName(QStringLiteral("Chalkpad Pictures"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.chalkpad.Pictures"));
    // The same pack the board finds, so the window shows what the child
    // sees for every picture the family has not replaced.
    setShippedMediaDirectories(findShippedMediaDirectories(QCoreApplication::applicationDirPath()));
}

ParentsProgram::Places ParentsProgram::defaultPlaces()
{
    return Places {mediaDirectory(), recordFilePath(), recordServerSetting()};
}

// An empty server setting leaves the school service null; checkClass and openClassPage then do
// nothing.
ParentsProgram::ParentsProgram(Feedback &feedback, const Places &places)
    : ParentsProgram(feedback, places.pictures, RecordService::forFile(places.record),
                     places.server.isEmpty() ? nullptr : RecordService::forServer(places.server))
{ }

// Takes over both services; the pages only borrow them by reference, so they have to live longer
// than the window that owns the pages.
ParentsProgram::ParentsProgram(Feedback &feedback, const QString &pictures, std::unique_ptr<RecordService> record,
                               std::unique_ptr<RecordService> school)
    : m_feedback(feedback), m_record(std::move(record)), m_school(std::move(school)),
      m_window(std::make_unique<ParentPicturesWindow>(feedback, pictures))
{
    connect(m_window.get(), &ParentPicturesWindow::practiceWanted, this, &ParentsProgram::openPracticeDialog);
    connect(m_window.get(), &ParentPicturesWindow::progressWanted, this, &ParentsProgram::openProgressPage);
    connect(m_window.get(), &ParentPicturesWindow::childrenWanted, this, &ParentsProgram::openChildrenPage);
    connect(m_window.get(), &ParentPicturesWindow::classWanted, this, &ParentsProgram::openClassPage);
    // A server that was away is asked again when the parent comes back.
    connect(m_window.get(), &ParentPicturesWindow::activated, this, &ParentsProgram::checkClass);
    // The first question, at the start; later activations repeat it only until an answer has come.
    checkClass();
}

ParentsProgram::~ParentsProgram()
{
    // The pages go with the window, before the services they read.
    m_window.reset();
}

void ParentsProgram::show()
{
    m_window->show();
    m_window->activateWindow();
}

void ParentsProgram::openProgressPage()
{
    // Only the window's own: the class page holds one for a pupil's report.
    auto *page = m_window->findChild<ProgressPage *>(QString(), Qt::FindDirectChildrenOnly);
    // The window's children are searched instead of keeping a pointer, so none can dangle. A page
    // turned into a window keeps its parent and is still found.
    if (!page)
        page = new ProgressPage(*m_record, m_window.get());
    else
        page->refresh();
    bringForward(page, QSize(900, 760));
}

void ParentsProgram::openChildrenPage()
{
    auto *page = m_window->findChild<ChildrenPage *>(QString(), Qt::FindDirectChildrenOnly);
    if (!page)
        page = new ChildrenPage(*m_record, m_window.get());
    else
        page->refresh();
    bringForward(page, page->sizeHint());
}

void ParentsProgram::openPracticeDialog()
{
    ::openPracticeDialog(m_window.get(), *m_record);
}

// False means nothing was opened: there is no school server, or the window does not offer the
// class. The offer is made by checkClass.
bool ParentsProgram::openClassPage()
{
    if (!m_school || !m_window->isClassOffered())
        return false;
    auto *page = m_window->findChild<ClassPage *>(QString(), Qt::FindDirectChildrenOnly);
    if (!page) {
        page = new ClassPage(*m_school, m_feedback, m_window.get());
        // Closing deletes this page, so the next opening builds a new one; the refresh below is
        // for a page that is still there.
        page->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        page->refresh();
    }
    bringForward(page, QSize(1100, 760));
    return true;
}

void ParentsProgram::checkClass()
{
    // The window can be activated many times: a settled answer is not asked for again, and a slow
    // question is not doubled by a second one.
    if (!m_school || m_classKnown || m_classChecking)
        return;
    // Whether the account teaches the class is the server's to say, and a
    // server can be slow or away: the window does not wait for it.
    m_classChecking = true;
    // The first function puts the question to the record, the second receives its result and may
    // touch the window.
    m_school->run<bool>(
        this, [](RecordQueries &queries) { return queries.teaches(); },
        [this](Result<bool> teaches) {
            m_classChecking = false;
            // Any answer settles it, a no as much as a yes. Only a failure leaves it open, so the
            // next activation asks again.
            m_classKnown = teaches.ok();
            if (!teaches)
                qCInfo(lcRecords).noquote() << "the class cannot be read now:" << teaches.message();
            // The result is tested before it is dereferenced, as a failed one holds no value; a
            // failure counts as not offered.
            const bool offered = teaches && *teaches;
            m_window->offerClass(offered);
            qCDebug(lcClass) << "class offered:" << offered;
            // Sent after a failure too, with false, and only once the window has been updated.
            emit classChecked(offered);
        });
}

// --pdf FILE [--child NAME]: 0 when written, 1 when the record or the file
// failed, 2 for a child the record does not know. No window waits here: the
// record is read on this thread.
int ParentsProgram::writeChildrenReport(const QString &file, const QString &childName)
{
    Result<std::unique_ptr<RecordQueries>> queries = RecordQueries::openFile(recordFilePath());
    if (!queries)
        return fail(queries.message());
    // Left empty when no name was given, which stands for all the children.
    QList<RecordChild> children;
    if (!childName.isEmpty()) {
        Result<QList<RecordChild>> all = (*queries)->children();
        if (!all)
            return fail(all.message());
        // The name must match exactly, capitals included; children who share it are all taken.
        for (const RecordChild &child : *all)
            if (child.name == childName)
                children.append(child);
        // Must stop here, because an empty list passed on would mean every child instead of none.
        if (children.isEmpty())
            return fail(QCoreApplication::translate("CommandLine", "no child is called %1.").arg(childName), 2);
    }
    if (Result<void> written = writeProgressPdf(**queries, children, defaultQuickMillis, file); !written)
        return fail(written.message());
    return 0;
}

// --pdf FILE --group G or --class, as the class's teacher on the school's
// server: a page per pupil who has answered. 0 when written, 1 when the
// server or the file failed, 2 for a group the class does not have.
int ParentsProgram::writeClassReport(const QString &file, const QString &group)
{
    const QString uri = recordServerSetting();
    if (uri.isEmpty())
        return fail(QCoreApplication::translate("CommandLine", "no school server is set up for the class."));
    Result<std::unique_ptr<RecordQueries>> queries = RecordQueries::openServer(uri);
    if (!queries)
        return fail(queries.message());
    // Asked before any pupil is read: this path has no window, so checkClass has not settled
    // whether the account teaches the class.
    if (Result<void> teacher = checkTeacher(**queries); !teacher)
        return fail(teacher.message());
    QList<RecordChild> pupils;
    Result<QList<RecordChild>> all = (*queries)->children();
    if (!all)
        return fail(all.message());
    if (group.isEmpty()) {
        pupils = *all;
    } else {
        Result<QList<qint64>> ids = (*queries)->groupPupils(group);
        // Told apart from other failures, so a calling script can distinguish a mistyped group (2)
        // from a server that failed (1).
        if (!ids && ids.code() == ErrorCode::NotFound)
            return fail(QCoreApplication::translate("CommandLine", "the class has no group %1.").arg(group), 2);
        if (!ids)
            return fail(ids.message());
        // Going through the whole list keeps its order, and an id without an entry there drops
        // out: for ids 4 and 9 with only 4 listed, one page is written.
        for (const RecordChild &child : *all)
            if (ids->contains(child.id))
                pupils.append(child);
    }
    // An empty choice ends here and never reaches writeProgressPdf, where the children's report
    // uses an empty list for everyone.
    if (pupils.isEmpty())
        return fail(QCoreApplication::translate("CommandLine", "no pupil chosen has answered a problem yet."));
    if (Result<void> written = writeProgressPdf(**queries, pupils, childsOwnQuickMillis, file); !written)
        return fail(written.message());
    return 0;
}
