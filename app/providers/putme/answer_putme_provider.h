/*
 * Binds the shared answer holder to the post-UTME track and adds a submission that carries the
 * institution's id and short name along with the answers.
 */
#pragma once

#include "main/my_app.h"
#include "providers/answer_holder.h"

// State holder of the post-UTME answers: a session's scores carry the institution it was sat
// for.
class AnswerPUTMEProvider : public AnswerHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(AnswerPUTMEProvider)

public:
    explicit AnswerPUTMEProvider(QObject* parent) : AnswerHolder(Track::putme(), parent) {}

    QCoro::Task<bool> insertTask(QList<Answer> answers, QStringList subjectKeys,
                                 qint64 institutionId, QString institutionShortName) {
        // Not a coroutine itself: the by-value arguments are moved into submit, whose task goes
        // back to the caller to await.
        return submit(std::move(answers), std::move(subjectKeys), institutionId,
                      std::move(institutionShortName));
    }
    Q_INVOKABLE QCoro::QmlTask insert(const QVariantList& answers, const QStringList& subjectKeys,
                                      qint64 institutionId, const QString& institutionShortName);
};
