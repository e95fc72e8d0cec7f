// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/picturereward.h"

#include "media/mediadir.h"
#include "media/picturecheck.h"
#include "media/picturefile.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"

#include <system_error>
#include <utility>

PictureReward::PictureReward(Feedback &feedback, RandomSource &random, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_feedback(feedback), m_random(random), m_dialogParent(dialogParent)
{ }

PictureReward::~PictureReward()
{
    delete m_window;
    delete m_dialog;
}

PictureWindow *PictureReward::window()
{
    if (!m_window) {
        m_window = new PictureWindow(m_feedback, mediaDirectory());
        setAppIconAfterFirstFrame(m_window);
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        connect(m_window, &PictureWindow::restartRequested, this, &PictureReward::restartRequested);
        connect(m_window, &PictureWindow::closedByUser, this, &PictureReward::windowClosedByUser);
        if (m_waiting) {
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

PictureReadAhead PictureReadAhead::start(const QString &path)
{
    PictureReadAhead ahead;
    try {
        ahead.picture = std::async(std::launch::async, [path] { return loadPictureFile(path); });
        ahead.path = path;
    } catch (const std::system_error &) { }
    return ahead;
}

Result<QSize> PictureReward::loadPicture(const QString &path)
{
    // Read ahead once, for the first picture only.
    PictureReadAhead ahead = std::exchange(m_ahead, {});
    if (!ahead.picture.valid() || ahead.path != path)
        return window()->loadPicture(path);
    Result<QImage> file = ahead.picture.get();
    if (m_window)
        return m_window->takePicture(path, std::move(file));
    // The same checks as the window's, so that the window takes it later
    // without fail.
    if (!file)
        return file.failure();
    if (const Result<void> cut = checkPieceCutting(file->size()); !cut)
        return cut.failure();
    m_waiting = WaitingPicture {path, std::move(file).value(), {}};
    return m_waiting->picture.size();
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
    m_waiting.reset();
    if (m_window) {
        m_window->close();
        m_window->deleteLater();
        m_window = nullptr;
    }
}

void PictureReward::clearForRestart()
{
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
        m_dialog->deleteLater();
        emit completionChosen(choice);
    });
    m_dialog->open();
}

void PictureReward::showPictureText()
{
    if (!m_window)
        return;
    m_window->raise();
    m_window->activateWindow();
    m_window->toggleText();
}
