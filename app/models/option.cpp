/*
 * Moves answer options between three forms: the service's JSON, the object and the local row. Rows
 * are read by one template and written through BankColumns, so those two must agree on column
 * names and on which texts are stored scrambled. The reads and writes of whole lists catch
 * exceptions, log them and answer with an empty result or false, so callers do not see a database
 * error as an exception.
 */
#include "models/option.h"

#include "helpers/database/database_helper.h"
#include "helpers/database/local_columns.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"
#include "helpers/secrets/stored_text.h"
#include "models/bank_columns.h"
#include "models/stored_fields.h"
#include "models/track.h"

#include <stdexcept>

namespace {

constexpr const char* kRecord = "Option";

using StoredFields::orEmpty;

} // namespace

Option::Option(qint64 id, qint64 questionId, const QString& text, bool isCorrect,
               const QString& description)
    : m_id(id), m_questionId(questionId), m_text(text), m_isCorrect(isCorrect),
      m_description(description) {}

Option Option::fromJson(const QJsonObject& json) {
    Option option;
    option.m_id = ServiceJson::optionalInteger(json, QStringLiteral("id"), kRecord).value_or(0);
    // Both ids may be missing and then read as 0, so a 0 here means unknown.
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
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("question_id"), m_questionId},
            {QStringLiteral("text"), ServiceJson::textOrNull(m_text)},
            {QStringLiteral("is_correct"), m_isCorrect},
            {QStringLiteral("description"), ServiceJson::textOrNull(m_description)},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

// Works on a Row as well as on the StatementRow of a running query, so the bulk read below needs
// no Row for each option.
template <class Fields> Option Option::fromStored(const Fields& row) {
    using namespace StoredFields;
    Option option;
    // The object's id comes from sid, the id under which the bank is stored, and not from a column
    // named id.
    option.m_id = field(row, "sid").toLongLong();
    option.m_questionId = field(row, "question_id").toLongLong();
    option.m_text = unscrambled(row, "text");
    // Only a stored 1 marks the right answer; an empty column converts to 0 and so reads as wrong.
    option.m_isCorrect = field(row, "is_correct").toInt() == 1;
    option.m_description = unscrambled(row, "description");
    option.m_createdAt = orEmpty(field(row, "created_at").toString());
    option.m_updatedAt = orEmpty(field(row, "updated_at").toString());
    return option;
}

Option Option::localFromJson(const Row& row) {
    return fromStored(row);
}

Row Option::localToJson() const {
    RowColumns columns;
    BankColumns::option(*this, columns);
    // The row is a member of a local object, so a plain return would copy it; the explicit move
    // avoids that.
    return std::move(columns.row);
}

QList<Option> Option::getByQuestionId(const Track& track, qint64 questionId) {
    // A question without options gives an empty list, and so does a failed read; the two can be
    // told apart only in the log.
    return getByQuestionIds(track, {questionId}).value(questionId);
}

QHash<qint64, QList<Option>> Option::getByQuestionIds(const Track& track,
                                                      const QList<qint64>& questionIds) {
    // Sets hold a few dozen questions; a whole bank is read in parts within SQLite's limits.
    constexpr qsizetype kIdsPerRead = 200;
    // A question without stored options gets no key here, so callers should look it up with
    // value(). The ids should be distinct: a repeat within one part does no harm, but a repeat in
    // a later part would append the same options again.
    QHash<qint64, QList<Option>> options;
    if (questionIds.isEmpty())
        return options;
    try {
        // With 450 ids the parts start at 0, 200 and 400 and hold 200, 200 and 50 ids.
        for (qsizetype start = 0; start < questionIds.size(); start += kIdsPerRead) {
            QVariantList ids;
            for (qsizetype i = start; i < start + kIdsPerRead && i < questionIds.size(); ++i)
                ids << questionIds.at(i);
            // One mark for each id, without the last comma: three ids give "?,?,?," and then
            // "?,?,?". A part holds at least one id, so the list is never empty.
            const QString placeholders = QStringLiteral("?,").repeated(ids.size()).chopped(1);
            DBHelper::forEachRow(QStringLiteral("SELECT * FROM %1 WHERE question_id IN (%2);")
                                     .arg(track.optionsTable, placeholders),
                                 ids, [&options](const StatementRow& row) {
                                     Option option = fromStored(row);
                                     // The question's id is read before the append moves the
                                     // option's contents. The query asks for no order, so options
                                     // are listed as SQLite returns them.
                                     options[option.questionId()] << std::move(option);
                                 });
        }
        return options;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Option - getByQuestionId"));
        // One failed part drops the options of the earlier parts too, so a caller does not get
        // half a set.
        return {};
    }
}

bool Option::insertAll(const Track& track, const QList<Option>& options) {
    try {
        Rows rows;
        rows.reserve(options.size());
        for (const Option& option : options)
            rows << option.localToJson();
        // The track decides what happens to options that are already stored: one kind updates
        // them, the other goes through the plain batch insert.
        if (track.updatesStoredOptions) {
            // This call reports failure by its result, so it is turned into an exception to reach
            // the same log line and the same false as other errors.
            if (!DBHelper::batchUpdateOrCreate(track.optionsTable, rows))
                throw std::runtime_error("the options were not stored");
        } else
            DBHelper::batchInsert(track.optionsTable, rows);
        return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("Option - insertAll"));
        return false;
    }
}
