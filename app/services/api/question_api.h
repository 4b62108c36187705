#pragma once

#include "models/question.h"
#include "models/track.h"
#include "services/network/service_client.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// What a download of one subject's bank costs: its questions and the bytes it travels in.
struct BankSize {
    qint64 subjectId = 0;
    qint64 questions = 0;
    qint64 bytes = 0;     // as they travel (compressed)
    qint64 jsonBytes = 0; // once inflated

    // Throws DecodeError.
    static BankSize fromJson(const QJsonObject& json);
};

// The question banks of the UTME and WAEC tracks (`track` is Track::utme() or Track::waec()).
// Each call throws ServiceError on any answer but 200, with the track's failure message.
class QuestionApi {
public:
    // A subject's whole objective bank; `progress` follows its bytes.
    static QCoro::Task<QList<Question>> getBySubjectId(const Track& track, qint64 subjectId,
                                                       QString token,
                                                       TransferProgress progress = {});
    static QCoro::Task<QList<Question>>
    getQuestionsBySubjectAndYear(const Track& track, qint64 subjectId, int year, QString token);
    // WAEC theory questions with their model answers.
    static QCoro::Task<QList<Question>>
    getTheoryQuestionsBySubjectID(qint64 subjectId, QString token, TransferProgress progress = {});
    // The download size of every subject bank of the track ("Failed to load bank sizes").
    static QCoro::Task<QList<BankSize>> getBankSizes(const Track& track, QString token);
    static QCoro::Task<QList<Question>> getTheoryQuestionsBySubjectAndYear(qint64 subjectId,
                                                                           int year, QString token);
};
