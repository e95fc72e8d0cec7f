#pragma once
#include "board/problem.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <optional>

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

// The chalkboard: shows a problem, takes the answer from the keypad and the
// keyboard, checks it and keeps the score. Its menu check marks are the
// program's options; nothing keeps a second copy of them.
class frmBlackBoard : public QMainWindow {
    Q_OBJECT
public:
    // store may be null: then the defaults apply and nothing is written.
    frmBlackBoard(Feedback &feedback, RandomSource &random, QSettings *store = nullptr,
                  QWidget *parent = nullptr);
    ~frmBlackBoard() override;

    // Public members the picture window and the completion dialog use.
    QString pBmpFile() const;
    void startup();
    void restart();

    long long iCorrect() const { return m_iCorrect; }
    long long iRetries() const { return m_iRetries; }
    int iGridSize() const { return m_iGridSize; }

signals:
    // The board has closed in order: the program should end now.
    void programEnding();

public slots:
    void cmdGo_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildShapes();
    void buildMenus();
    QAction *addCheckItem(QMenu *menu, const char *name, const QString &caption);
    void loadSequence();
    QAction *storedItem(const char *key) const;
    void rewardStartup();

    // Math menu
    void operationChoice(Operation operation);
    void toggleNegatives();
    std::optional<Operation> checkedOperation() const;
    QAction *operationItem(Operation operation) const;

    // Answer entry
    void keypadClick(int index);
    void minusAction();
    void appendDigit(QChar digit);
    void clearAnswer();
    bool takesKey(const QKeyEvent *event) const;
    bool previewKey(QKeyEvent *event);

    // Checking and the reward of a correct answer
    void writeProblem(const Problem &problem);
    void rewardCorrectAnswer();
    void playPieceSound();
    void cmdTest_Click();
    void completionDialog();

    // Options menu: the picture reward
    void chooseGridSize(int size);
    void toggleBitmap();
    void rewardOff();
    void restartFromPicture();
    void endProgram();
    void writeScore();

    // Score menu
    void toggleScoreShow();
    void resetScore();

    void showAbout();
    void storeOptions();

    Feedback &m_feedback;
    RandomSource &m_random;
    QSettings *m_store;

    // Board state
    long long m_iCorrect = 0; // wide, so a long session never overflows
    long long m_iRetries = 0;
    int m_iGridSize = 0;

    BoardCanvas *m_canvas = nullptr;
    QLabel *lblTopNum = nullptr;
    QLabel *lblBottomNum = nullptr;
    QLabel *lblAns = nullptr;
    QLabel *lblSign = nullptr;
    QLabel *lblScore = nullptr;
    std::array<QPushButton *, 10> cmdNum{};
    QPushButton *cmdNegSign = nullptr;
    QPushButton *cmdGo = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdTest = nullptr;

    QAction *mnuRestart = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuNegNums = nullptr;
    QAction *mnuAdd = nullptr;
    QAction *mnuSubtract = nullptr;
    QAction *mnuMultiply = nullptr;
    QAction *mnuDivide = nullptr;
    QAction *mnuBitmap = nullptr;
    QMenu *mnuPieces = nullptr;
    std::array<QAction *, 8> mnuSizes{}; // mnu3by3 .. mnu10by10
    QAction *mnuSounds = nullptr;
    QAction *mnuScoreShow = nullptr;
    QAction *mnuReset = nullptr;

    PictureReward *m_reward = nullptr;
    bool m_ended = false;
    QPointer<AboutWindow> m_about;
    KeyPreview *m_keyPreview = nullptr;
};
