/*
 * Fixes the track and forwards to AnswerApi, so paths, decoding and failures are decided there.
 * These are plain functions, not coroutines: the task handed back is the one AnswerApi made.
 */
#pragma once

#include "services/api/answer_api.h"

// The post-UTME answers endpoints: AnswerApi over Track::putme().
class AnswerPUTMEApi {
public:
    static QCoro::Task<QList<Score>> insert(QList<Answer> answers, QString token) {
        return AnswerApi::insert(Track::putme(), std::move(answers), std::move(token));
    }
    static QCoro::Task<QList<Answer>> getByScoreId(QString scoreId, qint64 subjectId,
                                                   QString token) {
        return AnswerApi::getByScoreId(Track::putme(), std::move(scoreId), subjectId,
                                       std::move(token));
    }
};
