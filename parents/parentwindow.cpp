// SPDX-License-Identifier: GPL-3.0-or-later
#include "parents/parentwindow.h"
#include "parents/pagewindow.h"

#include "common/background.h"

#include "platform/appicon.h"
#include "platform/feedback.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr QSize kThumbnail(160, 120);

QString sourceText(const SlotState &state, const PictureLook &look)
{
    switch (state.picture) {
    case SlotSource::Own:
        return look.problem.isEmpty() ? ParentPicturesWindow::tr("own picture")
                                      : ParentPicturesWindow::tr("cannot be shown");
    case SlotSource::Sample:
        return ParentPicturesWindow::tr("sample");
    case SlotSource::Missing:
        break;
    }
    return ParentPicturesWindow::tr("no picture");
}

// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The thumbnail centred on a canvas of the thumbnail's size, so that every
// slot's button is as big as the others whatever the picture's shape.
QPixmap thumbnailPixmap(const QImage &thumbnail)
{
    QPixmap canvas(kThumbnail);
    canvas.fill(Qt::transparent);
    if (!thumbnail.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage((kThumbnail.width() - thumbnail.width()) / 2, (kThumbnail.height() - thumbnail.height()) / 2,
                          thumbnail);
    }
    return canvas;
}

QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return ParentPicturesWindow::tr("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

// One slot: its thumbnail over its number, whose picture it is and the first
// line of its text. A file dropped on it replaces its picture.
class SlotButton : public QToolButton {
    Q_OBJECT
public:
    SlotButton(int slot, QWidget *parent) : QToolButton(parent), m_slot(slot)
    {
        setObjectName(QStringLiteral("slot%1").arg(slot));
        setCheckable(true);
        setAutoExclusive(true);
        setAcceptDrops(true);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(kThumbnail);
    }

    void showState(const SlotState &state, const PictureLook &look)
    {
        setIcon(QIcon(thumbnailPixmap(look.thumbnail)));
        const QString line = state.firstLine.isEmpty() ? tr("(no text)") : state.firstLine;
        setText(QStringLiteral("%1 \u00b7 %2\n%3")
                    .arg(QString::number(state.slot), sourceText(state, look),
                         fontMetrics().elidedText(line, Qt::ElideRight, kThumbnail.width())));
        setToolTip(look.problem.isEmpty() ? state.firstLine : look.problem);
    }

signals:
    void fileDropped(int slot, const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!droppedFile(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QString path = droppedFile(event->mimeData());
        if (path.isEmpty())
            return;
        event->acceptProposedAction();
        emit fileDropped(m_slot, path);
    }

private:
    int m_slot;
};

ParentPicturesWindow::ParentPicturesWindow(Feedback &feedback, const QString &folder, QWidget *parent)
    : QWidget(parent), m_feedback(feedback), m_folder(folder),
      // One thumbnail at a time, beside the window's thread: ten large
      // pictures decoded at once would take ten times the memory. A picture
      // being replaced has a thread of its own, so it never waits for them.
      m_thumbnailer(singleThreadPool(QStringLiteral("thumbnails"))),
      m_reader(singleThreadPool(QStringLiteral("picture reader")))
{
    // Before any worker decodes: the limit is the process's, and set once.
    limitPictureDecoding();
    setWindowTitle(windowTitleText());
    tellAsWindow(this);
    setWindowIcon(appIcon());

    auto *intro = new QLabel(
        tr("The child uncovers these ten pictures, one piece for each right answer. Choose one to change it,"
           " or drop a picture file on it. A running Chalkpad shows a changed picture when it comes to it."));
    intro->setWordWrap(true);

    auto *grid = new QGridLayout;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        auto *button = new SlotButton(slot, this);
        const int i = slot - kFirstSlot;
        grid->addWidget(button, i / 5, i % 5);
        connect(button, &QToolButton::clicked, this, [this, slot] {
            if (!selectSlot(slot))
                m_slots[m_selected - kFirstSlot]->setChecked(true);
        });
        connect(button, &SlotButton::fileDropped, this, [this](int s, const QString &path) {
            if (selectSlot(s))
                replacePicture(s, path);
        });
        m_slots << button;
        m_states << SlotState {};
        m_looks << PictureLook {};
        m_lookedAt << QString();
        m_looking << QString();
    }

    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);

    auto *replace = new QPushButton(tr("&Replace Picture..."));
    m_replace = replace;
    replace->setObjectName(QStringLiteral("cmdReplace"));
    connect(replace, &QPushButton::clicked, this, &ParentPicturesWindow::chooseFile);
    m_useSample = new QPushButton(tr("Use &Sample"));
    m_useSample->setObjectName(QStringLiteral("cmdUseSample"));
    connect(m_useSample, &QPushButton::clicked, this, &ParentPicturesWindow::useSampleForSelected);
    auto *openFolderButton = new QPushButton(tr("&Open Folder"));
    openFolderButton->setObjectName(QStringLiteral("cmdOpenFolder"));
    connect(openFolderButton, &QPushButton::clicked, this, &ParentPicturesWindow::openFolder);

    auto *textLabel = new QLabel(tr("&Text shown with the picture:"));
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("txtText"));
    // Tab moves on, as everywhere else in the window; Ctrl+Tab types a tab.
    m_text->setTabChangesFocus(true);
    m_text->installEventFilter(this);
    textLabel->setBuddy(m_text);
    m_saveText = new QPushButton(tr("Sa&ve Text"));
    m_saveText->setObjectName(QStringLiteral("cmdSaveText"));
    m_saveText->setEnabled(false);
    connect(m_saveText, &QPushButton::clicked, this, &ParentPicturesWindow::saveText);
    connect(m_text->document(), &QTextDocument::modificationChanged, m_saveText, &QPushButton::setEnabled);
    m_revertText = new QPushButton(tr("&Undo Changes"));
    m_revertText->setObjectName(QStringLiteral("cmdRevertText"));
    m_revertText->setToolTip(tr("Shows the saved text again"));
    m_revertText->setEnabled(false);
    connect(m_revertText, &QPushButton::clicked, this, &ParentPicturesWindow::revertText);
    connect(m_text->document(), &QTextDocument::modificationChanged, m_revertText, &QPushButton::setEnabled);

    // The pages are the program's to open (ParentsProgram): the window only
    // says which one the parent asked for.
    auto *practice = new QPushButton(tr("&Practice..."));
    practice->setObjectName(QStringLiteral("cmdPractice"));
    connect(practice, &QPushButton::clicked, this, &ParentPicturesWindow::practiceWanted);
    // The household's children and their answers, in a window of their own.
    auto *childrenButton = new QPushButton(tr("&Children..."));
    childrenButton->setObjectName(QStringLiteral("cmdChildren"));
    connect(childrenButton, &QPushButton::clicked, this, &ParentPicturesWindow::childrenWanted);
    // What each child knows, from the record, in a window of its own.
    auto *progressButton = new QPushButton(tr("Pro&gress..."));
    progressButton->setObjectName(QStringLiteral("cmdProgress"));
    connect(progressButton, &QPushButton::clicked, this, &ParentPicturesWindow::progressWanted);

    // The teacher's view of the class, offered once the school's server
    // has said that this account teaches it.
    m_class = new QPushButton(tr("C&lass..."));
    m_class->setObjectName(QStringLiteral("cmdClass"));
    m_class->setVisible(false);
    connect(m_class, &QPushButton::clicked, this, [this] {
        if (m_classOffered)
            emit classWanted();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(replace);
    buttons->addWidget(m_useSample);
    buttons->addStretch();
    buttons->addWidget(practice);
    buttons->addWidget(progressButton);
    buttons->addWidget(m_class);
    buttons->addWidget(childrenButton);
    buttons->addWidget(openFolderButton);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_revertText);
    saveRow->addWidget(m_saveText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(m_heading);
    layout->addWidget(m_problem);
    layout->addLayout(buttons);
    layout->addWidget(textLabel);
    layout->addWidget(m_text, 1);
    layout->addLayout(saveRow);

    refresh();
    m_slots.constFirst()->setChecked(true);
    showSelected();
}

bool ParentPicturesWindow::textEdited() const
{
    return m_text->document()->isModified();
}

void ParentPicturesWindow::say(const QString &message)
{
    m_feedback.message(message, windowTitleText(), BoxStyle::Exclamation);
}

ParentPicturesWindow::~ParentPicturesWindow()
{
    // No worker may hand a result to a window that is going away.
    m_thumbnailer->clear();
    m_thumbnailer->waitForDone();
    m_reader->waitForDone();
    if (m_replacing)
        QApplication::restoreOverrideCursor();
}

void ParentPicturesWindow::offerClass(bool offered)
{
    m_classOffered = offered;
    m_class->setVisible(offered);
}

bool ParentPicturesWindow::isIdle() const
{
    if (m_replacing)
        return false;
    for (const QString &version : m_looking)
        if (!version.isEmpty())
            return false;
    return true;
}

void ParentPicturesWindow::refreshSlot(int slot)
{
    const int i = slot - kFirstSlot;
    m_states[i] = readSlot(m_folder, slot);
    lookAt(slot);
    m_slots[i]->showState(m_states[i], m_looks[i]);
}

void ParentPicturesWindow::lookAt(int slot)
{
    // Decoding a large picture takes seconds: a thumbnail is made once, off
    // the window's thread, and kept until its file changes.
    const int i = slot - kFirstSlot;
    const QString path = m_states[i].picturePath;
    const QString version = fileVersion(path);
    if (version == m_lookedAt[i] || version == m_looking[i])
        return;
    if (path.isEmpty()) {
        m_lookedAt[i] = version;
        m_looking[i].clear();
        m_looks[i] = PictureLook {};
        return;
    }
    m_looking[i] = version;
    runInBackground(
        m_thumbnailer.get(), this, [path] { return lookAtPicture(path, kThumbnail); },
        [this, slot, version](const PictureLook &look) { takeLook(slot, version, look); });
}

void ParentPicturesWindow::takeLook(int slot, const QString &version, const PictureLook &look)
{
    const int i = slot - kFirstSlot;
    if (version != m_looking[i])
        return; // the file changed meanwhile; a newer look is on its way
    m_looking[i].clear();
    m_lookedAt[i] = version;
    m_looks[i] = look;
    m_slots[i]->showState(m_states[i], m_looks[i]);
    if (slot == m_selected)
        showSelected();
    emit thumbnailMade(slot);
}

void ParentPicturesWindow::refresh()
{
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        refreshSlot(slot);
}

void ParentPicturesWindow::showSelected()
{
    const int i = m_selected - kFirstSlot;
    const SlotState &state = m_states[i];
    const QString problem = m_looks[i].problem;
    m_heading->setText(
        tr("Picture %1 (%2): %3")
            .arg(QString::number(m_selected), slotPictureName(m_selected), sourceText(state, m_looks[i])));
    m_problem->setText(problem.isEmpty() ? QString() : tr("Chalkpad cannot show this picture: %1.").arg(problem));
    m_problem->setVisible(!problem.isEmpty());
    m_useSample->setEnabled(!m_replacing && (state.picture != SlotSource::Sample || state.text != SlotSource::Sample));
    if (!textEdited()) {
        m_text->setPlainText(state.wholeText);
        m_text->document()->setModified(false);
    }
}

bool ParentPicturesWindow::selectSlot(int slot)
{
    if (!isSlot(slot))
        return false;
    if (slot != m_selected && textEdited()) {
        // The text is the parent's to save: asked, never saved behind their
        // back. A box closed without an answer keeps the edit on screen.
        m_slots[m_selected - kFirstSlot]->setChecked(true);
        if (m_asking)
            return false;
        m_asking = true;
        QPointer<ParentPicturesWindow> window(this);
        m_feedback.ask(
            tr("The text of picture %1 has changed. Save it before showing picture %2?").arg(m_selected).arg(slot),
            windowTitleText(), tr("Save"), tr("Keep Editing"), [window, slot](bool save) {
                if (!window)
                    return;
                window->m_asking = false;
                if (save && window->saveText())
                    window->selectSlot(slot);
            });
        return false;
    }
    m_selected = slot;
    m_slots[slot - kFirstSlot]->setChecked(true);
    showSelected();
    return true;
}

bool ParentPicturesWindow::replacePicture(int slot, const QString &sourcePath)
{
    if (m_replacing || !isSlot(slot))
        return false;
    // The picture is read beside the window's thread, so a large one (or
    // one that only claims to be) never stops the window from answering;
    // the slots take no other picture until it is done.
    m_replacing = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_replace->setEnabled(false);
    m_useSample->setEnabled(false);
    for (SlotButton *button : std::as_const(m_slots))
        button->setAcceptDrops(false);
    runInBackground(
        m_reader.get(), this, [sourcePath] { return slotPictureBytes(sourcePath); },
        [this, slot](const Result<QByteArray> &bitmap) { finishReplacing(slot, bitmap); });
    return true;
}

void ParentPicturesWindow::finishReplacing(int slot, const Result<QByteArray> &bitmap)
{
    QString why;
    if (!bitmap) {
        why = bitmap.message();
    } else if (const Result<QString> written = writeSlotFile(m_folder, slotPictureName(slot), *bitmap); !written) {
        why = written.message();
    }
    m_replacing = false;
    QApplication::restoreOverrideCursor();
    m_replace->setEnabled(true);
    for (SlotButton *button : std::as_const(m_slots))
        button->setAcceptDrops(true);
    refreshSlot(slot);
    showSelected();
    if (!why.isEmpty())
        say(why);
    emit pictureReplaced(slot, why.isEmpty());
}

bool ParentPicturesWindow::useSampleForSelected()
{
    if (m_replacing)
        return false;
    const Result<void> done = useSample(m_folder, m_selected);
    refreshSlot(m_selected);
    if (done)
        m_text->document()->setModified(false); // the sample's text replaces the edit
    showSelected();
    if (!done)
        say(done.message());
    return done.ok();
}

bool ParentPicturesWindow::saveText()
{
    const Result<QString> written = writeSlotText(m_folder, m_selected, m_text->toPlainText());
    if (!written) {
        say(written.message());
        return false;
    }
    m_text->document()->setModified(false);
    refreshSlot(m_selected);
    showSelected();
    return true;
}

void ParentPicturesWindow::revertText()
{
    m_text->document()->setModified(false);
    showSelected();
}

bool ParentPicturesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            m_text->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ParentPicturesWindow::openFolder()
{
    // A folder that is not there yet cannot be shown; it is where the
    // pictures will go, so make it.
    QDir().mkpath(m_folder);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder)))
        return true;
    say(tr("Could not open the folder %1 in a file manager.").arg(QDir::toNativeSeparators(m_folder)));
    return false;
}

void ParentPicturesWindow::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Choose a picture for picture %1").arg(m_selected),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictureFilter());
    if (!path.isEmpty())
        replacePicture(m_selected, path);
}

void ParentPicturesWindow::closeEvent(QCloseEvent *event)
{
    // An edited text is saved only if the parent says so. If it cannot be,
    // the window stays open once, so the text can still be copied
    // somewhere; closing it again lets the edit go.
    if (m_replacing) {
        // A picture being read is written before the window goes, as it
        // would have been had the window stayed a moment longer.
        m_reader->waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    if (textEdited() && !m_leaveUnsaved) {
        event->ignore();
        if (m_asking)
            return;
        m_asking = true;
        QPointer<ParentPicturesWindow> window(this);
        // A box closed without an answer keeps the window and the edit.
        m_feedback.ask(tr("The text of picture %1 has changed. Save it before closing?").arg(m_selected),
                       windowTitleText(), tr("Save"), tr("Keep Editing"), [window](bool save) {
                           if (!window)
                               return;
                           window->m_asking = false;
                           if (!save)
                               return;
                           const Result<QString> written
                               = writeSlotText(window->m_folder, window->m_selected, window->m_text->toPlainText());
                           if (!written) {
                               window->m_leaveUnsaved = true;
                               window->say(written.message() + QStringLiteral("\n\n")
                                           + tr("Close the window again to leave without saving the text."));
                               return;
                           }
                           window->m_text->document()->setModified(false);
                           window->close();
                       });
        return;
    }
    event->accept();
}

void ParentPicturesWindow::changeEvent(QEvent *event)
{
    // Back from the file manager or a script: show what changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refresh();
        showSelected();
        emit activated();
    }
    QWidget::changeEvent(event);
}

#include "parentwindow.moc"
