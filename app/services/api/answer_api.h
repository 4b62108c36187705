#pragma once

#include "models/answer.h"
#include "models/score.h"
#include "models/track.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// Submitted sessions of any track: the service scores a session from its own bank and answers
// one score per subject; a stored session's answers of one subject can be read back. Each call
// throws ServiceError on any answer but 200 (and DecodeError on a record it cannot read).
class AnswerApi {
public:
    // POST of the session's answers; "Failed to add answer" on failure.
    static QCoro::Task<QList<Score>> insert(const Track& track, QList<Answer> answers,
                                            QString token);
    // "Failed to load utme_user_answer" (the track's name) on failure.
    static QCoro::Task<QList<Answer>> getByScoreId(const Track& track, QString scoreId,
                                                   qint64 subjectId, QString token);
};
