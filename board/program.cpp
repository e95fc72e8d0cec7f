// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/program.h"
#include "platform/fontdatabase.h"

Program::Program(Feedback &feedback, RandomSource &random, QSettings *store, const QList<JudgedAnswer> &history,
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
    r.setReadAhead(std::move(m_firstPicture));

    // The picture window first, then the board: turned on, the board is
    // raised in front of the window just shown.
    QObject::connect(&s, &Session::pictureRewardChanged, &r, [&r](bool on) {
        if (on)
            r.showWindow();
        else
            r.closeWindow();
    });
    QObject::connect(&s, &Session::pictureRewardChanged, &m_board, &BoardWindow::showPictureReward);
    QObject::connect(&s, &Session::pictureCleared, &r, &PictureReward::clearForRestart);
    QObject::connect(&s, &Session::pictureFailed, &r, &PictureReward::reportFailedPicture);
    QObject::connect(&s, &Session::pieceRevealed, &r, &PictureReward::paintPiece);
    QObject::connect(&s, &Session::pictureCompleted, &r, [&s, &r] { r.askAfterCompletion(s.options().zoom / 100.0); });
    QObject::connect(&s, &Session::pictureTextWanted, &r, &PictureReward::showPictureText);
    QObject::connect(&s, &Session::ending, &r, &PictureReward::closeWindow);
    QObject::connect(&r, &PictureReward::completionChosen, &s, &Session::chooseAfterCompletion);
    QObject::connect(&r, &PictureReward::windowClosedByUser, &s, [&s] { s.setPictureReward(false); });
    QObject::connect(&r, &PictureReward::restartRequested, &s, [&s, this] {
        s.restart();
        m_board.activateWindow();
    });

    FeedbackSounds &sounds = m_sounds;
    QObject::connect(&s, &Session::optionsChanged, &s, [&sounds](const Options &o) { sounds.setEnabled(o.sounds); });
    QObject::connect(&s, &Session::soundCue, &s, [&sounds](SoundCue cue) { sounds.play(cue); });

    if (history)
        s.learnFromHistory(history());
    s.start();
}

PictureReadAhead Program::prepare(Session &session, QSettings *store, const OptionLocks &locks)
{
    // Nothing the board builds before its first layout needs the fonts.
    startReadingFonts();
    session.setStore(store);
    session.setLocks(locks);
    session.prepareStart();
    if (const std::optional<QString> path = session.startPicture())
        return PictureReadAhead::start(*path);
    return {};
}
