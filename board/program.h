// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "board/boardwindow.h"
#include "board/session.h"
#include "platform/feedbacksounds.h"
#include "record/learningrecord.h"
#include "reward/picturereward.h"

#include <functional>
#include <memory>
#include <optional>

class Feedback;
class QSettings;
class RandomSource;

// The child's program: one session, and the board, the picture reward and
// the sounds that listen to it. Built, it has run the start: the options
// read from store (the defaults when it is null), the first problem and,
// with the picture reward on, the first picture; the board is not shown yet.
// The picture window is shown once the board has shown its first frame.
class Program {
public:
    // history: what the record knows of the child, for the practice.
    // locks: what the administrator fixed for every pupil (administratorLocks()).
    Program(Feedback &feedback, RandomSource &random, QSettings *store = nullptr, const PracticeHistory &history = {},
            const OptionLocks &locks = OptionLocks());
    // The same with the history still being read: it is asked for once, after
    // the board is built and before the first problem.
    using HistoryRead = std::function<PracticeHistory()>;
    Program(Feedback &feedback, RandomSource &random, QSettings *store, const HistoryRead &history,
            const OptionLocks &locks);

    Session &session() { return m_session; }
    BoardWindow &board() { return m_board; }
    PictureReward &reward() { return m_reward; }

    // Keeps the child's record from here on: every answer the session
    // judges, each fact's progress and the typing checks, written off the
    // window's thread. The boxes about an answer are opened, never run, so
    // the answer is handed over whatever listens to the session first.
    void keepRecord(const RecordWriterSettings &settings);
    // Null until keepRecord().
    LearningRecord *record() { return m_record.get(); }

private:
    // The picture window follows the picture reward; before the board's
    // first frame it waits for that frame.
    void showPictureWindow(bool on);
    void boardPainted();

    // The session's options read and its picture order drawn: with the
    // picture reward on, the first picture's path.
    static std::optional<QString> prepare(Session &session, QSettings *store, const OptionLocks &locks);

    // In this order: each listens to the ones before it.
    Session m_session;
    std::optional<QString> m_firstPicture;
    BoardWindow m_board;
    PictureReward m_reward;
    FeedbackSounds m_sounds;
    bool m_boardPainted = false;
    bool m_pictureWindowWaits = false;
    // Gone first: its last answers are written while the session still stands.
    std::unique_ptr<LearningRecord> m_record;
};
