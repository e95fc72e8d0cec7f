#pragma once
#include "reward/piecegrid.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Feedback;
class RandomSource;
class PictureWindow;

// The hidden picture behind the board: which picture comes next, its
// shuffled pieces, and the window they are uncovered in. The board decides
// when; this decides what.
class PictureReward : public QObject {
    Q_OBJECT
public:
    PictureReward(Feedback &feedback, RandomSource &random, QObject *parent = nullptr);
    ~PictureReward() override;

    // Puts the ten pictures in a new random order (once, as the board loads).
    void shufflePictureOrder();

    // Loads the next picture of the order and cuts it into gridSize x
    // gridSize shuffled pieces. Reports its own failure; then the picture
    // and grid that were there stay.
    void startup(int gridSize);

    // Starts over: an empty window and the next picture.
    void restart(int gridSize);

    // True while a picture and its grid are there to reveal.
    bool hasPicture() const;

    // Uncovers the next piece, with its sound while sounds are on. Returns
    // true when that piece finished the picture (after the completion
    // sound). Throws StepFailure when there is nothing to reveal.
    bool revealStep(bool sounds);

    // The picture window, created when first needed.
    PictureWindow *window();
    bool hasWindow() const { return !m_window.isNull(); }
    void showWindow();
    // Closes and discards the window with its picture.
    void closeWindow();

    // Full path of the current (or last tried) picture.
    QString pictureFile() const { return m_pictureFile; }
    const PictureOrder &pictureOrder() const { return m_order; }
    const PieceGrid &grid() const { return m_grid; }
    const RevealCursor &cursor() const { return m_cursor; }

signals:
    // The picture window's own Restart item.
    void restartRequested();
    // The user closed the picture window by its frame.
    void windowClosedByUser();

private:
    Feedback &m_feedback;
    RandomSource &m_random;
    QPointer<PictureWindow> m_window;
    QString m_pictureFile;
    PictureOrder m_order;
    PieceGrid m_grid;
    RevealCursor m_cursor;
};
