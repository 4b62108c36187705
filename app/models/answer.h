#pragma once

#include "helpers/database/sqlite_connection.h"
#include "models/option.h"
#include "models/question.h"
#include "models/subject.h"
#include "models/track.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One answered (or unanswered) question of a submitted session, the same for every track
// (`AnswerPUTME` is this record). The service identifies the session by `score_id`; the local
// row keeps the question and option by their service ids, an unanswered question with option 0.
class Answer {
    Q_GADGET
    QML_VALUE_TYPE(answer)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QVariant user_id READ userIdValue CONSTANT)
    Q_PROPERTY(QString score_id READ scoreId CONSTANT)
    Q_PROPERTY(qint64 subject_id READ subjectId CONSTANT)
    Q_PROPERTY(Subject subject READ subject CONSTANT)
    Q_PROPERTY(QVariant time READ timeValue CONSTANT)
    Q_PROPERTY(Question question READ question CONSTANT)
    Q_PROPERTY(QVariant option READ optionValue CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    Answer() = default;
    // What a session hands over for one question: its subject, the seconds counted and the
    // option chosen (none while unanswered). Everything else is left for the submission.
    static Answer fromSession(const Question& question);

    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    std::optional<qint64> userId() const { return m_userId; }
    void setUserId(std::optional<qint64> id) { m_userId = id; }
    QString scoreId() const { return m_scoreId; }
    void setScoreId(const QString& scoreId) { m_scoreId = scoreId; }
    qint64 subjectId() const { return m_subjectId; }
    Subject subject() const { return m_subject; }
    void setSubject(const Subject& subject);
    std::optional<int> time() const { return m_time; }
    const Question& question() const { return m_question; }
    void setQuestionOptions(const QList<Option>& options) { m_question.setOptions(options); }
    const std::optional<Option>& option() const { return m_option; }
    void setOption(const std::optional<Option>& option) { m_option = option; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }
    void setTimeStamps(const QString& createdAt, const QString& updatedAt);

    // Service form as the review answers it: nested subject, question (with options) and
    // option. Throws DecodeError.
    static Answer fromJson(const QJsonObject& json);
    // Service form as sent: ids of the question and option (null while unanswered), the
    // subject's name; what is not set goes as null.
    QJsonObject toJson() const;
    // A stored row, optionally with the nested maps `subject`, `question` and `option` of the
    // review join; an option map without a sid (unanswered) gives no option. Texts are
    // unscrambled. Throws ScrambleError.
    static Answer localFromJson(const Row& row);
    // The answers table's columns: option 0 while unanswered, time 0 while never counted.
    Row localToJson() const;

    // Gives each answer a number that collides with no stored one: from `lastStored` on, a
    // number larger than the running one stays, any other becomes the running one + 1. Service
    // scores of a submission are numbered the same way.
    static QList<qint64> renumber(const QList<qint64>& ids, qint64 lastStored);

    // Local store of the track's answers table.
    static qint64 getLastSid(const Track& track); // 0 when empty; throws DatabaseError
    // One transaction, all or nothing; false (logged) on failure.
    static bool insertAll(const Track& track, const QList<Answer>& answers);
    // The same, throwing, for callers that write more in the same transaction.
    static void storeAll(const Track& track, const QList<Answer>& answers);
    // Percentage of right answers of one subject of a session, rounded half away from zero;
    // 0 (logged) on failure and for a subject without answers.
    static int calculateScore(const Track& track, const QString& scoreId, qint64 subjectId);
    // The same, throwing DatabaseError, for the scoring inside a submission's transaction.
    static int countScore(const Track& track, const QString& scoreId, qint64 subjectId);
    // The year of the question of the session's first stored answer; 0 (logged) on failure.
    static int getQuestionYear(const Track& track, const QString& scoreId);
    static int firstQuestionYear(const Track& track, const QString& scoreId); // throws
    // The review join of one subject of a session, in stored order; empty (logged) on failure.
    static QList<Answer> getByScoreAndSubjectId(const Track& track, const QString& scoreId,
                                                qint64 subjectId);

    bool operator==(const Answer& other) const = default;

private:
    QVariant userIdValue() const { return m_userId ? QVariant(*m_userId) : QVariant(); }
    QVariant timeValue() const { return m_time ? QVariant(*m_time) : QVariant(); }
    QVariant optionValue() const;

    qint64 m_id = 0;
    std::optional<qint64> m_userId;
    QString m_scoreId;
    qint64 m_subjectId = 0;
    Subject m_subject;
    std::optional<int> m_time;
    Question m_question;
    std::optional<Option> m_option;
    QString m_createdAt;
    QString m_updatedAt;
};
