#include "reward/picturereward.h"

#include "common/failure.h"
#include "media/mediadir.h"
#include "media/soundcues.h"
#include "platform/appicon.h"
#include "platform/feedback.h"
#include "reward/picturewindow.h"

PictureReward::PictureReward(Feedback &feedback, RandomSource &random, QObject *parent)
    : QObject(parent), m_feedback(feedback), m_random(random)
{
}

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
        m_window->setWindowIcon(appIcon());
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        connect(m_window, &PictureWindow::restartRequested, this, &PictureReward::restartRequested);
        connect(m_window, &PictureWindow::closedByUser, this, &PictureReward::windowClosedByUser);
        // A new window holds no picture: whatever grid there was belongs to
        // the window that has gone.
        m_grid = PieceGrid();
    }
    return m_window;
}

void PictureReward::startup(int gridSize)
{
    try {
        m_pictureFile = mediaPath(m_order.takeNextName());
        // The grid is checked before the picture is taken in, so a bad size
        // leaves the old picture and grid together.
        if (gridSize < PieceGrid::kMinSize || gridSize > PieceGrid::kMaxSize)
            throw StepFailure("no grid size");
        PictureWindow *w = window();
        QString error;
        if (!w->loadPicture(m_pictureFile, &error))
            throw StepFailure(error.toStdString());
        m_grid = PieceGrid::build(gridSize, w->pictureSize(), m_random);
    } catch (const std::exception &) {
        m_feedback.message(QStringLiteral("Problem With Bitmap: ") + m_pictureFile);
    }
}

void PictureReward::restart(int gridSize)
{
    m_cursor.reset();
    window()->clearForRestart();
    startup(gridSize);
}

bool PictureReward::hasPicture() const
{
    return m_window && !m_grid.isEmpty();
}

bool PictureReward::revealStep(bool sounds)
{
    if (!hasPicture())
        throw StepFailure("no picture to reveal");
    const RevealResult result = m_cursor.step(m_grid);
    m_window->paintPiece(result.piece);
    if (result.pieceSound && sounds)
        m_feedback.playSound(pieceSoundPath(m_random));
    if (result.completed && sounds)
        m_feedback.playSound(completionSoundPath(m_random));
    return result.completed;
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
