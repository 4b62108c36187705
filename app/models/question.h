#pragma once

#include "helpers/database/sqlite_connection.h"
#include "models/option.h"
#include "models/subject.h"
#include "models/track.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A question of any track. The WAEC theory fields (answer, answer_image) and the post-UTME
// fields (faculty_group_id, institution_id) are empty where a track has none; which of them a
// local row carries follows the table's Track::Shape. `time` and `selectedOption` live only in
// memory, filled in by a session. `QuestionPUTME` is this record.
class Question {
    Q_GADGET
    QML_VALUE_TYPE(question)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(int year READ year CONSTANT)
    Q_PROPERTY(Subject subject READ subject CONSTANT)
    Q_PROPERTY(QVariantList options READ optionList CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString q_table READ qTable CONSTANT)
    Q_PROPERTY(QString topic READ topic CONSTANT)
    Q_PROPERTY(QString article READ article CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString answer READ answer CONSTANT)
    Q_PROPERTY(QString answer_image READ answerImage CONSTANT)
    Q_PROPERTY(qint64 faculty_group_id READ facultyGroupId CONSTANT)
    Q_PROPERTY(qint64 institution_id READ institutionId CONSTANT)
    Q_PROPERTY(QVariant time READ timeValue CONSTANT)
    Q_PROPERTY(QVariant selectedOption READ selectedOptionValue CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    int year() const { return m_year; }
    Subject subject() const { return m_subject; }
    const QList<Option>& options() const { return m_options; }
    void setOptions(const QList<Option>& options) { m_options = options; }
    QString text() const { return m_text; }
    QString qTable() const { return m_qTable; } // null when the question has no table
    QString topic() const { return m_topic; }
    QString article() const { return m_article; }
    QString image() const { return m_image; }
    QString answer() const { return m_answer; }
    QString answerImage() const { return m_answerImage; }
    qint64 facultyGroupId() const { return m_facultyGroupId; }
    qint64 institutionId() const { return m_institutionId; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    // Seconds spent on the question in the current session; nullopt until first counted.
    std::optional<int> time() const { return m_time; }
    void setTime(std::optional<int> seconds) { m_time = seconds; }
    // The option chosen in the current session; nullopt while unanswered.
    const std::optional<Option>& selectedOption() const { return m_selectedOption; }
    void setSelectedOption(const std::optional<Option>& option) { m_selectedOption = option; }

    // Service form; `year` must be there. Throws DecodeError.
    static Question fromJson(const QJsonObject& json);
    // A whole list answer's JSON text as fromJson reads each element; nothing when the text is
    // not in the service's usual shape (decode it as a document then). Much faster for a bank.
    static std::optional<QList<Question>> fromJsonList(QByteArrayView json);
    QJsonObject toJson() const;
    // A local row whose `subject` is a map {sid, name}; the text is unscrambled. Throws
    // ScrambleError.
    static Question localFromJson(const Row& row);
    // The same from a row of a set read in place: the question's columns with its subject
    // joined as subId and sname.
    static Question localFromSetRow(const StatementRow& row);
    // The columns of a question table of that shape, the text scrambled. Throws ScrambleError.
    Row localToJson(Track::Shape shape) const;

    // Local store, in the order SQLite gives the rows. Failures are logged and give the
    // neutral value: an empty list, -1, false or nullopt.
    static QList<Question> getQuestionsBySubjectAndYear(const Track& track, qint64 subjectId,
                                                        int year);
    static QList<Question> getTheoryQuestionsBySubjectAndYear(qint64 subjectId, int year);
    static QList<Question>
    getQuestionsBySubjectAndYearAndFacultyGroupId(qint64 groupId, qint64 subjectId, int year);
    static QList<int> getYearBySubjectId(const Track& track, qint64 subjectId);
    static QList<Subject> getSubjectFromQuestions(const Track& track);
    // Topic to subject name; nullopt when no topic matches as well as on failure.
    static std::optional<QMap<QString, QString>> getSubjectFromTopics(const Track& track,
                                                                      const QStringList& topics);
    // Updates the stored row of the same sid or adds one; options are not stored.
    static qint64 insert(const Track& track, const Question& question);
    // A downloaded bank: all questions in one batch, then all their options in one batch.
    // Stored sids are skipped, so a second download adds only what is new.
    static bool insertAllQuestionAndOptions(const Track& track, const QList<Question>& list);
    static bool insertAllTheoryQuestions(const QList<Question>& list);

    bool operator==(const Question& other) const = default;

private:
    friend class QuestionListReader;

    // The one reading of a stored row, from a Row or in place from a StatementRow.
    template <class Fields> static Question fromStored(const Fields& row);

    QVariantList optionList() const;
    QVariant timeValue() const { return m_time ? QVariant(*m_time) : QVariant(); }
    QVariant selectedOptionValue() const;

    qint64 m_id = 0;
    int m_year = 0;
    Subject m_subject;
    QList<Option> m_options;
    QString m_text;
    QString m_qTable;
    QString m_topic;
    QString m_article;
    QString m_image;
    QString m_answer;
    QString m_answerImage;
    qint64 m_facultyGroupId = 0;
    qint64 m_institutionId = 0;
    QString m_createdAt;
    QString m_updatedAt;
    std::optional<int> m_time;
    std::optional<Option> m_selectedOption;
};
