// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/picturereward.h"

#include "common/background.h"
#include "common/logging.h"
#include "media/mediadir.h"
#include "media/picturecheck.h"
#include "media/picturefile.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"

#include <QThreadPool>
#include <utility>

PictureReward::PictureReward(Feedback &feedback, RandomSource &random, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_feedback(feedback), m_random(random), m_dialogParent(dialogParent)
{ }

// The window has no parent, so it is deleted here. The dialog may already have gone with its
// parent; its QPointer is then null and the delete does nothing.
PictureReward::~PictureReward()
{
    // Pixels still being read are dropped with this object.
    delete m_window;
    delete m_dialog;
}

PictureWindow *PictureReward::window()
{
    if (!m_window) {
        // The window cannot wait for the read under way: read here.
        if (m_waiting && m_waiting->picture.isNull())
            takeFirstPixels(loadPictureFile(m_waiting->path));
        m_window = new PictureWindow(m_feedback, mediaDirectory());
        setAppIconAfterFirstFrame(m_window);
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        connect(m_window, &PictureWindow::restartRequested, this, &PictureReward::restartRequested);
        connect(m_window, &PictureWindow::textShown, this, &PictureReward::pictureTextShown);
        connect(m_window, &PictureWindow::closedByUser, this, &PictureReward::windowClosedByUser);
        if (m_waiting) {
            // The picture must go in before the pieces, because takePicture resets the drawing
            // surface and would wipe anything painted earlier.
            WaitingPicture waiting = std::move(*m_waiting);
            m_waiting.reset();
            // Checked when it was taken in, so it cannot fail here.
            (void)m_window->takePicture(waiting.path, std::move(waiting.picture));
            for (const QRect &piece : waiting.pieces)
                m_window->paintPiece(piece);
        }
    }
    return m_window;
}

Result<QSize> PictureReward::loadPicture(const QString &path)
{
    // The exchange clears m_firstPicture whether or not the path matches, so one call to
    // setFirstPicture serves a single windowless load. On every other route window() is created if
    // needed and loads the whole picture.
    if (m_window || m_firstPicture.isEmpty() || path != std::exchange(m_firstPicture, {}))
        return window()->loadPicture(path);
    // The header alone: the size is all the grid needs, and the pixels can
    // wait for the board's first frame.
    Result<QSize> size = readPictureSize(path);
    if (!size)
        return size.failure();
    QImage picture;
    // The pixels read here are kept, so readFirstPixels later finds nothing to do and calls its
    // callback at once.
    if (!size->isValid()) { // only the whole picture tells
        Result<QImage> file = loadPictureFile(path);
        if (!file)
            return file.failure();
        picture = std::move(file).value();
        size = picture.size();
    }
    // The same check as the window's, so that the window takes it later
    // without fail.
    if (const Result<void> cut = checkPieceCutting(*size); !cut)
        return cut.failure();
    // This replaces a picture that was already waiting, along with its queued pieces. The failures
    // above return before this point and leave it in place.
    m_waiting = WaitingPicture {path, *size, std::move(picture), {}};
    return *size;
}

void PictureReward::readFirstPixels(std::function<void()> then)
{
    if (m_window || !m_waiting || !m_waiting->picture.isNull()) {
        then();
        return;
    }
    // A second call during a read replaces the callback and starts no new read; only the latest
    // callback runs.
    m_pixelsThen = std::move(then);
    if (std::exchange(m_pixelsReading, true))
        return;
    // The path is copied so that the background job uses no member of this object, and so that the
    // result can be matched to the picture waiting when it arrives.
    const QString path = m_waiting->path;
    runInBackground(
        QThreadPool::globalInstance(), this, [path] { return loadPictureFile(path); },
        [this, path](Result<QImage> file) { firstPixelsRead(path, std::move(file)); });
}

void PictureReward::firstPixelsRead(const QString &path, Result<QImage> file)
{
    m_pixelsReading = false;
    // Unless the window came first and read them itself.
    if (m_waiting && m_waiting->path == path && m_waiting->picture.isNull())
        takeFirstPixels(std::move(file));
    // The member is emptied before the call, so the callback may itself call readFirstPixels and
    // store a new one.
    if (std::function<void()> then = std::exchange(m_pixelsThen, {}))
        then();
}

// Needs m_waiting to be set, which both callers check first.
void PictureReward::takeFirstPixels(Result<QImage> file)
{
    // The caller was given the header's size to cut the grid with. If the header said 640 x 480
    // and the pixels came out 640 x 400, the lower pieces would lie outside the picture, so it is
    // refused.
    if (file && file->size() == m_waiting->size) {
        m_waiting->picture = std::move(file).value();
        return;
    }
    // Copied before the reset destroys it. The signal goes out last, when the picture and its
    // queued pieces are already gone.
    const QString path = m_waiting->path;
    qCWarning(lcMedia).noquote() << "cannot read the pixels of" << path << "-"
                                 << (file ? QStringLiteral("not the size its header gave") : file.message());
    m_waiting.reset();
    emit pictureUnreadable(path);
}

void PictureReward::showWindow()
{
    window()->show();
}

void PictureReward::showWindowUnfocused()
{
    PictureWindow *shown = window();
    shown->setAttribute(Qt::WA_ShowWithoutActivating);
    shown->show();
    // Only this first showing: Go To Picture brings it to the front.
    shown->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void PictureReward::closeWindow()
{
    // m_pixelsReading stays as it is, since a read under way still ends in firstPixelsRead, which
    // clears it.
    m_waiting.reset();
    m_pixelsThen = {};
    if (m_window) {
        m_window->close();
        // Deletion waits for the event loop, so a slot of the window's own signals may call this.
        // m_window is nulled at once, and the next window() makes a new one.
        m_window->deleteLater();
        m_window = nullptr;
    }
}

void PictureReward::clearForRestart()
{
    // Creates the window if there is none; pieces queued until then are painted and cleared
    // straight away.
    window()->clearForRestart();
}

void PictureReward::paintPiece(const QRect &piece)
{
    if (m_window)
        m_window->paintPiece(piece);
    else if (m_waiting)
        m_waiting->pieces.push_back(piece);
}

void PictureReward::reportFailedPicture(const QString &path)
{
    m_feedback.message(tr("Problem With Bitmap: %1").arg(path));
}

void PictureReward::askAfterCompletion(double zoom)
{
    delete m_dialog;
    m_dialog = new CompletionDialog(m_random, m_dialogParent, zoom);
    m_dialog->setWindowIcon(appIcon());
    connect(m_dialog, &CompletionDialog::chosen, this, [this](CompletionChoice choice) {
        // The dialog is still emitting its signal here, so it cannot be deleted directly.
        m_dialog->deleteLater();
        emit completionChosen(choice);
    });
    m_dialog->open();
}

void PictureReward::showPictureText()
{
    // A picture still waiting for its window does not count: nothing is created here.
    if (!m_window)
        return;
    m_window->raise();
    m_window->activateWindow();
    m_window->toggleText();
}
