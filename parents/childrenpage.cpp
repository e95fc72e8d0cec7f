// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/childrenpage.h"
#include "parents/pagewindow.h"
#include "common/logging.h"
#include "platform/appicon.h"
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "record/recordchildren.h"
#include "record/recorddatabase.h"
#include "record/recordservice.h"
#include "settings/storedoptions.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The record's failure as the page says it.
QString recordFailure(const QString &where, const Failure &failure)
{
    // Both values go into one arg() call, which fills the two places in a single pass. A path that
    // itself holds %2 is therefore kept as it is instead of swallowing the message.
    return ChildrenPage::tr("The learning record %1 could not be changed: %2")
        .arg(QDir::toNativeSeparators(where), failure.message);
}

// A name refused (taken, or empty) is said as such; anything else as the
// record's failure.
Failure nameFailure(const QString &where, const Failure &failure, const QString &name)
{
    // The error code is passed on unchanged and only the message is reworded, so callers can still
    // tell the cases apart. The path matters only to the default case.
    switch (failure.code) {
    case ErrorCode::Exists:
        // The name is quoted without its outer blanks: " Ann " is reported as Ann.
        return {failure.code, ChildrenPage::tr("There is a child called %1 already.").arg(name.trimmed())};
    case ErrorCode::OutOfRange:
        return {failure.code, ChildrenPage::tr("A child needs a name.")};
    case ErrorCode::TooLarge:
        return {failure.code, ChildrenPage::tr("A name may have at most %1 characters.").arg(kLongestChildName)};
    case ErrorCode::NotText:
        return {failure.code, ChildrenPage::tr("A name is one line, without control characters.")};
    default:
        return {failure.code, recordFailure(where, failure)};
    }
}

} // namespace

// Builds the widgets first and asks for the children last. The list's signal is connected while
// the buttons do not exist yet, which works because the list stays empty, and its row unchanged,
// until refresh() at the end.
ChildrenPage::ChildrenPage(RecordService &record, QWidget *parent) : QWidget(parent), m_record(record)
{
    setObjectName(QStringLiteral("frmChildren"));
    makePageWindow(this);
    setWindowTitle(tr("Children - Chalkpad Pictures"));
    setWindowIcon(appIcon());
    // The answer comes through a callback, not a return value, so asking does not block the page:
    // open() returns at once and the caller goes on when the box has finished.
    confirm = [this](const QString &question, std::function<void(bool)> answer) {
        auto *box
            = new QMessageBox(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
        box->setDefaultButton(QMessageBox::No);
        // The box deletes itself once closed. Until then the page owns it as its parent.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Closed without an answer is a no.
        connect(box, &QMessageBox::finished, this,
                [box, answer](int) { answer(box->clickedButton() == box->button(QMessageBox::Yes)); });
        box->open();
    };

    auto *intro = new QLabel(tr("Chalkpad keeps every answer of each child apart. With two or more children, the"
                                " board asks who is practising before it opens. Nothing leaves this computer."));
    intro->setWordWrap(true);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lstChildren"));
    m_list->setAccessibleName(tr("Children"));
    connect(m_list, &QListWidget::currentRowChanged, this, &ChildrenPage::updateButtons);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));

    auto *add = new QPushButton(tr("&Add Child..."));
    m_add = add;
    add->setObjectName(QStringLiteral("cmdAddChild"));
    connect(add, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), tr("The new child's name:"), QLineEdit::Normal,
                                                   QString(), &ok);
        // ok tells a cancelled dialog from an empty name. An empty name that was accepted still
        // goes on to addChild(), so that it is refused with a message and not silently ignored.
        if (ok)
            addChild(name);
    });
    m_rename = new QPushButton(tr("Re&name..."));
    m_rename->setObjectName(QStringLiteral("cmdRenameChild"));
    connect(m_rename, &QPushButton::clicked, this, [this] {
        const std::optional<RecordChild> child = selected();
        bool ok = false;
        // With no child selected no dialog opens and ok stays false, so nothing is renamed.
        const QString name = child ? QInputDialog::getText(this, windowTitle(), tr("The child's new name:"),
                                                           QLineEdit::Normal, child->name, &ok)
                                   : QString();
        if (ok)
            renameSelected(name);
    });
    m_remove = new QPushButton(tr("Re&move Child..."));
    m_remove->setObjectName(QStringLiteral("cmdRemoveChild"));
    connect(m_remove, &QPushButton::clicked, this, &ChildrenPage::removeSelected);
    m_export = new QPushButton(tr("&Export Answers..."));
    m_export->setObjectName(QStringLiteral("cmdExport"));
    connect(m_export, &QPushButton::clicked, this, [this] {
        const std::optional<RecordChild> child = selected();
        if (!child)
            return;
        // For a child called Ann this suggests Ann.csv in the documents folder.
        const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/'
                                  + child->name + QStringLiteral(".csv");
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), suggested, tr("CSV files (*.csv)"));
        if (!file.isEmpty())
            exportSelected(file);
    });
    m_everything = new QPushButton(tr("&Save Everything about This Child..."));
    m_everything->setObjectName(QStringLiteral("cmdExportEverything"));
    connect(m_everything, &QPushButton::clicked, this, [this] {
        const std::optional<RecordChild> child = selected();
        if (!child)
            return;
        const QString folder
            = QFileDialog::getExistingDirectory(this, tr("A folder for everything about %1").arg(child->name),
                                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // The chosen folder is only the parent: picking Documents for Ann passes on Documents/Ann.
        if (!folder.isEmpty())
            exportEverything(QDir(folder).filePath(child->name));
    });
    m_delete = new QPushButton(tr("&Delete Answers..."));
    m_delete->setObjectName(QStringLiteral("cmdDeleteAnswers"));
    connect(m_delete, &QPushButton::clicked, this, &ChildrenPage::deleteSelectedRecord);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {add, m_rename, m_remove, m_export, m_everything, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(row, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_problem);

    // Must stay last: it calls setBusy(), which writes to the status label and, through
    // updateButtons(), uses every button.
    refresh();
}

QString ChildrenPage::problem() const
{
    return m_problem->text();
}

std::optional<RecordChild> ChildrenPage::selected() const
{
    // List rows and m_children share their indexes. The row is -1 when nothing is current, and
    // while the list is being refilled it can still point past an m_children already emptied, so
    // both ends are checked. The child is returned as a copy, which a step can keep after the list
    // has been read anew.
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_children.size())
        return std::nullopt;
    return m_children.at(row);
}

void ChildrenPage::setBusy(int change)
{
    // A count, not a flag, because work overlaps. A step that changes the record raises it to 1
    // and the read queued behind it to 2. The read's answer brings it back to 1 and the end of the
    // step to 0, and only then do the buttons come back.
    m_busy += change;
    m_status->setText(m_busy > 0 ? tr("Working on the record...") : QString());
    updateButtons();
}

void ChildrenPage::refresh()
{
    readChildren({});
}

void ChildrenPage::readChildren(std::function<void()> then)
{
    setBusy(+1);
    const QString where = m_record.where();
    m_record.run<QList<RecordChild>>(
        this, [](RecordQueries &queries) { return queries.children(); },
        [this, where, then](Result<QList<RecordChild>> children) {
            // Taken before the clearing below, as m_children still has its old size here. With two
            // children, one added at the end gets row 2. If the new child replaced the only one,
            // the old size gives row 1, which the bound below turns into 0.
            const int row = m_selectLast ? int(m_children.size()) : m_list->currentRow();
            m_selectLast = false;
            // Emptied even when the read failed. The page then shows no children beside the
            // problem, and nothing can be selected.
            m_children.clear();
            m_list->clear();
            if (children)
                m_children = *children;
            else
                m_problem->setText(recordFailure(where, children.failure()));
            for (const RecordChild &child : std::as_const(m_children))
                m_list->addItem(child.name);
            // A record the board has not started on yet has no child.
            if (!m_children.isEmpty())
                m_list->setCurrentRow(qBound(0, row, int(m_children.size()) - 1));
            // This comes before the signal, so after a plain refresh the buttons are usable when
            // refreshed() arrives. After a changing step the step's own count still holds them
            // disabled until the callback below has run.
            setBusy(-1);
            emit refreshed();
            if (then)
                then();
        });
}

void ChildrenPage::updateButtons()
{
    // Called on each change of row and of the busy count. Every button waits for idle, so a second
    // step cannot be started from the page while one is under way.
    const bool idle = m_busy == 0;
    const bool any = selected().has_value();
    m_add->setEnabled(idle);
    m_rename->setEnabled(idle && any);
    // The board always has someone to practise: the last child stays.
    m_remove->setEnabled(idle && any && m_children.size() > 1);
    m_export->setEnabled(idle && any);
    m_everything->setEnabled(idle && any);
    m_delete->setEnabled(idle && any);
}

void ChildrenPage::runStep(std::function<Result<bool>(RecordQueries &)> step, bool changes,
                           std::function<void()> succeeded)
{
    // Shared course of all steps. The step goes to the record service and its result comes back to
    // the page, where a failure becomes the problem text. The step may run after the selection has
    // changed, so it should carry copies of what it needs and not reach into the page.
    m_problem->clear();
    setBusy(+1);
    // Shared by two callbacks that both run after this function has returned: the step's answer
    // writes it, and the answer of the read after it reports it.
    auto ok = std::make_shared<bool>(false);
    m_record.run<bool>(this, std::move(step), [this, ok, changes, succeeded](Result<bool> done) {
        *ok = done.ok();
        // The succeeded callback runs before the children read behind the step is answered.
        // addChild() counts on this: m_selectLast must be set by the time the list is refilled.
        if (!done)
            m_problem->setText(done.message());
        else if (succeeded)
            succeeded();
        // A step that changes nothing ends here. A changing one ends only when the list has been
        // read again, even if it failed, so a receiver of stepDone() finds the list already up to
        // date.
        if (!changes) {
            setBusy(-1);
            emit stepDone(*ok);
        }
    });
    // The service keeps the order: the children are read after the step.
    if (changes)
        readChildren([this, ok] {
            setBusy(-1);
            emit stepDone(*ok);
        });
}

void ChildrenPage::addChild(const QString &name)
{
    const QString where = m_record.where();
    // The parents' first child takes the place of the one the board made
    // by itself, while that one has no answers.
    const QStringList automatic = defaultChildNames();
    // The step holds copies of the name, the path and the automatic names, all taken on the page's
    // side. The new child is selected only on success; a refused name leaves the selection where
    // it was.
    runStep(
        [name, where, automatic](RecordQueries &queries) -> Result<bool> {
            if (Result<RecordChild> added = queries.addChild(name, automatic); !added)
                return nameFailure(where, added.failure(), name);
            return true;
        },
        true, [this] { m_selectLast = true; });
}

void ChildrenPage::renameSelected(const QString &name)
{
    const std::optional<RecordChild> child = selected();
    if (!child) {
        // Also sent when there is nothing to do, so whoever waits for the end of a step gets one.
        emit stepDone(false);
        return;
    }
    const QString where = m_record.where();
    // The child is passed by id, not by row, as rows can shift before the step runs.
    runStep(
        [id = child->id, name, where](RecordQueries &queries) -> Result<bool> {
            if (Result<void> renamed = queries.renameChild(id, name); !renamed)
                return nameFailure(where, renamed.failure(), name);
            return true;
        },
        true);
}

// A change that cannot be undone: asked first, then run as a step that
// changes the record; a "no" ends the step as not done.
void ChildrenPage::confirmStep(const QString &question, std::function<Result<bool>(RecordQueries &)> step)
{
    // The answer may come long after the question, so the page is held by a guarded pointer: if it
    // has gone in the meantime, the answer is dropped.
    QPointer<ChildrenPage> page(this);
    confirm(question, [page, step = std::move(step)](bool yes) {
        if (!page)
            return;
        if (!yes) {
            // Nothing was queued and the busy count was not raised, so there is nothing to undo.
            emit page->stepDone(false);
            return;
        }
        page->runStep(step, true);
    });
}

void ChildrenPage::removeSelected()
{
    const std::optional<RecordChild> child = selected();
    // The rule behind the button is checked here again, as this method can also be reached without
    // a click.
    if (!child || m_children.size() < 2) {
        emit stepDone(false);
        return;
    }
    // Cleared before asking, so an old message does not stand on the page behind the question.
    m_problem->clear();
    // Copied before the question: the child erased is the one named in it, even if the selection
    // moves while it is open.
    const RecordChild chosen = *child;
    const QString where = m_record.where();
    confirmStep(tr("Remove %1, with every answer %1 gave and their options? This cannot be undone.").arg(chosen.name),
                // The erasure rewrites the whole file (VACUUM): seconds for a
                // large one, on the record's thread.
                [chosen, where](RecordQueries &queries) -> Result<bool> {
                    // Read before the erasure, since afterwards the child's place among the others
                    // could no longer be found.
                    const Result<QList<RecordChild>> children = queries.children();
                    if (!children)
                        return Failure {children.code(), recordFailure(where, children.failure())};
                    // The first child's options are the program's; the
                    // next child's own take their place.
                    int index = 0;
                    while (index < children->size() && children->at(index).id != chosen.id)
                        ++index;
                    // Only removing the first child names a successor. With ids 4 and 7, removing
                    // 4 gives index 0 and next 7, while removing 7 gives index 1 and next 0,
                    // meaning none.
                    const qint64 next = index == 0 && children->size() > 1 ? children->at(1).id : 0;
                    // The record goes first: if it cannot be erased, the step ends here and the
                    // options are left alone.
                    if (Result<void> erased = eraseChild(queries.record(), chosen); !erased)
                        return Failure {erased.code(), recordFailure(where, erased.failure())};
                    Result<QStringList> options = eraseChildOptions(chosen.id, index, next);
                    if (!options)
                        return Failure {options.code(), recordFailure(where, options.failure())};
                    // Reached only when both erasures succeeded. The log names the record followed
                    // by the places returned with the options.
                    qCInfo(lcRecords).noquote()
                        << QStringLiteral("erased %1 and everything kept about them from %2")
                               .arg(chosen.name, (QStringList {where} + *options).join(QStringLiteral(", ")));
                    return true;
                });
}

void ChildrenPage::exportEverything(const QString &folder)
{
    const std::optional<RecordChild> child = selected();
    if (!child) {
        emit stepDone(false);
        return;
    }
    // Does not change the record, so the children are not read again and stepDone() follows the
    // step's own answer.
    runStep(
        [chosen = *child, folder](RecordQueries &queries) -> Result<bool> {
            if (Result<ChildExport> written = exportChild(queries.record(), chosen, folder); !written)
                return Failure {
                    // The message names the target folder instead of the record, unlike the other
                    // steps' failures.
                    written.code(),
                    tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(folder), written.message())};
            return true;
        },
        false);
}

void ChildrenPage::exportSelected(const QString &file)
{
    const std::optional<RecordChild> child = selected();
    if (!child) {
        emit stepDone(false);
        return;
    }
    const QString where = m_record.where();
    runStep(
        [chosen = *child, file, where](RecordQueries &queries) -> Result<bool> {
            // The whole text is made before the file is touched, so a failure of the record leaves
            // a file already at that path as it was.
            Result<QByteArray> csv = queries.answersCsv(chosen);
            if (!csv)
                return Failure {csv.code(), recordFailure(where, csv.failure())};
            // Passed on as it is: wrapping it in recordFailure() would blame the record for a
            // problem with the chosen file.
            if (Result<void> written = saveWholeFile(file, *csv); !written)
                return written.failure();
            return true;
        },
        false);
}

void ChildrenPage::deleteSelectedRecord()
{
    // Unlike removal this needs only a selection, so it also works for a single child.
    const std::optional<RecordChild> child = selected();
    if (!child) {
        emit stepDone(false);
        return;
    }
    m_problem->clear();
    const RecordChild chosen = *child;
    const QString where = m_record.where();
    confirmStep(tr("Delete every answer %1 gave? This cannot be undone.").arg(chosen.name),
                [id = chosen.id, where](RecordQueries &queries) -> Result<bool> {
                    // Runs as a changing step, so the children are read again afterwards although
                    // none is removed from the page here.
                    if (Result<void> cleared = queries.clearChild(id); !cleared)
                        return Failure {cleared.code(), recordFailure(where, cleared.failure())};
                    return true;
                });
}
