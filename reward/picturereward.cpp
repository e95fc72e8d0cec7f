// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/picturereward.h"

#include "common/failure.h"
#include "common/logging.h"
#include "media/mediadir.h"
#include "media/soundcues.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "reward/completiondialog.h"
#include "reward/picturewindow.h"

PictureReward::PictureReward(Feedback &feedback, RandomSource &random, QObject *parent)
    : QObject(parent), m_feedback(feedback), m_random(random)
{ }

PictureReward::~PictureReward()
{
    delete m_window;
}

void PictureReward::shufflePictureOrder()
{
    m_order.shuffle(m_random);
}

PictureWindow *PictureReward::window()
{
    if (!m_window) {
        m_window = new PictureWindow(m_feedback, mediaDirectory());
        setAppIconAfterFirstFrame(m_window);
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        connect(m_window, &PictureWindow::restartRequested, this, &PictureReward::restartRequested);
        connect(m_window, &PictureWindow::closedByUser, this, &PictureReward::windowClosedByUser);
        // A new window holds no picture: whatever grid there was belongs to
        // the window that has gone.
        m_grid = PieceGrid();
    }
    return m_window;
}

void PictureReward::startup(const Options &options)
{
    try {
        m_pictureFile = mediaPath(m_order.takeNextName());
        // The grid is checked before the picture is taken in, so a bad size
        // leaves the old picture and grid together.
        const int gridSize = options.gridSize;
        if (gridSize < PieceGrid::kMinSize || gridSize > PieceGrid::kMaxSize)
            throw StepFailure("no grid size");
        PictureWindow *w = window();
        QString error;
        if (!w->loadPicture(m_pictureFile, &error))
            throw StepFailure(error.toStdString());
        m_grid = PieceGrid::build(gridSize, w->pictureSize(), m_random);
    } catch (const std::exception &e) {
        qCWarning(lcMedia).noquote() << "cannot show picture" << m_pictureFile << "-" << e.what();
        m_feedback.message(tr("Problem With Bitmap: %1").arg(m_pictureFile));
    }
}

void PictureReward::restart(const Options &options)
{
    m_cursor.reset();
    window()->clearForRestart();
    startup(options);
}

bool PictureReward::hasPicture() const
{
    return m_window && !m_grid.isEmpty();
}

bool PictureReward::revealStep(const Options &options)
{
    if (!hasPicture())
        throw StepFailure("no picture to reveal");
    const RevealResult result = m_cursor.step(m_grid);
    m_window->paintPiece(result.piece);
    if (result.pieceSound && options.sounds)
        playSound(pieceSoundPath(m_random));
    if (result.completed && options.sounds)
        playSound(completionSoundPath(m_random));
    return result.completed;
}

bool PictureReward::rewardCorrectAnswer(const Options &options, QWidget *parent)
{
    // Without a picture to uncover (none could be loaded) the answer is
    // still rewarded, with a sound, rather than refused.
    if (!options.bitmap || !hasPicture()) {
        if (options.sounds)
            playSound(pieceSoundPath(m_random));
        return false;
    }
    if (!revealStep(options))
        return false;

    CompletionDialog dialog(m_random, parent, options.zoom / 100.0);
    dialog.setWindowIcon(appIcon());
    switch (dialog.ask()) {
    case CompletionDialog::Choice::Restart:
        restart(options);
        break;
    case CompletionDialog::Choice::GoToPicture:
        m_window->raise();
        m_window->activateWindow();
        m_window->toggleText();
        break;
    case CompletionDialog::Choice::ExitProgram:
        return true;
    }
    return false;
}

void PictureReward::playSound(const QString &path)
{
    // A sound that cannot be played must not cost the pupil the rest of the
    // reward: the piece, the dialog, the count.
    try {
        m_feedback.playSound(path);
    } catch (const std::exception &error) {
        qCWarning(lcMedia).noquote() << "sound not played:" << path << "-" << error.what();
    }
}

void PictureReward::showWindow()
{
    window()->show();
}

void PictureReward::closeWindow()
{
    if (m_window) {
        m_window->close();
        m_window->deleteLater();
        m_window = nullptr;
    }
    m_grid = PieceGrid();
}
