#pragma once

#include "main/my_app.h"
#include "providers/question_set_holder.h"

#include <qcoro/qcoroqmltask.h>

// The post-UTME question holder: sets of one faculty group, subject and year.
class QuestionPUTMEProvider : public QuestionSetHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(QuestionPUTMEProvider)

public:
    explicit QuestionPUTMEProvider(QObject* parent);

    // Served locally only when every question has its options stored (by the review loader);
    // otherwise fetched from the service.
    QCoro::Task<int> getQuestionsBySubjectAndYearAndFacultyGroupIdTask(qint64 groupId,
                                                                       qint64 subjectId, int year);
    Q_INVOKABLE QCoro::QmlTask
    getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId, qint64 subjectId, int year);
};
