// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "board/drill.h"
#include "board/practice.h"
#include "common/answer.h"
#include "common/factprogress.h"
#include "media/soundcues.h"
#include "reward/piecegrid.h"
#include "settings/optionlocks.h"
#include "settings/options.h"
#include "settings/storedoptions.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QSettings;
class RandomSource;

// One pupil's sitting at the board, without any window: the drill, the
// options, the picture order, the piece grid and the walk through it, and
// the score. It takes the pupil's input and says what came of it in
// signals; the board, the picture window and the sounds listen and show.
// Every draw from the random source happens here or in a direct listener,
// in the order the input asks for it.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(RandomSource &random, QObject *parent = nullptr);

    // Whoever shows the hidden picture; without one there is no picture to
    // uncover and a correct answer is rewarded with a sound.
    void setPictureSource(PictureSource *source) { m_pictures = source; }
    // Where the options are read at start and written at the end; none
    // means the defaults and nothing written.
    void setStore(QSettings *store) { m_store = store; }
    // The choices the administrator fixed: taken at start over whatever
    // the store says, and left alone by the menus.
    void setLocks(const OptionLocks &locks) { m_locks = locks; }
    const OptionLocks &locks() const { return m_locks; }
    // The clocks Go! is timed by: milliseconds on a steady clock, and the
    // time of day in UTC.
    void setClocks(std::function<qint64()> steadyMillis, std::function<QDateTime()> utcNow);

    const Drill &drill() const { return m_drill; }
    const Practice &practice() const { return m_practice; }
    // What the record knows of the child: each fact's progress, the last
    // typing check and today's practice so far. Before start(), so the
    // first problem already follows it.
    void setHistory(const PracticeHistory &history);
    // The child's typing time per two-digit number, from the history or the
    // check of this run; none when never measured.
    std::optional<qint64> typingMillis() const { return m_typingMillis; }
    // True while the child types the shown numbers instead of answering.
    bool typingCheckActive() const { return m_typingCheck.has_value(); }
    // Today's practice so far, pauses over a minute left out, and the goal
    // (0: none).
    qint64 todayMillis() const { return m_todayMillis; }
    qint64 goalMillis() const;
    Options options() const;
    // Full path of the current (or last tried) picture.
    QString pictureFile() const { return m_pictureFile; }
    // True while a picture and its grid are there to uncover.
    bool hasPicture() const { return !m_grid.isEmpty(); }
    // True from the last piece of a picture until the pupil says what next.
    bool awaitingChoice() const { return m_awaitingChoice; }

    // The start: a new picture order, the options from the store (or these),
    // the practice from the store's [Practice] (or this), the first problem,
    // and with the picture reward on the first picture.
    void start();
    void start(const Options &options, const PracticeSettings &practice = {});
    // The start's first step alone, the options and the picture order (its
    // draws come first in any case), so the first picture can be read while
    // the windows are built. start() then goes on from there. Says nothing.
    void prepareStart();
    // The picture the prepared start is to show, if any: with the picture
    // reward on and a grid size it can be cut into.
    std::optional<QString> startPicture() const;

    // Answer entry.
    void typeDigit(int digit);
    void typeMinus();
    // A key typed on the keyboard: a digit or the minus sign; anything else
    // changes nothing.
    void typeCharacter(QChar character);
    void clearAnswer();
    // Go!: judges the answer; on a correct one the next problem and the
    // reward. After the last piece of a picture the count waits for
    // chooseAfterCompletion.
    void go();

    // The menus.
    void chooseOperation(Operation operation);
    void toggleNegatives();
    void setPictureReward(bool on);
    void chooseGridSize(int size);
    void toggleSounds();
    void toggleScoreShown();
    void resetScore();
    // remember: a choice from the menu, kept for the next run; otherwise
    // for this run only.
    void setZoom(int percent, bool remember);
    // View > Read Aloud and High Contrast, kept for the next run.
    void setReadAloud(bool on);
    void toggleHighContrast();

    // The picture taken in at path turned out unreadable once its pixels
    // were read: gone with its grid, as if it had failed to load.
    void pictureUnreadable(const QString &path);

    // Starts over with the next picture and an empty drawing.
    void restart();
    // What the pupil chose after a finished picture.
    void chooseAfterCompletion(CompletionChoice choice);
    // Writes the options to the store and says the program is ending. Once.
    void end();

signals:
    void problemChanged(const Problem &problem);
    void answerChanged(const QString &answer);
    // The score: answers right, and answers that were retries of a wrong one.
    void scoreChanged(long long correct, long long retries);
    void optionsChanged(const Options &options);
    // Every press of Go!, right, wrong, empty or refused.
    void answerJudged(const JudgedAnswer &answer);
    // The picture reward turned on (the picture window is wanted) or off.
    void pictureRewardChanged(bool on);
    // A restart: the drawing emptied and the text hidden, before the next
    // picture is loaded.
    void pictureCleared();
    // The next picture could not be shown (path names it); the previous
    // picture and grid stay.
    void pictureFailed(const QString &path);
    // This rectangle of the picture, in pixels, is uncovered.
    void pieceRevealed(const QRect &piece);
    // The last piece is in: the pupil is asked what next.
    void pictureCompleted();
    // Go To Picture: the finished picture's text is wanted.
    void pictureTextWanted();
    void soundCue(SoundCue cue);
    // The options are written; the program ends.
    void ending();
    // A first try of a fact (not a retry) moved what is known of it; in
    // every choice, so a switch to Learn starts where the child is.
    void factProgressChanged(const Fact &fact, const FactProgress &progress);
    // The typing check: type this number (position 1 .. count) and press
    // Go!; shown instead of a problem.
    void typingCheckShown(int number, int position, int count);
    // The check is done: the median time per number, and when. The first
    // problem follows.
    void typingChecked(qint64 millisPerNumber, const QDateTime &at);
    // At start and after each answer: today's practice and the goal (0:
    // none).
    void practiceTimeChanged(qint64 todayMillis, qint64 goalMillis);
    // Today's practice reached the goal; once a day. The child may go on.
    void dailyGoalReached();

private:
    void prepareStart(const Options &options, const PracticeSettings &practice);
    void startPrepared();
    void problemShown();
    void startTypingCheck();
    void typingGo();
    void showTypingNumber();
    // Adds the time since the last answer or problem shown to today's.
    void countPractice(qint64 steadyNow, const QDateTime &utcNow);
    void reportPracticeTime();
    void showPicture();
    void rewardCorrectAnswer();
    void countCorrect();

    RandomSource &m_random;
    PictureSource *m_pictures = nullptr;
    QSettings *m_store = nullptr;
    OptionLocks m_locks;
    Practice m_practice;
    Drill m_drill;
    // The options besides the operation and Negatives, which the drill holds
    // (options() puts them in); those in here stay unset.
    Options m_options;
    // The start's operation, whose first problem is drawn after the picture
    // order.
    std::optional<Operation> m_startOperation;
    StoredView m_viewToStore; // what the View menu chose this run
    PictureOrder m_order;
    PieceGrid m_grid;
    RevealCursor m_cursor;
    QString m_pictureFile;
    bool m_awaitingChoice = false;
    bool m_ended = false;
    bool m_prepared = false;

    std::function<qint64()> m_steadyMillis;
    std::function<QDateTime()> m_utcNow;
    qint64 m_problemShownAt = 0;
    bool m_problemMissed = false; // the problem on the board was answered wrong already

    PracticeHistory m_history;
    std::optional<qint64> m_typingMillis;
    struct TypingCheck {
        std::vector<int> numbers;
        std::vector<qint64> millis; // one per number typed right
        qint64 shownAt = 0;
    };
    std::optional<TypingCheck> m_typingCheck;
    qint64 m_todayMillis = 0;
    QDate m_practiceDay; // local
    qint64 m_activityAt = 0; // the last answer or problem shown, steady clock
    bool m_goalSaid = false;
};
