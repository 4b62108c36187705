#include "models/option.h"

#include "helpers/database_helper.h"
#include "helpers/logging.h"
#include "helpers/stored_text.h"
#include "helpers/service_json.h"
#include "models/track.h"

namespace {

constexpr const char* kRecord = "Option";

QString scrambledOrEmpty(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : StoredText::scramble(text);
}

QString unscrambledOrEmpty(const QVariant& stored) {
    return stored.isNull() ? QString(QLatin1String("")) : StoredText::unscramble(stored.toString());
}

QString orEmpty(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

Option::Option(qint64 id, qint64 questionId, const QString& text, bool isCorrect,
               const QString& description)
    : m_id(id), m_questionId(questionId), m_text(text), m_isCorrect(isCorrect),
      m_description(description) {}

Option Option::fromJson(const QJsonObject& json) {
    Option option;
    option.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    option.m_questionId =
        ServiceJson::optionalInteger(json, QStringLiteral("question_id"), kRecord).value_or(0);
    option.m_text = ServiceJson::optionalText(json, QStringLiteral("text"), kRecord);
    option.m_isCorrect = ServiceJson::truth(json, QStringLiteral("is_correct"), kRecord);
    option.m_description = ServiceJson::optionalText(json, QStringLiteral("description"), kRecord);
    option.m_createdAt = ServiceJson::textOrEmpty(json, QStringLiteral("created_at"), kRecord);
    option.m_updatedAt = ServiceJson::textOrEmpty(json, QStringLiteral("updated_at"), kRecord);
    return option;
}

QJsonObject Option::toJson() const {
    const auto textOrNull = [](const QString& text) {
        return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("question_id"), m_questionId},
            {QStringLiteral("text"), textOrNull(m_text)},
            {QStringLiteral("is_correct"), m_isCorrect},
            {QStringLiteral("description"), textOrNull(m_description)},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

Option Option::localFromJson(const Row& row) {
    Option option;
    option.m_id = row.value(QStringLiteral("sid")).toLongLong();
    option.m_questionId = row.value(QStringLiteral("question_id")).toLongLong();
    option.m_text = unscrambledOrEmpty(row.value(QStringLiteral("text")));
    option.m_isCorrect = row.value(QStringLiteral("is_correct")).toInt() == 1;
    option.m_description = unscrambledOrEmpty(row.value(QStringLiteral("description")));
    option.m_createdAt = orEmpty(row.value(QStringLiteral("created_at")).toString());
    option.m_updatedAt = orEmpty(row.value(QStringLiteral("updated_at")).toString());
    return option;
}

Row Option::localToJson() const {
    return {{QStringLiteral("sid"), m_id},
            {QStringLiteral("question_id"), m_questionId},
            {QStringLiteral("text"), scrambledOrEmpty(m_text)},
            {QStringLiteral("is_correct"), m_isCorrect ? 1 : 0},
            {QStringLiteral("description"), scrambledOrEmpty(m_description)},
            {QStringLiteral("created_at"), orEmpty(m_createdAt)},
            {QStringLiteral("updated_at"), orEmpty(m_updatedAt)}};
}

QList<Option> Option::getByQuestionId(const Track& track, qint64 questionId) {
    try {
        QList<Option> options;
        for (const Row& row : DBHelper::rawQuery(
                 QStringLiteral("SELECT * FROM %1 WHERE question_id = ?;").arg(track.optionsTable),
                 {questionId}))
            options << localFromJson(row);
        return options;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Option - getByQuestionId"));
        return {};
    }
}

bool Option::insertAll(const Track& track, const QList<Option>& options) {
    try {
        Rows rows;
        rows.reserve(options.size());
        for (const Option& option : options)
            rows << option.localToJson();
        if (track.updatesStoredOptions)
            DBHelper::batchUpdateOrCreate(track.optionsTable, rows);
        else
            DBHelper::batchInsert(track.optionsTable, rows);
        return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Option - insertAll"));
        return false;
    }
}
