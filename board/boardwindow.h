// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/answer.h"
#include "common/operation.h"
#include "settings/options.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <optional>

class AboutWindow;
class BoardCanvas;
class BoardKeypad;
class BoardMenus;
class Feedback;
class GoalLight;
class KeyPreview;
class QLabel;
class Session;
class Speech;
struct Problem;

// The chalkboard: shows the session's problem, answer and score, hands the
// keypad, the keyboard, Go! and the menus to the session, and turns its
// verdicts into boxes and beeps. The menus show the session's options.
class BoardWindow : public QMainWindow {
    Q_OBJECT
public:
    BoardWindow(Session &session, Feedback &feedback, QWidget *parent = nullptr);
    ~BoardWindow() override;

    // The zoom in percent (View > Bigger, Smaller, Normal Size).
    int zoom() const;
    // Shows the board at this zoom, or at the largest step that fits the
    // screen, for this run only: unlike the View menu's choices it is not
    // remembered.
    void setZoom(int percent);

    // The picture reward turned on (the board to the top left, in front of
    // the picture window) or off (the board centred). Not connected here:
    // it must come after the picture window has been shown.
    void showPictureReward(bool on);

    // The child practising, shown in the strip beside the score and read
    // with it; empty for none (a record of one child).
    void setChildName(const QString &name);
    // Says text when Read Aloud is on: the finished picture's words.
    void readAloud(const QString &text);

signals:
    // The board has closed in order: the program should end now.
    void programEnding();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showDesktopColourInMenuBar();
    // The designed layout (boardlayout.cpp).
    void buildShapes();
    void buildControls();
    // The canvas and its controls at the present zoom.
    void layOut();

    // What the window shows of the session.
    void showProblem(const Problem &problem);
    void showOptions(const Options &options);
    void showOperation(Operation operation);
    // The designed colours, or white and black for High Contrast (boardlayout.cpp).
    void showLook(bool highContrast);
    // Read Aloud: the problem on the board, said now.
    void sayProblem();
    // The Read Aloud item greyed, with what to install, when nothing can speak.
    void showSpeechAvailability();
    void showAnswer(const QString &answer);
    void showVerdict(const JudgedAnswer &judged);
    void verdictClosed();
    // A number to type instead of a problem (position of count), or the end
    // of it when the next problem comes.
    void showTypingCheck(int number, int position, int count);
    void endTypingCheck();
    void hideForTypingCheck();
    void showHiddenForTypingCheck();
    void askAfterDailyGoal();

    // View menu
    int zoomCap() const;
    // The step to show percent at: itself or the largest smaller one that fits.
    int fittingZoom(int percent) const;
    // The administrator's locked choices, greyed in the menus.
    void showLocks();
    void onZoomChosen(int percent);
    void onReadAloudChosen();
    void showZoom();
    void placeWindow();

    void showAbout();
    void onEnding();

    Session &m_session;
    Feedback &m_feedback;

    BoardCanvas *m_canvas = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_answerLabel = nullptr;
    QLabel *m_signLabel = nullptr;
    QLabel *m_scoreLabel = nullptr;
    QLabel *m_noticeLabel = nullptr;
    QLabel *m_childLabel = nullptr;
    GoalLight *m_goalLight = nullptr;
    // What the typing check hid, to show again after it.
    struct HiddenForTyping {
        bool sign;
        std::array<bool, 4> shapes;
        bool score;
    };
    std::optional<HiddenForTyping> m_hiddenForTyping;
    BoardKeypad *m_keypad = nullptr;
    BoardMenus *m_menus = nullptr;
    Speech *m_speech = nullptr;
    // Whether an engine is installed; known only after the first frame.
    std::optional<bool> m_speechInstalled;
    bool m_shownHighContrast = false;
    // A box about an answer is open: the answer label keeps what was typed,
    // and the daily goal's question waits.
    bool m_verdictShown = false;
    bool m_goalQuestionWaits = false;

    // The zoom the controls are laid out at.
    int m_shownZoom = 100;

    bool m_centreWhenShown = false;
    QPointer<AboutWindow> m_about;
    KeyPreview *m_keyPreview = nullptr;
};
