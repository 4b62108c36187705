#pragma once

#include "models/question.h"
#include "models/track.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The question banks of the UTME and WAEC tracks (`track` is Track::utme() or Track::waec()).
// Each call throws ServiceError on any answer but 200, with the track's failure message.
class QuestionApi {
public:
    // A subject's whole objective bank.
    static QCoro::Task<QList<Question>> getBySubjectId(const Track& track, qint64 subjectId,
                                                       QString token);
    static QCoro::Task<QList<Question>>
    getQuestionsBySubjectAndYear(const Track& track, qint64 subjectId, int year, QString token);
    // WAEC theory questions with their model answers.
    static QCoro::Task<QList<Question>> getTheoryQuestionsBySubjectID(qint64 subjectId,
                                                                      QString token);
    static QCoro::Task<QList<Question>> getTheoryQuestionsBySubjectAndYear(qint64 subjectId,
                                                                           int year, QString token);
};
