#pragma once

#include "models/subject.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The subject lists of the service. Each call throws ServiceError on any answer but 200.
class SubjectApi {
public:
    static QCoro::Task<QList<Subject>> getAll(QString token);
    // The subjects with questions in the track ("utme" or "waec"), with their years.
    static QCoro::Task<QList<Subject>> getByQuestionType(QString type, QString token);
    // The post-UTME subjects of a faculty group, with their years.
    static QCoro::Task<QList<Subject>> getByFacultyGroupId(qint64 groupId, QString token);
};
