// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "board/drill.h"
#include "settings/options.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

class BoardCanvas;
class Feedback;
class KeyPreview;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class RandomSource;
class AboutWindow;
class PictureReward;

// The chalkboard: shows the drill's problem and answer, forwards the keypad,
// the keyboard and Go! to the drill, and turns its verdicts into boxes,
// beeps, the picture reward and the score. The menus show the options.
class BoardWindow : public QMainWindow {
    Q_OBJECT
public:
    // store may be null: then the defaults apply and nothing is written.
    BoardWindow(Feedback &feedback, RandomSource &random, QSettings *store = nullptr, QWidget *parent = nullptr);
    ~BoardWindow() override;

    const Drill &drill() const { return m_drill; }
    const Options &options() const { return m_options; }
    // Full path of the current (or last tried) picture.
    QString pictureFile() const;
    // Program > Restart: starts over with the next picture. The picture
    // window's own Restart comes here too.
    void restart();

    // The zoom in percent (View > Bigger, Smaller, Normal Size).
    int zoom() const { return m_options.zoom; }
    // Shows the board at this zoom, or at the largest step that fits the
    // screen, for this run only: unlike the View menu's choices it is not
    // remembered.
    void setZoom(int percent);

signals:
    // The board has closed in order: the program should end now.
    void programEnding();
    // Go! has judged an answer (before its reward, which may end the program).
    void answerJudged(const JudgedAnswer &answer);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The designed layout (boardlayout.cpp).
    void buildShapes();
    void buildControls();
    void buildMenus();
    QAction *addCheckItem(QMenu *menu, const char *name, const QString &caption);
    // Places a control at its designed place and lettering, which the zoom
    // scales, and lays every control out at the present zoom.
    void place(QWidget *control, QRectF twips, double points);
    void layOut();

    void loadSequence();
    void rewardStartup();

    // What the window shows of the drill and of the options.
    void showOperation();
    void showDrill();
    void showScore();
    void showOptions();

    // Math menu
    void onOperationChosen(Operation operation);
    void onNegativesToggled();

    // Answer entry
    void onKeypadClicked(int digit);
    void onMinusClicked();
    void onDeleteClicked();
    bool takesKey(const QKeyEvent *event) const;
    bool previewKey(QKeyEvent *event);

    // Go!
    void onGoClicked();
    bool rewardCorrectAnswer(); // true when the pupil chose to end the program
    void askToReEnter();

    // Options menu
    void onBitmapToggled();
    void onGridSizeChosen(int size);
    void onOptionToggled(bool Options::*option); // Sounds, Score > Show
    void onResetScore();
    void rewardOff();
    void restartFromPicture();

    // View menu
    int zoomCap() const;
    void onZoomChosen(int percent);
    void showZoom();
    void placeWindow();

    void showAbout();
    void endProgram();

    Feedback &m_feedback;
    RandomSource &m_random;
    QSettings *m_store;
    Drill m_drill;
    Options m_options; // operation and Negatives as the drill has them

    BoardCanvas *m_canvas = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_answerLabel = nullptr;
    QLabel *m_signLabel = nullptr;
    QLabel *m_scoreLabel = nullptr;
    std::array<QPushButton *, 10> m_keypadButtons {}; // by the digit on the key
    QPushButton *m_minusButton = nullptr;
    QPushButton *m_goButton = nullptr;
    QPushButton *m_deleteButton = nullptr;

    QAction *m_restartAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_negativesAction = nullptr;
    std::array<QAction *, 4> m_operationActions {}; // by Operation
    QAction *m_bitmapAction = nullptr;
    QMenu *m_piecesMenu = nullptr;
    std::array<QAction *, Options::maxGridSize - Options::minGridSize + 1> m_gridSizeActions {}; // 3 x 3 first
    QAction *m_soundsAction = nullptr;
    QAction *m_showScoreAction = nullptr;
    QAction *m_resetScoreAction = nullptr;
    QAction *m_biggerAction = nullptr;
    QAction *m_smallerAction = nullptr;
    QAction *m_normalSizeAction = nullptr;

    struct DesignedPlace {
        QWidget *control;
        QRectF twips;
        double points;
    };
    std::vector<DesignedPlace> m_designedPlaces;
    // The zoom chosen in the View menu this run, which is remembered; a
    // zoom given for one run is not.
    std::optional<int> m_zoomToStore;

    // Since when the problem on the board has been in sight.
    QElapsedTimer m_problemShown;
    Problem m_shownProblem {};
    std::optional<Operation> m_shownOperation;

    PictureReward *m_reward = nullptr;
    bool m_ended = false;
    bool m_centreWhenShown = false;
    QPointer<AboutWindow> m_about;
    KeyPreview *m_keyPreview = nullptr;
};
