// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/childrenpage.h"
#include "parents/pagewindow.h"
#include "platform/appicon.h"
#include "record/childdata.h"
#include "record/learningrecord.h"
#include "settings/storedoptions.h"

#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

ChildrenPage::ChildrenPage(const QString &recordPath, QWidget *parent) : QWidget(parent), m_recordPath(recordPath)
{
    setObjectName(QStringLiteral("frmChildren"));
    makePageWindow(this);
    setWindowTitle(tr("Children - Chalkpad Pictures"));
    setWindowIcon(appIcon());
    confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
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

    auto *add = new QPushButton(tr("&Add Child..."));
    add->setObjectName(QStringLiteral("cmdAddChild"));
    connect(add, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), tr("The new child's name:"), QLineEdit::Normal,
                                                   QString(), &ok);
        if (ok)
            addChild(name);
    });
    m_rename = new QPushButton(tr("Re&name..."));
    m_rename->setObjectName(QStringLiteral("cmdRenameChild"));
    connect(m_rename, &QPushButton::clicked, this, [this] {
        const std::optional<RecordChild> child = selected();
        bool ok = false;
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
    layout->addWidget(m_problem);

    refresh();
}

Result<std::unique_ptr<RecordDatabase>> ChildrenPage::openRecord()
{
    // Only the board makes a child by itself, when it starts with none.
    return RecordDatabase::open(m_recordPath);
}

bool ChildrenPage::report(const Failure &failure)
{
    m_problem->setText(tr("The learning record %1 could not be changed: %2")
                           .arg(QDir::toNativeSeparators(m_recordPath), failure.message));
    return false;
}

bool ChildrenPage::reportName(const Failure &failure, const QString &name)
{
    if (failure.code == ErrorCode::Exists)
        m_problem->setText(tr("There is a child called %1 already.").arg(name.trimmed()));
    else if (failure.code == ErrorCode::OutOfRange)
        m_problem->setText(tr("A child needs a name."));
    else if (failure.code == ErrorCode::TooLarge)
        m_problem->setText(tr("A name may have at most %1 characters.").arg(kLongestChildName));
    else if (failure.code == ErrorCode::NotText)
        m_problem->setText(tr("A name is one line, without control characters."));
    else
        report(failure);
    return false;
}

QString ChildrenPage::problem() const
{
    return m_problem->text();
}

std::optional<RecordChild> ChildrenPage::selected() const
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_children.size())
        return std::nullopt;
    return m_children.at(row);
}

void ChildrenPage::refresh()
{
    const int row = m_list->currentRow();
    m_children.clear();
    m_list->clear();
    Result<std::unique_ptr<RecordDatabase>> record = openRecord();
    if (!record) {
        report(record.failure());
    } else if (Result<QList<RecordChild>> children = (*record)->children(); !children) {
        report(children.failure());
    } else {
        m_children = *children;
    }
    for (const RecordChild &child : std::as_const(m_children))
        m_list->addItem(child.name);
    // A record the board has not started on yet has no child.
    if (!m_children.isEmpty())
        m_list->setCurrentRow(qBound(0, row, int(m_children.size()) - 1));
    updateButtons();
}

void ChildrenPage::updateButtons()
{
    const bool any = selected().has_value();
    m_rename->setEnabled(any);
    // The board always has someone to practise: the last child stays.
    m_remove->setEnabled(any && m_children.size() > 1);
    m_export->setEnabled(any);
    m_everything->setEnabled(any);
    m_delete->setEnabled(any);
}

bool ChildrenPage::addChild(const QString &name)
{
    m_problem->clear();
    Result<std::unique_ptr<RecordDatabase>> record = openRecord();
    if (!record)
        return report(record.failure());
    // The parents' first child takes the place of the one the board made
    // by itself, while that one has no answers.
    Result<RecordChild> added = (*record)->addChild(name, defaultChildNames());
    if (!added)
        return reportName(added.failure(), name);
    record->reset();
    refresh();
    m_list->setCurrentRow(int(m_children.size()) - 1);
    return true;
}

bool ChildrenPage::renameSelected(const QString &name)
{
    m_problem->clear();
    const std::optional<RecordChild> child = selected();
    if (!child)
        return false;
    Result<std::unique_ptr<RecordDatabase>> record = openRecord();
    if (!record)
        return report(record.failure());
    if (Result<void> renamed = (*record)->renameChild(child->id, name); !renamed)
        return reportName(renamed.failure(), name);
    record->reset();
    refresh();
    return true;
}

bool ChildrenPage::removeSelected()
{
    m_problem->clear();
    const std::optional<RecordChild> child = selected();
    if (!child || m_children.size() < 2)
        return false;
    if (!confirm(tr("Remove %1, with every answer %1 gave and their options? This cannot be undone.").arg(child->name)))
        return false;
    // The erasure rewrites the whole file (VACUUM): seconds for a large one.
    const QString path = m_recordPath;
    const QString name = child->name;
    const Result<QStringList> erased
        = offThread<Result<QStringList>>([path, name] { return eraseChildEverywhere(name, path, QString()); });
    if (!erased)
        return report(erased.failure());
    refresh();
    return true;
}

template <typename T> T ChildrenPage::offThread(const std::function<T()> &work)
{
    std::optional<T> result;
    QEventLoop loop;
    QThread *thread = QThread::create([&] { result.emplace(work()); });
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    setEnabled(false);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    setEnabled(true);
    return std::move(*result);
}

bool ChildrenPage::exportEverything(const QString &folder)
{
    m_problem->clear();
    const std::optional<RecordChild> child = selected();
    if (!child)
        return false;
    const QString path = m_recordPath;
    const RecordChild chosen = *child;
    const Result<ChildExport> written = offThread<Result<ChildExport>>([path, chosen, folder]() -> Result<ChildExport> {
        Result<std::unique_ptr<RecordDatabase>> record = RecordDatabase::open(path);
        if (!record)
            return record.failure();
        return exportChild(**record, chosen, folder);
    });
    if (!written) {
        m_problem->setText(tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(folder), written.message()));
        return false;
    }
    return true;
}

bool ChildrenPage::exportSelected(const QString &file)
{
    m_problem->clear();
    const std::optional<RecordChild> child = selected();
    if (!child)
        return false;
    Result<std::unique_ptr<RecordDatabase>> record = openRecord();
    if (!record)
        return report(record.failure());
    Result<QByteArray> csv = (*record)->answersCsv(*child);
    if (!csv)
        return report(csv.failure());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(*csv) != csv->size() || !out.commit()) {
        m_problem->setText(tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(file), out.errorString()));
        return false;
    }
    return true;
}

bool ChildrenPage::deleteSelectedRecord()
{
    m_problem->clear();
    const std::optional<RecordChild> child = selected();
    if (!child)
        return false;
    if (!confirm(tr("Delete every answer %1 gave? This cannot be undone.").arg(child->name)))
        return false;
    Result<std::unique_ptr<RecordDatabase>> record = openRecord();
    if (!record)
        return report(record.failure());
    if (Result<void> cleared = (*record)->clearChild(child->id); !cleared)
        return report(cleared.failure());
    return true;
}
