// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program.h"
#include "platform/firstframe.h"
#include "platform/fontdatabase.h"

#include <utility>

Program::Program(Feedback &feedback, RandomSource &random, QSettings *store, const PracticeHistory &history,
                 const OptionLocks &locks)
    : Program(feedback, random, store, HistoryRead([history] { return history; }), locks)
{ }

Program::Program(Feedback &feedback, RandomSource &random, QSettings *store, const HistoryRead &history,
                 const OptionLocks &locks)
    : m_session(random), m_firstPicture(prepare(m_session, store, locks)), m_board(m_session, feedback),
      m_reward(feedback, random, &m_board), m_sounds(feedback, random)
{
    Session &s = m_session;
    PictureReward &r = m_reward;
    s.setPictureSource(&r);
    if (m_firstPicture)
        r.setFirstPicture(*m_firstPicture);

    // The picture window first, then the board: turned on, the board is
    // raised in front of the window just shown.
    QObject::connect(&s, &Session::pictureRewardChanged, &r, [this](bool on) { showPictureWindow(on); });
    QObject::connect(&s, &Session::pictureRewardChanged, &m_board, &BoardWindow::showPictureReward);
    QObject::connect(&s, &Session::pictureCleared, &r, &PictureReward::clearForRestart);
    QObject::connect(&s, &Session::pictureFailed, &r, &PictureReward::reportFailedPicture);
    QObject::connect(&s, &Session::pieceRevealed, &r, &PictureReward::paintPiece);
    QObject::connect(&s, &Session::pictureCompleted, &r, [&s, &r] { r.askAfterCompletion(s.options().zoom / 100.0); });
    QObject::connect(&s, &Session::pictureTextWanted, &r, &PictureReward::showPictureText);
    QObject::connect(&s, &Session::ending, &r, [this] { showPictureWindow(false); });
    QObject::connect(&r, &PictureReward::pictureUnreadable, &s, &Session::pictureUnreadable);
    QObject::connect(&r, &PictureReward::pictureTextShown, &m_board, &BoardWindow::readAloud);
    QObject::connect(&r, &PictureReward::completionChosen, &s, &Session::chooseAfterCompletion);
    QObject::connect(&r, &PictureReward::windowClosedByUser, &s, [&s] { s.setPictureReward(false); });
    QObject::connect(&r, &PictureReward::restartRequested, &s, [&s, this] {
        s.restart();
        m_board.activateWindow();
    });

    FeedbackSounds &sounds = m_sounds;
    QObject::connect(&s, &Session::optionsChanged, &s, [&sounds](const Options &o) { sounds.setEnabled(o.sounds); });
    QObject::connect(&s, &Session::soundCue, &s, [&sounds](SoundCue cue) { sounds.play(cue); });

    afterFirstFrame(&m_board, [this] { boardPainted(); });

    if (history)
        s.setHistory(history());
    s.start();
}

void Program::keepRecord(const RecordWriterSettings &settings)
{
    m_record = std::make_unique<LearningRecord>(settings);
    LearningRecord *record = m_record.get();
    QObject::connect(&m_session, &Session::answerJudged, record, &LearningRecord::addAnswer);
    QObject::connect(&m_session, &Session::factProgressChanged, record, &LearningRecord::addFactProgress);
    QObject::connect(&m_session, &Session::typingChecked, record, &LearningRecord::addTypingCheck);
}

void Program::showPictureWindow(bool on)
{
    m_pictureWindowWaits = false;
    if (!on) {
        m_reward.closeWindow();
    } else if (!m_boardPainted) {
        // The board's first frame needs nothing of the picture window: not
        // its screen-sized buffers, its place, nor its painting.
        m_pictureWindowWaits = true;
    } else {
        m_reward.showWindow();
    }
}

void Program::boardPainted()
{
    m_boardPainted = true;
    if (!std::exchange(m_pictureWindowWaits, false))
        return;
    // The first picture's pixels are read only now, so that they do not
    // compete with the board for the processor; its window waits for them.
    m_reward.readFirstPixels([this] {
        // As when the picture window came first: the board in front, and the
        // keys the child types still go to it. Not every window system leaves
        // the focus alone when asked to, hence the board asks for it again.
        m_reward.showWindowUnfocused();
        m_board.raise();
        m_board.activateWindow();
    });
}

std::optional<QString> Program::prepare(Session &session, QSettings *store, const OptionLocks &locks)
{
    // Nothing the board builds before its first layout needs the fonts.
    startReadingFonts();
    session.setStore(store);
    session.setLocks(locks);
    session.prepareStart();
    return session.startPicture();
}
