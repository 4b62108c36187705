/*
 * Runs the quiz as a state machine driven by one single-shot timer. begin starts it in Loading;
 * each question then passes through Asking, Suspense, Reveal and Hiding, until the last one leads
 * to Finished. advance performs the steps that are due, and schedule sets the timer to the moment
 * nextMoment names. Moments are milliseconds on the m_time clock, and steps pass on the moment
 * they were due, so delays do not add up. Reveal alone also waits for a coroutine, settlePoints,
 * which sets its end.
 */
#include "screens/challenge/challenge_round.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "main/platform_services.h"
#include "platform/audio_player.h"
#include "platform/wake_lock.h"
#include "providers/wwtbam_holder.h"
#include "providers/wwtbam_provider.h"
#include "render/text_markup.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

const QString ChallengeRound::kThemeSound = QStringLiteral("sounds/wwtbam_main_theme.wav");
const QString ChallengeRound::kClickSound = QStringLiteral("sounds/click_sound.wav");
const QString ChallengeRound::kSuspenseSound = QStringLiteral("sounds/wwtbam_suspense.wav");
const QString ChallengeRound::kWinSound = QStringLiteral("sounds/wwtbam_win.wav");
const QString ChallengeRound::kLoseSound = QStringLiteral("sounds/wwtbam_lose.wav");

namespace {

// kLetters and the key ranges in handleKey follow this number and have to change with it.
constexpr int kButtons = 4;
const char* const kLetters[kButtons] = {"A. ", "B. ", "C. ", "D. "};

// Four buttons need four options, and a question without a right one among them cannot be won;
// such a question is left out of the game rather than shown broken.
bool playable(const Question& question) {
    const QList<Option>& options = question.options();
    if (options.size() < kButtons)
        return false;
    // Looks at the first four options only, since showQuestion shows no others; a right fifth
    // option does not make a question playable.
    return std::any_of(options.begin(), options.begin() + kButtons,
                       [](const Option& option) { return option.isCorrect(); });
}

void holdDisplay(bool on) {
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(on);
}

} // namespace

ChallengeRound::ChallengeRound(QObject* parent) : QObject(parent), m_options(this) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The lambda shares ownership of the timer, so the clock lives as long as the time source that
    // reads it.
    m_time = [clock] { return clock->elapsed(); };
    m_wake.setSingleShot(true);
    // Qt's default coarse timers may be off by about 5 percent, which would show in the countdown
    // and the flashing.
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &ChallengeRound::advance);
}

ChallengeRound::~ChallengeRound() {
    // Closing the screen mid-game still silences the sound and gives up the hold on the display.
    end();
}

void ChallengeRound::setTrack(const QString& track) {
    if (track == m_trackName)
        return;
    m_trackName = track;
    // Without this, the holder of the former track would go on reporting points and questions to
    // this round.
    if (m_holder)
        disconnect(m_holder, nullptr, this, nullptr);
    m_holder = MyApp::exists() ? challengeHolder(track) : nullptr;
    if (m_holder) {
        connect(m_holder, &WWTBAMHolder::pointsChanged, this, &ChallengeRound::pointsChanged);
        connect(m_holder, &WWTBAMHolder::questionsChanged, this, [this] {
            // New questions start the game only while it waits for them. A list that arrives
            // during play leaves the running game alone.
            if (m_phase == Loading && m_began && !m_ended)
                startGame();
        });
    }
    emit trackChanged();
    emit pointsChanged();
}

// Deadlines are absolute values on this clock, so a different source belongs before begin.
void ChallengeRound::setTimeSource(TimeSource source) {
    m_time = std::move(source);
}

QString ChallengeRound::counterText() const {
    return QStringLiteral("%1 of %2").arg(m_index + 1).arg(count());
}

QString ChallengeRound::questionText() const {
    return m_index < m_questions.size() ? m_questions.at(m_index).text() : QString();
}

int ChallengeRound::subjectId() const {
    return m_index < m_questions.size() ? int(m_questions.at(m_index).subject().id()) : 0;
}

// Rounds up while asking: 2001 ms left shows 3, 2000 ms shows 2, and 0 appears only when the time
// is gone. After an answer the clock stands still at the second last stored.
int ChallengeRound::remainingSeconds() const {
    if (m_phase == Loading || m_phase == Finished)
        return int(kClockMs / 1000);
    if (m_phase != Asking)
        return std::max(0, m_shownSecond);
    const qint64 left = std::max<qint64>(0, m_askDeadline - now());
    return int((left + 999) / 1000);
}

// 75 seconds become "01:15".
QString ChallengeRound::clockText() const {
    const int seconds = remainingSeconds();
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ChallengeRound::pointsText() const {
    return QStringLiteral("Pts: %1").arg(m_holder ? m_holder->currentMonthPoints() : 0);
}

void ChallengeRound::setPhase(Phase phase) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void ChallengeRound::begin() {
    if (m_began)
        return;
    // Set before startGame, because schedule stops the timer for a round that has not begun.
    m_began = true;
    if (m_holder && m_holder->track().keepsDisplayAwake)
        holdDisplay(true);
    play(kThemeSound);
    askPoints();
    startGame();
}

// Works once and only after begin, so the display hold is released only by a round that began.
void ChallengeRound::end() {
    if (m_ended || !m_began)
        return;
    m_ended = true;
    m_wake.stop();
    stopSound();
    if (m_holder && m_holder->track().keepsDisplayAwake)
        holdDisplay(false);
}

void ChallengeRound::startGame() {
    QList<Question> questions;
    if (m_holder) {
        for (const Question& question : m_holder->questions())
            if (playable(question))
                questions << question;
    }
    if (questions.isEmpty()) {
        // Asked again while the screen waits, as long as the service gives nothing playable.
        if (m_holder && now() >= m_nextLoad) {
            // Moved ahead before the request starts: if its answer brings nothing playable,
            // questionsChanged leads back here and must not ask again at once. The timer returns
            // at this moment for the next try.
            m_nextLoad = now() + kRetryLoadMs;
            startDetached(m_holder->getQuestionsTask(),
                          QStringLiteral("ChallengeRound - getQuestions"));
        }
        schedule();
        return;
    }
    m_questions = questions;
    m_index = 0;
    showQuestion(now());
}

// `at` is the moment the question was due, not the time of the call, so a late timer shortens the
// visible time instead of shifting the whole game.
void ChallengeRound::showQuestion(qint64 at) {
    const Question& question = m_questions.at(m_index);
    QList<ChallengeOption> options;
    m_correctPosition = -1;
    m_correctId = 0;
    for (int position = 0; position < kButtons; ++position) {
        const Option& option = question.options().at(position);
        options << ChallengeOption{QString::fromLatin1(kLetters[position]) +
                                       TextMarkup::removeQuote(option.text()),
                                   option.id(), OptionColours::idle()};
        // The last right option counts when several are marked.
        if (option.isCorrect()) {
            m_correctPosition = position;
            m_correctId = option.id();
        }
    }
    m_options.setOptions(options);
    m_selected.reset();
    m_pickedPosition = -1;
    m_askDeadline = at + kClockMs;
    m_shownSecond = int(kClockMs / 1000);
    setPhase(Asking);
    emit questionChanged();
    emit clockChanged();
    askPoints();
    schedule();
}

void ChallengeRound::pick(int position) {
    if (m_phase != Asking || position < 0 || position >= m_options.count())
        return;
    const qint64 at = now();
    // The clock may have run out before this press was handled.
    if (at >= m_askDeadline) {
        // Lets the time-out win over the late press: advance resolves the question as unanswered
        // and `position` is dropped.
        advance();
        return;
    }
    play(kClickSound);
    resolve(position, at);
}

// B and 2 both give position 1. A matching key counts as handled even when pick ignores it because
// no question is open.
bool ChallengeRound::handleKey(int key) {
    int position = -1;
    if (key >= Qt::Key_A && key <= Qt::Key_D)
        position = key - Qt::Key_A;
    else if (key >= Qt::Key_1 && key <= Qt::Key_4)
        position = key - Qt::Key_1;
    if (position < 0)
        return false;
    pick(position);
    return true;
}

// An empty `position` means that the time ran out; then no option is selected and all four turn to
// the wrong colours.
void ChallengeRound::resolve(std::optional<int> position, qint64 at) {
    play(kSuspenseSound);
    // Must precede setPhase: the deadline is consulted only in Asking, and from Suspense on
    // remainingSeconds just returns this stored value.
    m_shownSecond = remainingSeconds();
    if (position) {
        m_pickedPosition = *position;
        m_selected = m_options.options().at(*position).optionId;
        m_options.setColours(*position, OptionColours::picked());
    } else {
        m_shownSecond = 0;
        m_options.setAllColours(OptionColours::wrong());
    }
    m_phaseEnds = at + kSuspenseMs;
    setPhase(Suspense);
    emit clockChanged();
    schedule();
}

void ChallengeRound::startReveal(qint64 at) {
    m_revealStart = at;
    m_flashTicks = 0;
    // Keeps Reveal open until settlePoints has set its end, however long the request takes.
    m_revealTimed = false;
    setPhase(Reveal);
    // No answer costs a point like a wrong one, but the result sound does not wait for the
    // request.
    if (!m_selected) {
        startDetached(settlePoints(-1, false), QStringLiteral("ChallengeRound - addPoints"));
    } else {
        const bool right = *m_selected == m_correctId;
        startDetached(settlePoints(right ? 1 : -1, true),
                      QStringLiteral("ChallengeRound - addPoints"));
    }
    schedule();
}

// Books the points, then plays the result and sets the end of Reveal. With `awaited` the service's
// answer comes first; otherwise the request runs on its own and the rest follows at once.
QCoro::Task<> ChallengeRound::settlePoints(int points, bool awaited) {
    QPointer<ChallengeRound> self(this);
    // Held apart from the round, so the local points are still booked when the screen closes
    // during the wait.
    QPointer<WWTBAMHolder> holder = m_holder;
    if (holder) {
        if (awaited) {
            co_await holder->addPointsTask(points);
        } else {
            startDetached(holder->addPointsTask(points),
                          QStringLiteral("ChallengeRound - addPoints"));
        }
    }
    // The answer changes nothing: the badge follows the student's answers even offline.
    if (holder)
        holder->addPointsLocally(points);
    // After the wait the round may be gone, ended or in another phase; a result sound or a new
    // deadline would then disturb what came after.
    if (!self || self->m_ended || self->m_phase != Reveal)
        co_return;
    self->stopSound();
    self->play(points > 0 ? kWinSound : kLoseSound);
    // Counted from now rather than from the start of Reveal, so the result stays visible for its
    // full time even after a slow request.
    self->m_phaseEnds = self->now() + kRevealAfterResultMs;
    self->m_revealTimed = true;
    self->schedule();
}

void ChallengeRound::flash(qint64 at) {
    // Counts whole flash intervals since Reveal began. Tick 0 leaves the suspense colours, odd
    // ticks are bright and even ones green. A late call paints only the current tick, since the
    // missed ones would not be seen.
    const qint64 ticks = (at - m_revealStart) / kFlashMs;
    if (ticks == m_flashTicks)
        return;
    m_flashTicks = ticks;
    const bool bright = ticks % 2 == 1;
    const OptionColours flashing = bright ? OptionColours::picked() : OptionColours::correct();
    // Unanswered: the right option turns steadily green among the others, without flashing.
    if (!m_selected) {
        m_options.setColours(m_correctPosition, OptionColours::correct());
    } else if (*m_selected == m_correctId) {
        // Only the right option flashes. When the pick was wrong, it turns red and the flashing
        // moves to the right one.
        m_options.setColours(m_pickedPosition, flashing);
    } else {
        m_options.setColours(m_pickedPosition, OptionColours::wrong());
        m_options.setColours(m_correctPosition, flashing);
    }
}

void ChallengeRound::hide(qint64 at) {
    m_options.setAllColours(OptionColours::idle());
    m_phaseEnds = at + kHideMs;
    setPhase(Hiding);
    schedule();
}

void ChallengeRound::nextQuestion(qint64 at) {
    // With five questions, index 4 is the last: 4 + 1 reaches the size and the game finishes. The
    // index is left on that question.
    if (m_index + 1 >= m_questions.size()) {
        setPhase(Finished);
        if (MyApp::exists()) {
            rootHolder<SnackBar>()->show(QStringLiteral("Check leaderboard to see your points"),
                                         true);
            rootHolder<Navigator>()->go(QStringLiteral("/"));
        }
        emit finished();
        return;
    }
    ++m_index;
    showQuestion(at);
}

// Called by the timer and by a press that came too late. Early calls do no harm, because each
// phase compares its own deadline with the clock before it moves on.
void ChallengeRound::advance() {
    if (m_ended)
        return;
    // A late wake-up runs every step that fell due meanwhile, each at its own moment.
    for (int guard = 0; guard < 64; ++guard) {
        const qint64 at = now();
        if (m_phase == Loading) {
            if (m_began && at >= m_nextLoad)
                startGame();
            break;
        }
        if (m_phase == Asking) {
            if (at >= m_askDeadline) {
                // Passes the deadline instead of the current time. If the timer comes 300 ms late,
                // Suspense has 300 ms less to run and the game keeps its pace.
                resolve(std::nullopt, m_askDeadline);
                continue;
            }
            const int second = remainingSeconds();
            // Announces the clock only when the shown second changes, as a wake-up can fall within
            // the same second.
            if (second != m_shownSecond) {
                m_shownSecond = second;
                emit clockChanged();
            }
            break;
        }
        if (m_phase == Suspense && at >= m_phaseEnds) {
            startReveal(m_phaseEnds);
            continue;
        }
        if (m_phase == Reveal) {
            // Runs before the end is tested, so the colours are current even on the wake-up that
            // closes Reveal.
            flash(at);
            if (m_revealTimed && at >= m_phaseEnds) {
                hide(m_phaseEnds);
                continue;
            }
            break;
        }
        if (m_phase == Hiding && at >= m_phaseEnds) {
            nextQuestion(m_phaseEnds);
            continue;
        }
        break;
    }
    // Also reached when the 64 steps are used up; the remaining ones then follow on the next
    // wake-up.
    schedule();
}

std::optional<qint64> ChallengeRound::nextMoment() const {
    const qint64 at = now();
    switch (m_phase) {
    case Loading:
        return m_began ? std::optional<qint64>(std::max(at, m_nextLoad)) : std::nullopt;
    case Asking: {
        // The next whole second of the clock, or the time-out.
        const qint64 left = m_askDeadline - at;
        // With 2300 ms left the next change is 300 ms away. With exactly 2000 ms left the
        // remainder is 0, which would wake the timer again at once, so a full second is taken.
        const qint64 toSecond = left % 1000 == 0 ? 1000 : left % 1000;
        return std::min(m_askDeadline, at + toSecond);
    }
    case Suspense:
    case Hiding:
        return m_phaseEnds;
    case Reveal: {
        // Reckoned from the start of Reveal, so late wake-ups do not slow the rhythm. Until the
        // result is in, flashes are the only moments to wake for.
        const qint64 nextFlash = m_revealStart + (m_flashTicks + 1) * kFlashMs;
        return m_revealTimed ? std::min(nextFlash, m_phaseEnds) : nextFlash;
    }
    case Finished:
        return std::nullopt;
    }
    return std::nullopt;
}

void ChallengeRound::schedule() {
    if (m_ended || !m_began) {
        m_wake.stop();
        return;
    }
    const std::optional<qint64> moment = nextMoment();
    if (!moment) {
        m_wake.stop();
        return;
    }
    // A moment already past gives 0 and wakes at once. The upper bound keeps the value within int;
    // waking too early only makes advance schedule again.
    m_wake.start(int(std::clamp<qint64>(*moment - now(), 0, kClockMs)));
}

// Does not wait for the answer: the shown points are read from the holder, whose pointsChanged
// signal is passed on.
void ChallengeRound::askPoints() {
    if (m_holder)
        startDetached(m_holder->getCurrentMonthUserPointsTask(),
                      QStringLiteral("ChallengeRound - getCurrentMonthUserPoints"));
}

void ChallengeRound::play(const QString& sound, bool once) {
    // Without an audio player on the platform the game runs on silently.
    if (auto* player = PlatformServices::get<platform::AudioPlayer>())
        player->play(sound, once);
}

void ChallengeRound::stopSound() {
    if (auto* player = PlatformServices::get<platform::AudioPlayer>())
        player->stop();
}
