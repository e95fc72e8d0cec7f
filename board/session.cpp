// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/session.h"

#include "common/logging.h"
#include "common/random.h"
#include "media/mediadir.h"
#include "settings/storedoptions.h"

#include <QElapsedTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

Session::Session(RandomSource &random, QObject *parent)
    : QObject(parent), m_random(random), m_practice(random), m_drill(random)
{
    m_drill.setProblemSource(&m_practice);
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_steadyMillis = [steady] { return steady->elapsed(); };
    m_utcNow = [] { return QDateTime::currentDateTimeUtc(); };
}

void Session::setClocks(std::function<qint64()> steadyMillis, std::function<QDateTime()> utcNow)
{
    m_steadyMillis = std::move(steadyMillis);
    m_utcNow = std::move(utcNow);
    m_problemShownAt = m_steadyMillis();
}

Options Session::options() const
{
    Options options = m_options;
    options.operation = m_drill.operation();
    options.negatives = m_drill.negatives();
    return options;
}

void Session::setHistory(const PracticeHistory &history)
{
    m_history = history;
    m_typingMillis = history.typingMillis;
    m_practice.setProgress(history.facts);
}

qint64 Session::goalMillis() const
{
    // A goal belongs to Learn: the board's own draws keep the board as it
    // always was, with no light and no question.
    const PracticeSettings &practice = m_practice.settings();
    return practice.choice == PracticeChoice::Learn ? qint64(practice.sessionMinutes) * 60 * 1000 : 0;
}

void Session::start()
{
    prepareStart();
    startPrepared();
}

void Session::start(const Options &options, const PracticeSettings &practice)
{
    prepareStart(options, practice);
    startPrepared();
}

void Session::prepareStart()
{
    if (m_prepared)
        return;
    Options options;
    PracticeSettings practice;
    // What the store says, with a usable operation and grid size even when
    // the file was edited by hand.
    if (m_store) {
        options = optionsFromStored(repairStoredOptions(readStoredOptions(*m_store)));
        options.zoom = readStoredZoom(*m_store);
        options.readAloud = readStoredViewSwitch(*m_store, storedReadAloudKey);
        options.highContrast = readStoredViewSwitch(*m_store, storedHighContrastKey);
        practice = readPracticeSettings(*m_store);
    }
    prepareStart(options, practice);
}

void Session::prepareStart(const Options &given, const PracticeSettings &practice)
{
    // With nothing chosen the practice hands every draw to the board's own
    // rules, in the same order.
    m_practice.setSettings(applyLocks(practice, m_locks));
    m_options = applyLocks(given, m_locks);
    // The drill's own from here on.
    m_drill.setNegatives(std::exchange(m_options.negatives, false));
    m_startOperation = std::exchange(m_options.operation, std::nullopt);
    // The order of the draws is the program's: the picture order, the first
    // problem, then the first picture's grid.
    m_order.shuffle(m_random);
    m_prepared = true;
}

std::optional<QString> Session::startPicture() const
{
    const int next = m_order.nextIndex;
    if (!m_prepared || !m_options.bitmap || m_options.gridSize < PieceGrid::kMinSize
        || m_options.gridSize > PieceGrid::kMaxSize || next < 0 || next >= PictureOrder::kPictures)
        return std::nullopt;
    return mediaPath(pictureFileName(m_order.pictures[next]));
}

void Session::startPrepared()
{
    m_prepared = false;
    const PracticeSettings &practice = m_practice.settings();
    m_practice.setQuickMillis(childQuickMillis(practice.quickMillis, m_typingMillis));
    const QDateTime now = m_utcNow();
    m_todayMillis = m_history.practisedTodayMillis;
    m_practiceDay = now.toLocalTime().date();
    // Reached in an earlier run today: said then.
    m_goalSaid = goalMillis() > 0 && m_todayMillis >= goalMillis();
    if (const std::optional<Operation> operation = std::exchange(m_startOperation, std::nullopt))
        m_drill.chooseOperation(*operation);
    emit optionsChanged(this->options());
    // Once a month, when answers are timed: how fast the child types.
    constexpr int typingCheckDays = 30;
    if (practice.choice == PracticeChoice::Learn && practice.quickMillis != 0
        && (!m_history.typingCheckedAt.isValid() || m_history.typingCheckedAt.addDays(typingCheckDays) <= now))
        startTypingCheck();
    problemShown();
    if (m_options.bitmap) {
        m_cursor.reset();
        showPicture();
    }
    emit pictureRewardChanged(m_options.bitmap);
    reportPracticeTime();
}

void Session::problemShown()
{
    m_problemShownAt = m_steadyMillis();
    m_activityAt = m_problemShownAt;
    m_problemMissed = false;
    if (m_typingCheck) {
        m_typingCheck->shownAt = m_problemShownAt;
        showTypingNumber();
    } else {
        emit problemChanged(m_drill.problem());
    }
    emit answerChanged(m_drill.answer());
}

// ---- the typing check and today's practice ------------------------------

void Session::startTypingCheck()
{
    // Two-digit numbers, as most answers are, each unlike the one before.
    constexpr int count = 5;
    TypingCheck check;
    while (int(check.numbers.size()) < count) {
        int number = 10 + m_random.drawInt(90);
        if (!check.numbers.empty() && check.numbers.back() == number)
            number = number == 99 ? 10 : number + 1;
        check.numbers.push_back(number);
    }
    m_typingCheck = std::move(check);
}

void Session::showTypingNumber()
{
    const TypingCheck &check = *m_typingCheck;
    const std::size_t position = check.millis.size();
    qCDebug(lcPractice) << "type" << check.numbers[position];
    emit typingCheckShown(check.numbers[position], int(position) + 1, int(check.numbers.size()));
}

void Session::typingGo()
{
    TypingCheck &check = *m_typingCheck;
    const int number = check.numbers[check.millis.size()];
    const bool right = m_drill.answer() == QString::number(number);
    m_drill.clearAnswer();
    if (!right) {
        // The same number again; its time runs on.
        emit answerChanged(m_drill.answer());
        return;
    }
    const qint64 now = m_steadyMillis();
    check.millis.push_back(now - check.shownAt);
    if (check.millis.size() < check.numbers.size()) {
        check.shownAt = now;
        showTypingNumber();
        emit answerChanged(m_drill.answer());
        return;
    }
    std::vector<qint64> millis = check.millis;
    std::sort(millis.begin(), millis.end());
    const qint64 median = millis[millis.size() / 2];
    m_typingCheck.reset();
    m_typingMillis = median;
    m_practice.setQuickMillis(childQuickMillis(m_practice.settings().quickMillis, median));
    emit typingChecked(median, m_utcNow());
    problemShown();
}

void Session::countPractice(qint64 steadyNow, const QDateTime &utcNow)
{
    const QDate day = utcNow.toLocalTime().date();
    if (day != m_practiceDay) {
        m_practiceDay = day;
        m_todayMillis = 0;
        m_goalSaid = false;
    }
    // A longer gap is a pause: the child was away, not practising.
    constexpr qint64 longestCountedGap = 60 * 1000;
    const qint64 gap = steadyNow - m_activityAt;
    if (gap > 0 && gap <= longestCountedGap)
        m_todayMillis += gap;
    m_activityAt = steadyNow;
}

void Session::reportPracticeTime()
{
    const qint64 goal = goalMillis();
    emit practiceTimeChanged(m_todayMillis, goal);
    if (goal > 0 && !m_goalSaid && m_todayMillis >= goal) {
        m_goalSaid = true;
        emit dailyGoalReached();
    }
}

// ---- answer entry and Go! ------------------------------------------------

void Session::typeDigit(int digit)
{
    m_drill.typeDigit(digit);
    emit answerChanged(m_drill.answer());
}

void Session::typeMinus()
{
    m_drill.typeMinus();
    emit answerChanged(m_drill.answer());
}

void Session::typeCharacter(QChar character)
{
    m_drill.typeCharacter(character);
    emit answerChanged(m_drill.answer());
}

void Session::clearAnswer()
{
    m_drill.clearAnswer();
    emit answerChanged(m_drill.answer());
}

void Session::go()
{
    if (m_awaitingChoice)
        return; // the finished picture's question comes first
    if (m_typingCheck) {
        typingGo();
        return;
    }
    JudgedAnswer judged;
    judged.operation = m_drill.operation();
    judged.top = m_drill.problem().top;
    judged.bottom = m_drill.problem().bottom;
    judged.given = m_drill.answer();
    Drill::Judgement judgement;
    try {
        judgement = m_drill.judge();
    } catch (const std::exception &) {
        // Nothing that fails in the check may reach the pupil as more than
        // "Please Re-Enter!".
        m_drill.clearAnswer();
        judgement.verdict = Verdict::Refused;
    }
    judged.verdict = judgement.verdict;
    const qint64 steadyNow = m_steadyMillis();
    judged.millis = steadyNow - m_problemShownAt;
    judged.at = m_utcNow();
    judged.retry = m_problemMissed;
    if (judged.verdict == Verdict::Wrong)
        m_problemMissed = true;
    countPractice(steadyNow, judged.at);
    // The practice weighs the answer before it picks the next problem.
    const std::optional<std::pair<Fact, FactProgress>> progress = m_practice.learn(judged);
    if (judged.verdict == Verdict::Correct)
        m_drill.advance(judgement.signs);
    // Heard first, so a box about it comes while the answer is still in sight.
    emit answerJudged(judged);
    if (progress)
        emit factProgressChanged(progress->first, progress->second);

    switch (judged.verdict) {
    case Verdict::Empty:
    case Verdict::Refused:
        emit answerChanged(m_drill.answer());
        break;
    case Verdict::Wrong:
        emit answerChanged(m_drill.answer());
        emit scoreChanged(m_drill.correctCount(), m_drill.retryCount());
        break;
    case Verdict::Correct:
        problemShown();
        rewardCorrectAnswer();
        break;
    }
    reportPracticeTime();
}

void Session::rewardCorrectAnswer()
{
    // A picture that fails must not turn a right answer into "Please
    // Re-Enter!": the answer counts, the failure goes to the log.
    try {
        // Without a picture to uncover (none could be loaded) the answer is
        // still rewarded, with a sound, rather than refused.
        if (!m_options.bitmap || !hasPicture()) {
            emit soundCue(SoundCue::Piece);
        } else {
            const RevealResult step = m_cursor.step(m_grid);
            emit pieceRevealed(step.piece);
            if (step.pieceSound)
                emit soundCue(SoundCue::Piece);
            if (step.completed) {
                emit soundCue(SoundCue::Completion);
                // The score shows the old count until the pupil has chosen.
                m_awaitingChoice = true;
                emit pictureCompleted();
                return;
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcMedia) << "reward of a correct answer failed:" << error.what();
    }
    countCorrect();
}

void Session::countCorrect()
{
    m_drill.countCorrect();
    emit scoreChanged(m_drill.correctCount(), m_drill.retryCount());
}

void Session::chooseAfterCompletion(CompletionChoice choice)
{
    if (!m_awaitingChoice)
        return;
    m_awaitingChoice = false;
    switch (choice) {
    case CompletionChoice::Restart:
        restart();
        break;
    case CompletionChoice::GoToPicture:
        emit pictureTextWanted();
        break;
    case CompletionChoice::ExitProgram:
        // The last answer is not counted: the program ends at once.
        end();
        return;
    }
    countCorrect();
}

// ---- menus ---------------------------------------------------------------

void Session::chooseOperation(Operation operation)
{
    if (m_locks.isLocked(LockedChoice::Operation))
        return;
    m_drill.chooseOperation(operation);
    emit optionsChanged(options());
    problemShown();
}

void Session::toggleNegatives()
{
    if (m_locks.isLocked(LockedChoice::Negatives))
        return;
    m_drill.toggleNegatives();
    emit optionsChanged(options());
    problemShown();
}

void Session::setPictureReward(bool on)
{
    // Closing a locked picture window leaves the reward on for the next run.
    if (on == m_options.bitmap || (m_locks.isLocked(LockedChoice::Pictures) && on != m_locks.values.bitmap))
        return;
    m_options.bitmap = on;
    emit optionsChanged(options());
    if (on) {
        restart();
    } else {
        // The picture goes with its window.
        m_grid = PieceGrid();
    }
    emit pictureRewardChanged(on);
}

void Session::chooseGridSize(int size)
{
    if (m_locks.isLocked(LockedChoice::Pieces))
        return;
    m_options.gridSize = size;
    m_options.extraGridSizes.clear();
    emit optionsChanged(options());
    restart();
}

void Session::toggleSounds()
{
    if (m_locks.isLocked(LockedChoice::Sounds))
        return;
    m_options.sounds = !m_options.sounds;
    emit optionsChanged(options());
}

void Session::toggleScoreShown()
{
    if (m_locks.isLocked(LockedChoice::ShowScore))
        return;
    m_options.showScore = !m_options.showScore;
    emit optionsChanged(options());
}

void Session::setReadAloud(bool on)
{
    if (m_locks.isLocked(LockedChoice::ReadAloud) || on == m_options.readAloud)
        return;
    m_options.readAloud = on;
    m_viewToStore.readAloud = on;
    emit optionsChanged(options());
}

void Session::toggleHighContrast()
{
    if (m_locks.isLocked(LockedChoice::HighContrast))
        return;
    m_options.highContrast = !m_options.highContrast;
    m_viewToStore.highContrast = m_options.highContrast;
    emit optionsChanged(options());
}

void Session::resetScore()
{
    m_drill.resetScore();
    emit scoreChanged(m_drill.correctCount(), m_drill.retryCount());
}

void Session::setZoom(int percent, bool remember)
{
    // A locked zoom gives way only to a screen too small for it.
    if (m_locks.isLocked(LockedChoice::Zoom) && (remember || percent > m_locks.values.zoom))
        return;
    if (remember)
        m_viewToStore.zoom = percent;
    if (percent == m_options.zoom)
        return;
    m_options.zoom = percent;
    emit optionsChanged(options());
}

// ---- pictures --------------------------------------------------------------

void Session::restart()
{
    m_cursor.reset();
    emit pictureCleared();
    showPicture();
}

void Session::showPicture()
{
    m_pictureFile = mediaPath(m_order.takeNextName());
    // The grid size is checked before the picture is taken in, so a bad size
    // leaves the old picture and grid together.
    const int gridSize = m_options.gridSize;
    QString why;
    if (gridSize < PieceGrid::kMinSize || gridSize > PieceGrid::kMaxSize) {
        why = QStringLiteral("no grid size");
    } else if (!m_pictures) {
        why = QStringLiteral("nowhere to show it");
    } else if (const Result<QSize> size = m_pictures->loadPicture(m_pictureFile); !size) {
        why = size.message();
    } else {
        try {
            m_grid = PieceGrid::build(gridSize, *size, m_random);
            return;
        } catch (const std::exception &error) {
            why = QString::fromUtf8(error.what());
        }
    }
    qCWarning(lcMedia).noquote() << "cannot show picture" << m_pictureFile << "-" << why;
    emit pictureFailed(m_pictureFile);
}

void Session::pictureUnreadable(const QString &path)
{
    if (path != m_pictureFile || !hasPicture())
        return;
    // Nothing was uncovered to be seen; the answers already given still count.
    m_grid = PieceGrid();
    m_cursor.reset();
    emit pictureFailed(path);
}

void Session::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // Every orderly way out keeps the options of this run. A store that
    // cannot be written must not keep the pupil from leaving.
    if (m_store)
        writeStoredOptions(*m_store, storedFromOptions(options()), m_viewToStore);
    emit ending();
}
