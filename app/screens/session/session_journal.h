#pragma once

#include "models/track.h"
#include "providers/question_set_holder.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The journal of the session being sat: every choice and every counted second is written to the
// local store the moment it happens (one small statement, its own transaction), keyed by the
// session's id, so a crash, a kill or a power cut loses nothing. The session's questions are
// kept with it as the store keeps bank rows (texts scrambled), because a set fetched from the
// service is not in the bank. A submitted or abandoned session is cleared.
//
// Thin and synchronous on the UI connection, like every DBHelper call, except the post… writes of
// a session being sat: those go to the JournalWriter's thread, in order, so the window never waits
// for the disk; every other call first waits until they are committed. Failures are logged under
// "SessionJournal - …" and answered as false / empty; a session whose journal cannot be written
// goes on without one.
//
// A session screen: takeResumed(track) when it opens, else begin(); recordChoice on every choice,
// recordTime with a question's new total whenever seconds are added to it, recordClock with
// SessionClock::usedMs() as the clock runs; clear() once the submission succeeded or the student
// abandoned the session. A session closed without either stays to be offered again.
class SessionJournal {
public:
    struct Entry {
        int subjectId = 0;
        int questionId = 0;
        int optionId = 0;   // 0 = none chosen
        int seconds = 0;    // the question's total so far
        bool timed = false; // whether a time was counted (a choice alone leaves it unset)
    };
    struct Pending {
        QString sessionId;
        const Track* track = nullptr;
        QString mode;      // "practice", "utme", "objective", "theory", …: the screen's choice
        QJsonObject setup; // what the screen needs besides the questions (institution, …)
        QList<FetchedSet> sets; // the session's questions, choices and times not yet applied
        qint64 clockUsedMs = 0;
        QList<Entry> entries;
        QDateTime startedAt; // UTC
    };

    // Opens a journal for the sets about to be sat; answers the session id, empty on failure.
    QString begin(const Track& track, const QString& mode, const QJsonObject& setup,
                  const QList<FetchedSet>& sets);
    bool recordChoice(const QString& id, int subjectId, int questionId, int optionId);
    // `seconds` is the question's total, not the increment.
    bool recordTime(const QString& id, int subjectId, int questionId, int seconds);
    bool recordClock(const QString& id, qint64 usedMs);
    // The same writes, handed to the journal's own thread; nothing waits for them.
    void postChoice(const QString& id, int subjectId, int questionId, int optionId);
    void postTime(const QString& id, int subjectId, int questionId, int seconds);
    void postClock(const QString& id, qint64 usedMs);
    // The newest unfinished session, if any.
    std::optional<Pending> pending();
    // Submitted or abandoned.
    bool clear(const QString& id);

    // Puts the pending session's questions back into the holder's fetchedQuestions, with its
    // choices and times applied. False (holder unchanged) when the holder is of another track.
    static bool restore(const Pending& session, QuestionSetHolder& holder);

    // The hand-over from the resume offer to the session screen that opens next: the screen
    // takes the resumed session (once) and journals on under the same id.
    struct Resumed {
        QString sessionId;
        qint64 clockUsedMs = 0;
    };
    static void handOver(const Resumed& resumed, const Track& track);
    static std::optional<Resumed> takeResumed(const Track& track);
};
