#pragma once
#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QString>

class DrawingSurface;
class Feedback;
class QAction;
class QPlainTextEdit;

// The window in which the hidden picture is uncovered piece by piece. It
// shows and paints; which piece comes next is decided by the board.
class frmPicTest : public QMainWindow {
    Q_OBJECT
public:
    // Picture texts are read from textDirectory (the media directory).
    frmPicTest(Feedback &feedback, const QString &textDirectory, QWidget *parent = nullptr);

    void setTextDirectory(const QString &directory);
    QString textDirectory() const { return m_textDirectory; }

    // Loads the picture at path into picTest, captions the window with the
    // file name, makes the area below the menu bar exactly the picture's
    // size and places the window at the bottom right of the screen. On
    // failure nothing changes and error (if given) says why.
    bool loadPicture(const QString &path, QString *error = nullptr);
    const QImage &picTest() const { return m_picture; }
    QSize pictureSize() const { return m_picture.size(); }

    // Copies piece (in picture pixels) from picTest onto the drawing.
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

    QAction *mnuRestart() const { return m_mnuRestart; }
    QAction *mnuExplain() const { return m_mnuExplain; }
    QPlainTextEdit *txtExplain() const { return m_txtExplain; }

    // The path the picture text is read from: text directory + the first
    // three characters of the caption + ".txt".
    QString textPath() const;

public slots:
    // See Text / Hide Text: flips the menu caption and the text box, and
    // (re)reads the picture text either way.
    void toggleExplain();

signals:
    void restartRequested();
    // The user closed the window by its frame; a program close() is silent.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void fitClientToPicture();
    QMargins frameMargins() const;
    void placeAgainIfFramed();

    Feedback &m_feedback;
    QString m_textDirectory;
    QImage m_picture;
    DrawingSurface *m_surface = nullptr;
    QPlainTextEdit *m_txtExplain = nullptr;
    // What txtExplain holds, so that reading the same text again (Hide Text,
    // See Text once more) does not lay it all out again.
    QString m_explainText;
    int m_explainRevision = -1;
    QAction *m_mnuRestart = nullptr;
    QAction *m_mnuExplain = nullptr;
    QMargins m_placedFrame;
    bool m_placePending = false;
};
