// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/result.h"

#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QString>

class DrawingSurface;
class Feedback;
class QAction;
class QPlainTextEdit;

// The window in which the hidden picture is uncovered piece by piece. It
// shows and paints; which piece comes next is decided by the session.
class PictureWindow : public QMainWindow {
    Q_OBJECT
public:
    // Picture texts are read from textDirectory (the media directory).
    PictureWindow(Feedback &feedback, const QString &textDirectory, QWidget *parent = nullptr);

    // Loads the picture at path as the hidden picture, captions the window
    // with the file name, makes the area below the menu bar exactly the
    // picture's size and places the window at the bottom right of the
    // screen, and gives the picture's size. On failure nothing changes.
    Result<QSize> loadPicture(const QString &path);
    // The same for a picture already read from path (loadPictureFile).
    Result<QSize> takePicture(const QString &path, Result<QImage> file);
    const QImage &picture() const { return m_picture; }
    QSize pictureSize() const { return m_picture.size(); }

    // Copies piece (in picture pixels) from the hidden picture onto the drawing.
    void paintPiece(const QRect &piece);
    void clearDrawing();
    // What the window shows: white with the pieces copied so far.
    QImage drawing() const;
    DrawingSurface *drawingSurface() const { return m_surface; }

    // What the board's Restart does here: empty drawing, text hidden, menu
    // back to "See Text".
    void clearForRestart();

    // Outer frame 100 twips from the screen's right edge, lower edge 450
    // twips above its bottom.
    void placeBottomRight();

    QAction *restartAction() const { return m_restartAction; }
    QAction *toggleTextAction() const { return m_toggleTextAction; }
    QPlainTextEdit *textBox() const { return m_textBox; }

    // The path the picture text is read from: the first three characters of
    // the picture's file name + ".txt", in the text directory or, when it has
    // no such file, in the shipped pack (in the user's language first).
    QString textPath() const;

public slots:
    // See Text / Hide Text: flips the text box and the menu caption, and
    // (re)reads the picture text either way.
    void toggleText();

signals:
    void restartRequested();
    // See Text showed the picture's words.
    void textShown(const QString &text);
    // The user closed the window by its frame; a program close() is silent.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void fitClientToPicture();
    QMargins frameMargins() const;
    // The text box and the menu caption follow this one flag; the caption
    // is translated, so it is never read back.
    void showTextState(bool shown);
    void placeAgainIfFramed();

    Feedback &m_feedback;
    QString m_textDirectory;
    QImage m_picture;
    QString m_pictureName; // the file name the picture came from: its text has the same number
    bool m_textShown = false;
    DrawingSurface *m_surface = nullptr;
    QPlainTextEdit *m_textBox = nullptr;
    // What the text box holds, so that reading the same text again (Hide
    // Text, See Text once more) does not lay it all out again.
    QString m_shownText;
    int m_shownRevision = -1;
    QAction *m_restartAction = nullptr;
    QAction *m_toggleTextAction = nullptr;
    QMargins m_placedFrame;
    bool m_placePending = false;
};
