// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardmenus.h"
#include "board/session.h"
#include "platform/speech.h"
#include "settings/optionlocks.h"

#include <QMenu>
#include <QMenuBar>

// Builds the menu bar's four menus, names each item, and wires every choice either to the session
// or to one of this object's signals, which the window answers. No state of its own decides what
// is checked or greyed: the window pushes that in through showOptions, showLocks, showZoom and
// showSpeech. When options change, the window calls showOptions before showLocks, and the speech
// items are settled after both. The bar is the parent of this object, so the two go together; the
// session is held by reference and must outlive the connections.
BoardMenus::BoardMenus(QMenuBar *bar, Session &session) : QObject(bar), m_session(session)
{
    QMenu *program = bar->addMenu(tr("&Program"));
    program->setObjectName(QStringLiteral("mnuProgram"));
    m_restartAction = program->addAction(tr("&Restart"));
    m_restartAction->setObjectName(QStringLiteral("mnuRestart"));
    QAction *exit = program->addAction(tr("&Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    program->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction *about = program->addAction(tr("About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(m_restartAction, &QAction::triggered, &m_session, &Session::restart);
    connect(exit, &QAction::triggered, this, &BoardMenus::exitChosen);
    connect(about, &QAction::triggered, this, &BoardMenus::aboutChosen);

    QMenu *math = bar->addMenu(tr("&Math"));
    math->setObjectName(QStringLiteral("mnuMath"));
    m_negativesAction = addCheckItem(math, "mnuNegNums", tr("Negatives"));
    math->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    // The operation's integer value is the index, so the four values must run from 0 to 3 to fit
    // the array.
    m_operationActions[int(Operation::Add)] = addCheckItem(math, "mnuAdd", tr("Add"));
    m_operationActions[int(Operation::Subtract)] = addCheckItem(math, "mnuSubtract", tr("Subtract"));
    m_operationActions[int(Operation::Multiply)] = addCheckItem(math, "mnuMultiply", tr("Multiply"));
    m_operationActions[int(Operation::Divide)] = addCheckItem(math, "mnuDivide", tr("Divide"));
    connect(m_negativesAction, &QAction::triggered, &m_session, &Session::toggleNegatives);
    // The operation is captured by value, because the loop variable is gone by the time an item is
    // chosen.
    for (Operation operation : allOperations)
        connect(m_operationActions[int(operation)], &QAction::triggered, this,
                [this, operation] { m_session.chooseOperation(operation); });

    QMenu *options = bar->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    m_bitmapAction = addCheckItem(options, "mnuBitmap", tr("Bitmap"));
    // The new value is the opposite of the session's option, not the item's own check mark, which
    // Qt has already flipped when triggered arrives.
    connect(m_bitmapAction, &QAction::triggered, this,
            [this] { m_session.setPictureReward(!m_session.options().bitmap); });
    m_piecesMenu = options->addMenu(tr("Pieces"));
    m_piecesMenu->setObjectName(QStringLiteral("mnuPieces"));
    // Both ends are included. For n = 3 the item is named mnu3by3 and reads "9  (3 X 3)": the
    // first arg fills %1 with the number of pieces, the second fills both %2 with the side.
    for (int n = Options::minGridSize; n <= Options::maxGridSize; ++n) {
        QAction *item = addCheckItem(m_piecesMenu, qPrintable(QStringLiteral("mnu%1by%1").arg(n)),
                                     tr("%1  (%2 X %2)").arg(n * n).arg(n));
        // Shifted so that the smallest size lands at index 0; showOptions reads the array with the
        // same shift.
        m_gridSizeActions[n - Options::minGridSize] = item;
        connect(item, &QAction::triggered, this, [this, n] { m_session.chooseGridSize(n); });
    }
    m_soundsAction = addCheckItem(options, "mnuSounds", tr("Sounds"));
    connect(m_soundsAction, &QAction::triggered, &m_session, &Session::toggleSounds);
    QMenu *score = options->addMenu(tr("Score"));
    score->setObjectName(QStringLiteral("mnuScore"));
    m_showScoreAction = addCheckItem(score, "mnuScoreShow", tr("Show"));
    QAction *resetScore = score->addAction(tr("Reset"));
    resetScore->setObjectName(QStringLiteral("mnuReset"));
    connect(m_showScoreAction, &QAction::triggered, &m_session, &Session::toggleScoreShown);
    connect(resetScore, &QAction::triggered, &m_session, &Session::resetScore);

    QMenu *view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    m_biggerAction = view->addAction(tr("Bigger"));
    m_biggerAction->setObjectName(QStringLiteral("mnuBigger"));
    // Ctrl+= too: on many keyboards + is the shifted =.
    m_biggerAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_smallerAction = view->addAction(tr("Smaller"));
    m_smallerAction->setObjectName(QStringLiteral("mnuSmaller"));
    m_smallerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_normalSizeAction = view->addAction(tr("Normal Size"));
    m_normalSizeAction->setObjectName(QStringLiteral("mnuNormalSize"));
    m_normalSizeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_biggerAction, &QAction::triggered, this, &BoardMenus::biggerChosen);
    connect(m_smallerAction, &QAction::triggered, this, &BoardMenus::smallerChosen);
    connect(m_normalSizeAction, &QAction::triggered, this, &BoardMenus::normalSizeChosen);

    view->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    // The greyed Read Aloud says in its tooltip what to install.
    view->setToolTipsVisible(true);
    // Goes to the window, not straight to the session, because turning it on also speaks the
    // current problem.
    m_readAloudAction = addCheckItem(view, "mnuReadAloud", tr("Read Aloud"));
    connect(m_readAloudAction, &QAction::triggered, this, &BoardMenus::readAloudChosen);
    m_sayAgainAction = view->addAction(tr("Say It Again"));
    m_sayAgainAction->setObjectName(QStringLiteral("mnuSayAgain"));
    m_sayAgainAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Stays greyed until showSpeech reports both a voice and Read Aloud turned on.
    m_sayAgainAction->setEnabled(false);
    connect(m_sayAgainAction, &QAction::triggered, this, &BoardMenus::sayAgainChosen);
    m_highContrastAction = addCheckItem(view, "mnuHighContrast", tr("High Contrast"));
    connect(m_highContrastAction, &QAction::triggered, &m_session, &Session::toggleHighContrast);
}

// Qt flips a checkable item's mark by itself on a click, before the session has decided anything;
// showOptions then sets it to what the options say.
QAction *BoardMenus::addCheckItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    return item;
}

// Safe to call from the session's change signal: setChecked emits toggled but not triggered, and
// only triggered is connected here, so no choice is sent back.
void BoardMenus::showOptions(const Options &options)
{
    m_negativesAction->setChecked(options.negatives);
    // The operation is optional. With none set the comparison is false for all four, and no item
    // is checked.
    for (Operation operation : allOperations)
        m_operationActions[int(operation)]->setChecked(options.operation == operation);
    m_bitmapAction->setChecked(options.bitmap);
    // Restart and Pieces follow the picture option alone; a lock on the pieces greys the sizes
    // inside the menu, not the menu itself.
    m_restartAction->setEnabled(options.bitmap);
    m_piecesMenu->setEnabled(options.bitmap);
    for (int size = Options::minGridSize; size <= Options::maxGridSize; ++size)
        m_gridSizeActions[size - Options::minGridSize]->setChecked(options.gridSizeChecked(size));
    m_soundsAction->setChecked(options.sounds);
    m_showScoreAction->setChecked(options.showScore);
    m_readAloudAction->setChecked(options.readAloud);
    m_highContrastAction->setChecked(options.highContrast);
}

void BoardMenus::showLocks(const OptionLocks &locks)
{
    m_negativesAction->setEnabled(!locks.isLocked(LockedChoice::Negatives));
    // One lock covers all four operations, so they are greyed or freed together.
    for (QAction *action : m_operationActions)
        action->setEnabled(!locks.isLocked(LockedChoice::Operation));
    m_bitmapAction->setEnabled(!locks.isLocked(LockedChoice::Pictures));
    for (QAction *action : m_gridSizeActions)
        action->setEnabled(!locks.isLocked(LockedChoice::Pieces));
    m_soundsAction->setEnabled(!locks.isLocked(LockedChoice::Sounds));
    m_showScoreAction->setEnabled(!locks.isLocked(LockedChoice::ShowScore));
    m_highContrastAction->setEnabled(!locks.isLocked(LockedChoice::HighContrast));
    // Only greys. Without the lock the zoom items are left alone, since which of them apply
    // depends on the current zoom and the screen, which the window works out for showZoom.
    if (locks.isLocked(LockedChoice::Zoom))
        showZoom(false, false, false);
}

void BoardMenus::showZoom(bool bigger, bool smaller, bool normalSize)
{
    m_biggerAction->setEnabled(bigger);
    m_smallerAction->setEnabled(smaller);
    m_normalSizeAction->setEnabled(normalSize);
}

// The lock greys only the switch: with speaks, locked and readAloud all true, Read Aloud cannot be
// changed but Say It Again still works. Before the first frame the window passes speaks as true,
// as it does not yet know.
void BoardMenus::showSpeech(bool speaks, bool locked, bool readAloud)
{
    m_readAloudAction->setEnabled(speaks && !locked);
    // An empty tooltip clears the install hint, and Qt falls back to the item's own text.
    m_readAloudAction->setToolTip(speaks ? QString() : Speech::installHint());
    m_sayAgainAction->setEnabled(speaks && readAloud);
}
