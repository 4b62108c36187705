/*
 * Moves an answer record between three forms: the question a session hands over, the service's
 * JSON and a row of the local answers table. The two directions are not mirror images: reading
 * takes nested records, while writing keeps only the question's and option's ids, so neither
 * output holds the whole record. Ids of 0, empty texts and unset optionals stand for "not known
 * yet"; the service form sends them mostly as null, the local row as 0 or as they are. An
 * unanswered question has no option in memory and option 0 in the table.
 */
#include "models/answer.h"

#include "helpers/json/service_json.h"
#include "models/stored_fields.h"

namespace {

constexpr const char* kRecord = "Answer";

// An id of 0 means the answer has no number yet, so the service gets null and not a real-looking
// 0.
QJsonValue idOrNull(qint64 id) {
    return id != 0 ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
}

QJsonValue textOrNullWhenEmpty(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A missing key reads as an undefined value, which is no object either, so absence, null and a
// wrong type all end in the same DecodeError.
QJsonObject requiredObject(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (!value.isObject())
        throw DecodeError(
            QStringLiteral("Answer: \"%1\" is missing or not an object").arg(key).toStdString());
    return value.toObject();
}

} // namespace

// Only the subject's id is taken over; m_subject stays default until setSubject() is called, and
// toJson() takes the subject's name from there.
Answer Answer::fromSession(const Question& question) {
    Answer answer;
    answer.m_subjectId = question.subject().id();
    answer.m_time = question.time();
    answer.m_question = question;
    answer.m_option = question.selectedOption();
    return answer;
}

// Both members change together because both written forms take subject_id from m_subjectId, not
// from the record.
void Answer::setSubject(const Subject& subject) {
    m_subject = subject;
    m_subjectId = subject.id();
}

void Answer::setTimeStamps(const QString& createdAt, const QString& updatedAt) {
    m_createdAt = createdAt;
    m_updatedAt = updatedAt;
}

Answer Answer::fromJson(const QJsonObject& json) {
    Answer answer;
    answer.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    answer.m_userId = ServiceJson::optionalInteger(json, QStringLiteral("user_id"), kRecord);
    answer.m_scoreId = ServiceJson::requiredText(json, QStringLiteral("score_id"), kRecord);
    answer.m_subjectId = ServiceJson::requiredInteger(json, QStringLiteral("subject_id"), kRecord);
    // A subject that is not an object is skipped without an error, since the required subject_id
    // already identifies it; the option further down is stricter.
    const QJsonValue subject = json.value(QStringLiteral("subject"));
    if (subject.isObject())
        answer.m_subject = Subject::fromJson(subject.toObject());
    if (const auto time = ServiceJson::optionalInteger(json, QStringLiteral("time"), kRecord))
        answer.m_time = int(*time);
    answer.m_question = Question::fromJson(requiredObject(json, QStringLiteral("question")));
    // Null or absent means unanswered. Anything else that is not an object, such as a bare id, is
    // refused so that it cannot pass for an unanswered question.
    const QJsonValue option = json.value(QStringLiteral("option"));
    if (option.isObject())
        answer.m_option = Option::fromJson(option.toObject());
    else if (!option.isNull() && !option.isUndefined())
        throw DecodeError("Answer: \"option\" is not an object");
    answer.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    answer.m_updatedAt = ServiceJson::textOrEmpty(json, QStringLiteral("updated_at"), kRecord);
    return answer;
}

// The result cannot be fed back to fromJson(), which demands a nested question where this writes
// question_id. A default QJsonValue is null, so unset fields keep their key.
QJsonObject Answer::toJson() const {
    return {{QStringLiteral("id"), idOrNull(m_id)},
            {QStringLiteral("user_id"), m_userId ? QJsonValue(*m_userId) : QJsonValue()},
            {QStringLiteral("score_id"), textOrNullWhenEmpty(m_scoreId)},
            {QStringLiteral("subject_id"), m_subjectId},
            {QStringLiteral("subject"), textOrNullWhenEmpty(m_subject.name())},
            {QStringLiteral("time"), m_time ? QJsonValue(*m_time) : QJsonValue()},
            {QStringLiteral("question_id"), m_question.id()},
            {QStringLiteral("option_id"), m_option ? QJsonValue(m_option->id()) : QJsonValue()},
            {QStringLiteral("created_at"), textOrNullWhenEmpty(m_createdAt)},
            {QStringLiteral("updated_at"), textOrNullWhenEmpty(m_updatedAt)}};
}

Answer Answer::localFromJson(const Row& row) {
    using StoredFields::orEmpty;
    Answer answer;
    answer.m_id = row.value(QStringLiteral("sid")).toLongLong();
    const QVariant userId = row.value(QStringLiteral("user_id"));
    if (!userId.isNull())
        answer.m_userId = userId.toLongLong();
    answer.m_scoreId = row.value(QStringLiteral("score_id")).toString();
    answer.m_subjectId = row.value(QStringLiteral("subject_id")).toLongLong();
    // A missing nested map becomes an empty one and a join without a match has a null sid; both
    // cases fall back to a subject that has the row's id and an empty name.
    const Row subject = row.value(QStringLiteral("subject")).toMap();
    answer.m_subject = subject.value(QStringLiteral("sid")).isNull()
                           ? Subject(answer.m_subjectId, QString())
                           : Subject::localFromJson(subject);
    // NULL or absent reads as 0, so after loading the time is always set; an unset time that went
    // through the table comes back as 0.
    answer.m_time = row.value(QStringLiteral("time")).toInt();

    // A plain row has no nested question, so a map holding just the sid is built from question_id;
    // the id survives though the texts are not there.
    Row question = row.value(QStringLiteral("question")).toMap();
    if (question.value(QStringLiteral("sid")).isNull())
        question = {{QStringLiteral("sid"), row.value(QStringLiteral("question_id"))}};
    // Must follow the replacement above, because the map built there has no subject. A question
    // that brings its own subject keeps it.
    if (!question.contains(QStringLiteral("subject")))
        question.insert(QStringLiteral("subject"),
                        Row{{QStringLiteral("sid"), answer.m_subjectId},
                            {QStringLiteral("name"), answer.m_subject.name()}});
    answer.m_question = Question::localFromJson(question);

    // With no option record at hand, option_id decides: 42 gives an option that has id 42 and no
    // text, so the question still counts as answered, while 0 or NULL leaves it unanswered.
    const Row option = row.value(QStringLiteral("option")).toMap();
    if (!option.value(QStringLiteral("sid")).isNull())
        answer.m_option = Option::localFromJson(option);
    else if (const qint64 optionId = row.value(QStringLiteral("option_id")).toLongLong())
        answer.m_option = Option(optionId, answer.m_question.id(), QString(), false);
    answer.m_createdAt = orEmpty(row.value(QStringLiteral("created_at")).toString());
    answer.m_updatedAt = orEmpty(row.value(QStringLiteral("updated_at")).toString());
    return answer;
}

// Nested records shrink to their ids here; reading their texts back takes the review join.
Row Answer::localToJson() const {
    return {{QStringLiteral("sid"), m_id},
            {QStringLiteral("user_id"), m_userId ? QVariant(*m_userId) : QVariant()},
            {QStringLiteral("score_id"), m_scoreId},
            {QStringLiteral("subject_id"), m_subjectId},
            {QStringLiteral("time"), m_time.value_or(0)},
            {QStringLiteral("question_id"), m_question.id()},
            {QStringLiteral("option_id"), m_option ? m_option->id() : 0},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

// The result rises strictly and stays above lastStored, so duplicates and zeros come apart too.
// With lastStored 4, the ids 5, 3, 0, 9 become 5, 6, 7, 9: 3 and 0 are not above the running
// number and take the next one, 9 is and stays. Order and length match the input, so results can
// be paired with it by position.
QList<qint64> Answer::renumber(const QList<qint64>& ids, qint64 lastStored) {
    QList<qint64> numbers;
    numbers.reserve(ids.size());
    qint64 running = lastStored;
    for (const qint64 id : ids) {
        running = id > running ? id : running + 1;
        numbers << running;
    }
    return numbers;
}

// An invalid QVariant reaches QML as undefined, which lets a page test for an unanswered question.
QVariant Answer::optionValue() const {
    return m_option ? QVariant::fromValue(*m_option) : QVariant();
}
