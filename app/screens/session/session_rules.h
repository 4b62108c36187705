#pragma once

#include "models/answer.h"
#include "models/track.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

class QuestionSetHolder;

// What the session screen does differently per track and mode, read once when it opens.
struct SessionRules {
    const Track* track = nullptr;
    QString mode;              // "practice" or "utme" (UTME), "objective" or "theory", "putme"
    bool timed = false;        // the computer-based test's count-down and time-up submission
    bool theory = false;       // WAEC theory: model answers, never submitted nor scored
    bool halfRule = true;      // at least half of the questions answered before submitting
    bool report = false;       // the question error report chip
    QString unansweredHeading; // the confirmation table's third column
    qint64 institutionId = 0;  // post-UTME: the selected institution
    QString institutionShortName;

    // The rules of the track named "utme", "waec" or "putme" as the settings and holders now
    // stand; the UTME rules for any other name.
    static SessionRules current(const QString& trackName);
    bool submits() const { return !theory; }
    // What a resumed session needs besides its questions.
    QJsonObject setup() const;
};

// The track's question holder (where the session's questions, choices and times live).
QuestionSetHolder* questionHolderOf(const Track& track);

// Hands a session to the track's answer holder; true when it was stored.
QCoro::Task<bool> submitAnswers(SessionRules rules, QList<Answer> answers, QStringList subjectKeys);
