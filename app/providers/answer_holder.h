#pragma once

#include "models/answer.h"
#include "models/track.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// What the answer holders of every track share: submitting a session (scored by the service
// when online, else on the device) and loading one subject of a stored session for review.
class AnswerHolder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The list of the review load that finished last.
    Q_PROPERTY(QVariantList answers READ answerList NOTIFY answersChanged)

public:
    const QList<Answer>& answers() const { return m_answers; }

    // One subject of a stored session: the stored answers with their questions' options, or,
    // when none are stored, the service's, which are then stored under fresh numbers. nullopt
    // after any failure.
    QCoro::Task<std::optional<QList<Answer>>> getByScoreIdTask(QString scoreId, qint64 subjectId);
    Q_INVOKABLE QCoro::QmlTask getByScoreId(const QString& scoreId, qint64 subjectId);

signals:
    void answersChanged();

protected:
    AnswerHolder(const Track& track, QObject* parent);

    // true when the session was stored; false after any failure, with the local tables as they
    // were. A submission while another one runs is refused.
    QCoro::Task<bool> submit(QList<Answer> answers, QStringList subjectKeys, qint64 institutionId,
                             QString institutionShortName);
    // "AnswerWAECProvider - insert": the holder's class and the operation.
    QString logName(const char* operation) const;

    const Track& m_track;

private:
    QVariantList answerList() const;

    QList<Answer> m_answers;
    bool m_submitting = false;
};
