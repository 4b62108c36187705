/*
 * Builds questions from service JSON or stored rows and writes them back to either form. Service
 * objects go through fromJson, which checks types and throws, while both kinds of stored row share
 * the fromStored template and differ only in how the subject is found. Options arrive nested in
 * the service form but are not part of a stored row, so a question read from the store has none
 * until setOptions is called.
 */
#include "models/question.h"

#include "helpers/database/local_columns.h"
#include "helpers/json/service_json.h"
#include "helpers/secrets/stored_text.h"
#include "models/bank_columns.h"
#include "models/stored_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr const char* kRecord = "Question";

using StoredFields::orEmpty;

// A question row of a set read names its subject in `subject` (a Row) or in the joined columns
// subId and sname (a StatementRow); a subject row not stored yet leaves the question's own
// subject_id.
Subject subjectOf(const Row& row) {
    return Subject::localFromJson(row.value(QStringLiteral("subject")).toMap());
}
Subject subjectOf(const StatementRow& row) {
    // For example, a question with subject_id 4 whose joined subId is null gets a subject with id
    // 4 and an empty name.
    const QVariant joinedId = row.value("subId");
    return Subject(joinedId.isNull() ? row.value("subject_id").toLongLong() : joinedId.toLongLong(),
                   row.value("sname").toString());
}

// The table travels as JSON text; an answer that sends the table itself is kept as its text.
QString tableText(const QJsonObject& json) {
    const QJsonValue table = json.value(QStringLiteral("table"));
    // An array has to be caught before optionalText, which takes text and would reject it. Compact
    // form keeps the stored text short.
    if (table.isArray())
        return QString::fromUtf8(QJsonDocument(table.toArray()).toJson(QJsonDocument::Compact));
    return ServiceJson::optionalText(json, QStringLiteral("table"), kRecord);
}

} // namespace

// QuestionListReader::question reads the same keys straight from bytes, so a key added or changed
// here has to be changed there too, or the two ways of reading an answer will differ.
Question Question::fromJson(const QJsonObject& json) {
    Question question;
    question.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    question.m_year = int(ServiceJson::requiredInteger(json, QStringLiteral("year"), kRecord));
    const QJsonValue subject = json.value(QStringLiteral("subject"));
    // A nested subject wins and subject_id is then not looked at. With neither, the subject keeps
    // its default value.
    if (subject.isObject())
        question.m_subject = Subject::fromJson(subject.toObject());
    else if (const auto subjectId =
                 ServiceJson::optionalInteger(json, QStringLiteral("subject_id"), kRecord))
        question.m_subject = Subject(*subjectId, QString());
    const QJsonValue options = json.value(QStringLiteral("options"));
    // toArray() gives an empty array for any other type, so without this check a wrongly typed
    // value would pass as a question without options. Missing and null are meant to read as no
    // options.
    if (!options.isUndefined() && !options.isNull() && !options.isArray())
        throw DecodeError("Question: \"options\" is not a list");
    for (const QJsonValue& option : options.toArray()) {
        if (!option.isObject())
            throw DecodeError("Question: an option is not an object");
        question.m_options << Option::fromJson(option.toObject());
    }
    question.m_text = ServiceJson::textOrEmpty(json, QStringLiteral("text"), kRecord);
    question.m_qTable = tableText(json);
    question.m_topic = ServiceJson::textOrEmpty(json, QStringLiteral("topic"), kRecord);
    question.m_article = ServiceJson::textOrEmpty(json, QStringLiteral("article"), kRecord);
    question.m_image = ServiceJson::textOrEmpty(json, QStringLiteral("image"), kRecord);
    question.m_answer = ServiceJson::textOrEmpty(json, QStringLiteral("answer"), kRecord);
    question.m_answerImage =
        ServiceJson::textOrEmpty(json, QStringLiteral("answer_image"), kRecord);
    question.m_facultyGroupId =
        ServiceJson::optionalInteger(json, QStringLiteral("faculty_group_id"), kRecord).value_or(0);
    question.m_institutionId =
        ServiceJson::optionalInteger(json, QStringLiteral("institution_id"), kRecord).value_or(0);
    question.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    question.m_updatedAt = ServiceJson::textOrEmpty(json, QStringLiteral("updated_at"), kRecord);
    return question;
}

// The session's time and selected option are left out. A null table is written as JSON null, and
// the subject always goes out as an object, never as subject_id.
QJsonObject Question::toJson() const {
    QJsonArray options;
    for (const Option& option : m_options)
        options.append(option.toJson());
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("year"), m_year},
            {QStringLiteral("subject"), m_subject.toJson()},
            {QStringLiteral("options"), options},
            {QStringLiteral("text"), m_text},
            {QStringLiteral("table"), ServiceJson::textOrNull(m_qTable)},
            {QStringLiteral("topic"), m_topic},
            {QStringLiteral("article"), m_article},
            {QStringLiteral("image"), m_image},
            {QStringLiteral("answer"), m_answer},
            {QStringLiteral("answer_image"), m_answerImage},
            {QStringLiteral("faculty_group_id"), m_facultyGroupId},
            {QStringLiteral("institution_id"), m_institutionId},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

// One body serves both row types: field, unscrambled and subjectOf are resolved for the row type
// given. Options, time and the selected option keep their defaults.
template <class Fields> Question Question::fromStored(const Fields& row) {
    using namespace StoredFields;
    Question question;
    question.m_id = field(row, "sid").toLongLong();
    question.m_year = field(row, "year").toInt();
    question.m_subject = subjectOf(row);
    question.m_text = unscrambled(row, "text");
    // Not passed through orEmpty like the other texts, because a null here means that the question
    // has no table.
    question.m_qTable = field(row, "q_table").toString();
    question.m_topic = orEmpty(field(row, "topic").toString());
    question.m_article = orEmpty(field(row, "article").toString());
    question.m_image = orEmpty(field(row, "image").toString());
    question.m_answer = orEmpty(field(row, "answer").toString());
    question.m_answerImage = orEmpty(field(row, "answer_image").toString());
    question.m_facultyGroupId = field(row, "faculty_group_id").toLongLong();
    question.m_institutionId = field(row, "institution_id").toLongLong();
    question.m_createdAt = orEmpty(field(row, "created_at").toString());
    question.m_updatedAt = orEmpty(field(row, "updated_at").toString());
    return question;
}

Question Question::localFromJson(const Row& row) {
    return fromStored(row);
}

Question Question::localFromSetRow(const StatementRow& row) {
    return fromStored(row);
}

Row Question::localToJson(Track::Shape shape) const {
    RowColumns columns;
    BankColumns::question(*this, shape, columns);
    // The row is a member of a local object, which a plain return would copy; the move avoids
    // that.
    return std::move(columns.row);
}

// Wraps a copy of each option in a QVariant, since QML reads the property as a list of variants.
QVariantList Question::optionList() const {
    QVariantList list;
    list.reserve(m_options.size());
    for (const Option& option : m_options)
        list << QVariant::fromValue(option);
    return list;
}

// An unanswered question gives an invalid QVariant, which QML sees as undefined.
QVariant Question::selectedOptionValue() const {
    return m_selectedOption ? QVariant::fromValue(*m_selectedOption) : QVariant();
}
