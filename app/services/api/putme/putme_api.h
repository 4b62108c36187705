/*
 * Declares stateless calls whose tasks yield lists of records; an institution's id is the key for
 * listing its faculties.
 */
#pragma once

#include "models/putme/faculty_putme.h"
#include "models/putme/institution_putme.h"
#include "models/putme/question_putme.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The post-UTME calls. Each throws ServiceError on any answer but 200.
class QuestionPUTMEApi {
public:
    // The group id comes first, unlike in the name. Both ids are qint64, so swapping them still
    // compiles.
    static QCoro::Task<QList<QuestionPUTME>>
    getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId, qint64 subjectId, int year,
                                                  QString token);
};

class InstitutionPUTMEApi {
public:
    static QCoro::Task<QList<InstitutionPUTME>> getAll(QString token);
};

class FacultyPUTMEApi {
public:
    static QCoro::Task<QList<FacultyPUTME>> getByInstitutionId(qint64 institutionId, QString token);
};
