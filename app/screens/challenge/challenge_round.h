#pragma once

#include "models/question.h"
#include "screens/challenge/challenge_option_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class WWTBAMHolder;

// One visit of the challenge game screen: the questions of the game, the 40-second clock of
// each, and the phases of an answer (asking, suspense 3 s, reveal with a 200 ms flash until 3 s
// after the points and the result sound, hiding 500 ms), with the points sent and moved on the
// track's holder and the sounds played through the audio plug-in.
//
// Every step is tied to a moment of one time source (monotonic milliseconds); `advance()` runs
// what is due, and a single-shot timer calls it at the next moment. Tests give their own source
// and call `advance()` themselves.
class ChallengeRound : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool answered READ answered NOTIFY phaseChanged)
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY phaseChanged)
    Q_PROPERTY(int index READ index NOTIFY questionChanged)
    Q_PROPERTY(int count READ count NOTIFY questionChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY questionChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY questionChanged)
    Q_PROPERTY(int subjectId READ subjectId NOTIFY questionChanged)
    Q_PROPERTY(ChallengeOptionModel* options READ options CONSTANT)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY clockChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY pointsChanged)
    // The question box's colours and those of the rim behind every option.
    Q_PROPERTY(QColor idleTop READ idleTop CONSTANT)
    Q_PROPERTY(QColor idleBottom READ idleBottom CONSTANT)
    Q_PROPERTY(QColor rimTop READ rimTop CONSTANT)
    Q_PROPERTY(QColor rimBottom READ rimBottom CONSTANT)

public:
    enum Phase { Loading, Asking, Suspense, Reveal, Hiding, Finished };
    Q_ENUM(Phase)

    static constexpr qint64 kClockMs = 40000;
    static constexpr qint64 kSuspenseMs = 3000;
    static constexpr qint64 kFlashMs = 200;
    static constexpr qint64 kRevealAfterResultMs = 3000;
    static constexpr qint64 kHideMs = 500;
    static constexpr qint64 kRetryLoadMs = 5000;

    // The sound assets, relative to the asset folder.
    static const QString kThemeSound;
    static const QString kClickSound;
    static const QString kSuspenseSound;
    static const QString kWinSound;
    static const QString kLoseSound;

    using TimeSource = std::function<qint64()>;

    explicit ChallengeRound(QObject* parent = nullptr);
    ~ChallengeRound() override;

    QString track() const { return m_trackName; }
    void setTrack(const QString& track);
    // Tests: a time source of their own instead of the monotonic clock.
    void setTimeSource(TimeSource source);

    Phase phase() const { return m_phase; }
    bool answered() const { return m_phase == Suspense || m_phase == Reveal; }
    bool contentShown() const { return m_phase != Hiding && m_phase != Loading; }
    int index() const { return m_index; }
    int count() const { return int(m_questions.size()); }
    QString counterText() const;
    QString questionText() const;
    int subjectId() const;
    ChallengeOptionModel* options() { return &m_options; }
    int remainingSeconds() const;
    QString clockText() const;
    QString pointsText() const;
    static QColor idleTop() { return OptionColours::idle().top; }
    static QColor idleBottom() { return OptionColours::idle().bottom; }
    static QColor rimTop() { return OptionColours::picked().top; }
    static QColor rimBottom() { return OptionColours::picked().bottom; }
    // A to D (and 1 to 4) pick an option; true when the key was one of them.
    Q_INVOKABLE bool handleKey(int key);
    // The option id picked for the question shown; nullopt while unanswered or after a time-out.
    std::optional<qint64> selectedOption() const { return m_selected; }
    int correctPosition() const { return m_correctPosition; }

    // The screen is shown: the theme music, and the game's questions (asked for while the
    // holder has none).
    Q_INVOKABLE void begin();
    // A press on the option at `position`; ignored unless a question is being asked.
    Q_INVOKABLE void pick(int position);
    // The screen closes: the clock and the sounds stop.
    Q_INVOKABLE void end();

    // Runs every step due by the time source's present moment.
    void advance();

signals:
    void trackChanged();
    void phaseChanged();
    void questionChanged();
    void clockChanged();
    void pointsChanged();
    // The game is over (its notice shown); the screen goes home.
    void finished();

private:
    qint64 now() const { return m_time(); }
    void setPhase(Phase phase);
    void startGame();
    void showQuestion(qint64 at);
    void resolve(std::optional<int> position, qint64 at);
    void startReveal(qint64 at);
    void flash(qint64 at);
    QCoro::Task<> settlePoints(int points, bool awaited);
    void hide(qint64 at);
    void nextQuestion(qint64 at);
    void askPoints();
    void play(const QString& sound, bool once = true);
    void stopSound();
    void schedule();
    // Moments of the phase shown; nullopt when nothing is waited for.
    std::optional<qint64> nextMoment() const;

    QString m_trackName;
    QPointer<WWTBAMHolder> m_holder;
    TimeSource m_time;
    QTimer m_wake;
    ChallengeOptionModel m_options;

    QList<Question> m_questions;
    Phase m_phase = Loading;
    int m_index = 0;
    std::optional<qint64> m_selected;
    int m_pickedPosition = -1;
    int m_correctPosition = -1;
    qint64 m_correctId = 0;
    int m_shownSecond = -1;

    qint64 m_askDeadline = 0;   // Asking: the time-out
    qint64 m_phaseEnds = 0;     // Suspense, Hiding; Reveal once the result sound started
    bool m_revealTimed = false; // Reveal: the points answered, m_phaseEnds holds
    qint64 m_revealStart = 0;
    qint64 m_flashTicks = 0;
    qint64 m_nextLoad = 0;
    bool m_began = false;
    bool m_ended = false;
};
