#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Track;

// One answer option of a question, the same for every track (`OptionPUTME` is this record).
// Text and description are kept scrambled in the store; the right option's description is the
// explanation shown in the answer review.
class Option {
    Q_GADGET
    QML_VALUE_TYPE(option)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(qint64 question_id READ questionId CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool is_correct READ isCorrect CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    Option() = default;
    Option(qint64 id, qint64 questionId, const QString& text, bool isCorrect,
           const QString& description = {});

    qint64 id() const { return m_id; }
    qint64 questionId() const { return m_questionId; }
    QString text() const { return m_text; }
    bool isCorrect() const { return m_isCorrect; }
    QString description() const { return m_description; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    // Throws DecodeError on a value of the wrong type.
    static Option fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // Unscrambles text and description; a null one reads as "". Throws ScrambleError.
    static Option localFromJson(const Row& row);
    // Scrambles text and description; a null one is stored as "". Throws ScrambleError.
    Row localToJson() const;

    // Local store of the track's options table; failures are logged and give the neutral value.
    static QList<Option> getByQuestionId(const Track& track, qint64 questionId); // empty list
    // The options of several questions by question id, each list in stored order; one read per
    // few hundred questions instead of one per question. Empty after a failure.
    static QHash<qint64, QList<Option>> getByQuestionIds(const Track& track,
                                                         const QList<qint64>& questionIds);
    // Post-UTME refreshes stored rows; the other tracks skip options already stored. false on
    // failure.
    static bool insertAll(const Track& track, const QList<Option>& options);

    bool operator==(const Option& other) const = default;

private:
    friend class QuestionListReader;

    // The one reading of a stored row, from a Row or in place from a StatementRow.
    template <class Fields> static Option fromStored(const Fields& row);

    qint64 m_id = 0;
    qint64 m_questionId = 0;
    QString m_text;
    bool m_isCorrect = false;
    QString m_description;
    QString m_createdAt;
    QString m_updatedAt;
};
