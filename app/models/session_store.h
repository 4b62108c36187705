#pragma once

#include "models/answer.h"
#include "models/score.h"
#include "models/track.h"

#include <QList>
#include <QString>
#include <QStringList>

// Who sat a session: the signed-in user and, for post-UTME, the institution chosen.
struct SessionOwner {
    qint64 userId = 0;
    qint64 institutionId = 0;
    QString institutionShortName;
};

// Storing a submitted session, all in one transaction so that a failure leaves nothing half
// written: the service's scores (when it scored the session), the session's questions (and the
// options of those not stored yet, so the device can score and review them), its answers under
// one score identifier, and, when the service gave no score, one device score per subject.
namespace SessionStore {

// The session's score identifier: the first service score's, else a new UUID. `subjectKeys` are
// the subjects' ids as texts in session order. Throws on any failure, with nothing written.
QString store(const Track& track, const QList<Answer>& answers, const QStringList& subjectKeys,
              const SessionOwner& owner, const QList<Score>& serviceScores);

// "yyyy-MM-dd'T'HH:mm:ss'Z'" of the current UTC time, the time stamp of stored results.
QString timeStampNow();

// A review answer list from the service stored under fresh numbers (Answer::renumber from the
// stored maximum) with its questions and their options, in one transaction. Nothing is written
// when answers of that session and subject are stored already (an earlier load got there
// first); the answer is whether the list was written.
bool storeFetchedReview(const Track& track, const QList<Answer>& answers, const QString& scoreId,
                        qint64 subjectId);

} // namespace SessionStore
