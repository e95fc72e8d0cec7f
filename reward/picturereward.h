// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "reward/piecegrid.h"
#include "settings/options.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Feedback;
class RandomSource;
class PictureWindow;
class QWidget;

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

    // Loads the next picture of the order and cuts it into shuffled pieces,
    // options.gridSize to a side. Reports its own failure; then the picture
    // and grid that were there stay.
    void startup(const Options &options);

    // Starts over: an empty window and the next picture.
    void restart(const Options &options);

    // True while a picture and its grid are there to reveal.
    bool hasPicture() const;

    // Uncovers the next piece, with its sound while options.sounds is on.
    // Returns true when that piece finished the picture (after the
    // completion sound). Throws StepFailure when there is nothing to reveal.
    bool revealStep(const Options &options);

    // The reward of a correct answer: the next piece while the picture
    // reward is on and a picture is there, else a piece sound while sounds
    // are on. After the last piece the completion dialog, over parent, asks
    // what next; returns true when the pupil chose to end the program, which
    // is the caller's to do. Restart and Go To Picture are done here.
    bool rewardCorrectAnswer(const Options &options, QWidget *parent);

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
    void playSound(const QString &path);

    Feedback &m_feedback;
    RandomSource &m_random;
    QPointer<PictureWindow> m_window;
    QString m_pictureFile;
    PictureOrder m_order;
    PieceGrid m_grid;
    RevealCursor m_cursor;
};
