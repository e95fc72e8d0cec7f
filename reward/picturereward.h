// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "reward/piecegrid.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CompletionDialog;
class Feedback;
class RandomSource;
class PictureWindow;
class QWidget;

// The picture reward on screen: the picture window's life, the pieces
// painted into it and the dialog of a finished picture. What comes next is
// the session's; this shows it and hands the pupil's clicks back as signals.
class PictureReward : public QObject, public PictureSource {
    Q_OBJECT
public:
    // The completion dialog opens over dialogParent (the board).
    PictureReward(Feedback &feedback, RandomSource &random, QWidget *dialogParent, QObject *parent = nullptr);
    ~PictureReward() override;

    // Loads the picture into the window, which is created when first needed.
    // The first picture, though, is kept until the window is wanted.
    Result<QSize> loadPicture(const QString &path) override;
    // The next load of path, without a window, reads the picture's header
    // alone; its pixels wait for readFirstPixels (or the window).
    void setFirstPicture(const QString &path) { m_firstPicture = path; }
    // Reads the pixels of the first picture off the window's thread, then
    // calls then; at once when there are none to read. A picture whose pixels
    // cannot be read is dropped with pictureUnreadable before then.
    void readFirstPixels(std::function<void()> then);

    // The picture window, created when first needed, with the picture kept
    // for it and the pieces uncovered so far.
    PictureWindow *window();
    void showWindow();
    // The same, leaving the focus where it is (on the board the child types
    // on): a window shown after the board would otherwise take it.
    void showWindowUnfocused();
    // Closes and discards the window with its picture.
    void closeWindow();

    // A restart: empty drawing, text hidden.
    void clearForRestart();
    void paintPiece(const QRect &piece);
    // "Problem With Bitmap: " and the path.
    void reportFailedPicture(const QString &path);
    // Opens the dialog of a finished picture and returns at once; the
    // pupil's choice comes as completionChosen. zoom: the board's.
    void askAfterCompletion(double zoom);
    // Go To Picture: the picture window in front, its text toggled.
    void showPictureText();

signals:
    // The picture window's own Restart item.
    void restartRequested();
    // The picture window showed the picture's words.
    void pictureTextShown(const QString &text);
    // The user closed the picture window by its frame.
    void windowClosedByUser();
    void completionChosen(CompletionChoice choice);
    // The picture at path, taken in by its header, could not be read after all.
    void pictureUnreadable(const QString &path);

private:
    Feedback &m_feedback;
    RandomSource &m_random;
    QWidget *m_dialogParent;
    QPointer<PictureWindow> m_window;
    QPointer<CompletionDialog> m_dialog;
    // The first picture, taken before its window was made: the board's first
    // frame need not wait for that window, nor for the picture's pixels.
    struct WaitingPicture {
        QString path;
        QSize size;
        QImage picture; // null until the pixels are read
        std::vector<QRect> pieces;
    };
    void takeFirstPixels(Result<QImage> file);
    void firstPixelsRead(const QString &path, Result<QImage> file);

    QString m_firstPicture;
    std::optional<WaitingPicture> m_waiting;
    bool m_pixelsReading = false;
    std::function<void()> m_pixelsThen;
};
