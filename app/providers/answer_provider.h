#pragma once

#include "main/my_app.h"
#include "providers/answer_holder.h"

// State holder of the UTME answers; the WAEC holder is the same over the WAEC tables.
class AnswerProvider : public AnswerHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(AnswerProvider)

public:
    explicit AnswerProvider(QObject* parent) : AnswerProvider(Track::utme(), parent) {}

    // Submits a session: its answers and its subjects' ids (as texts) in session order.
    QCoro::Task<bool> insertTask(QList<Answer> answers, QStringList subjectKeys) {
        return submit(std::move(answers), std::move(subjectKeys), 0, QString());
    }
    Q_INVOKABLE QCoro::QmlTask insert(const QVariantList& answers, const QStringList& subjectKeys);

protected:
    AnswerProvider(const Track& track, QObject* parent) : AnswerHolder(track, parent) {}
};
