// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/options.h"

#include <QObject>
#include <array>

struct OptionLocks;
class QAction;
class QMenu;
class QMenuBar;
class Session;

// The board's menus, Program, Math, Options and View: checked as the
// session's options say, greyed where the administrator locked a choice.
// The choices that only change an option go to the session; the others
// (Exit, About, the zoom, Read Aloud) are the window's, told by the signals.
// The items keep the names they have always had; tests and accessibility
// tools find them by these.
class BoardMenus : public QObject {
    Q_OBJECT
public:
    BoardMenus(QMenuBar *bar, Session &session);

    void showOptions(const Options &options);
    // Greyed, still checked as the administrator set them; the zoom's items
    // greyed when the zoom is locked.
    void showLocks(const OptionLocks &locks);
    // Which of View's zoom items may be chosen.
    void showZoom(bool bigger, bool smaller, bool normalSize);
    // Read Aloud greyed, with what to install in its tooltip, when nothing
    // can speak; Say It Again only while Read Aloud is on.
    void showSpeech(bool speaks, bool locked, bool readAloud);

signals:
    void exitChosen();
    void aboutChosen();
    void biggerChosen();
    void smallerChosen();
    void normalSizeChosen();
    void readAloudChosen();
    void sayAgainChosen();

private:
    QAction *addCheckItem(QMenu *menu, const char *name, const QString &caption);

    Session &m_session;
    QAction *m_restartAction = nullptr;
    QAction *m_negativesAction = nullptr;
    std::array<QAction *, 4> m_operationActions {}; // by Operation
    QAction *m_bitmapAction = nullptr;
    QMenu *m_piecesMenu = nullptr;
    std::array<QAction *, Options::maxGridSize - Options::minGridSize + 1> m_gridSizeActions {}; // 3 x 3 first
    QAction *m_soundsAction = nullptr;
    QAction *m_showScoreAction = nullptr;
    QAction *m_biggerAction = nullptr;
    QAction *m_smallerAction = nullptr;
    QAction *m_normalSizeAction = nullptr;
    QAction *m_readAloudAction = nullptr;
    QAction *m_sayAgainAction = nullptr;
    QAction *m_highContrastAction = nullptr;
};
