/*
 * Reads and writes the app's settings row and clears the local tables. Getters take the first row
 * of the table and fall back to a default when there is none, while setters update the row with id
 * 1. setSettings therefore has to run before a setter can have an effect, and again after
 * emptyDatabaseTables, which removes that row too. Nothing here catches database exceptions, so
 * they reach the caller.
 */
#include "models/setting.h"

#include "helpers/database/database_helper.h"
#include "main/platform_services.h"

namespace {

// A table missing from this list keeps its rows when the local data is cleared, so a new table
// with user data has to be added here.
const QStringList& emptiedTables() {
    static const QStringList tables = {
        QStringLiteral("tokens"),
        QStringLiteral("subjects"),
        QStringLiteral("utme_questions"),
        QStringLiteral("utme_options"),
        QStringLiteral("utme_answers"),
        QStringLiteral("utme_scores"),
        QStringLiteral("settings"),
        QStringLiteral("downloads"),
        QStringLiteral("putme_questions"),
        QStringLiteral("putme_options"),
        QStringLiteral("putme_answers"),
        QStringLiteral("putme_scores"),
        QStringLiteral("faculties"),
        QStringLiteral("institutions"),
        QStringLiteral("waec_questions"),
        QStringLiteral("waec_options"),
        QStringLiteral("waec_answers"),
        QStringLiteral("waec_scores"),
        QStringLiteral("session_journal_entries"),
        QStringLiteral("session_journals"),
    };
    return tables;
}

Rows firstRow() {
    return DBHelper::rawQuery(QStringLiteral("SELECT * FROM settings LIMIT 1"));
}

} // namespace

qint64 Setting::setSettings() {
    if (!firstRow().isEmpty())
        return 1;
    return DBHelper::insert(
        QStringLiteral("settings"),
        {{QStringLiteral("theme"), PlatformServices::systemPrefersDark() ? 1 : 0},
         {QStringLiteral("user_id"), 0},
         {QStringLiteral("ai_ban"), 0},
         {QStringLiteral("type"), QStringLiteral("utme")}});
}

int Setting::getTheme() {
    const Rows rows = firstRow();
    if (rows.isEmpty())
        return 0;
    // Text that is not a whole number converts to 0, the same value as for a missing row.
    return rows.first().value(QStringLiteral("theme")).toString().toInt();
}

int Setting::setTheme(int theme) {
    return DBHelper::update(QStringLiteral("settings"), {{QStringLiteral("theme"), theme}},
                            QStringLiteral("id = ?"), {1});
}

int Setting::setType(const QString& type) {
    return DBHelper::update(QStringLiteral("settings"), {{QStringLiteral("type"), type}},
                            QStringLiteral("id = ?"), {1});
}

double Setting::getExtraTime() {
    const Rows rows = firstRow();
    if (rows.isEmpty())
        return 1;
    bool ok = false;
    const double multiplier = rows.first().value(QStringLiteral("extra_time")).toDouble(&ok);
    // A null or unreadable value, or one below 1, counts as 1, so the multiplier can lengthen a
    // session but never shorten it: 1.5 stays 1.5 and 0.5 becomes 1.
    return ok && multiplier >= 1 ? multiplier : 1;
}

int Setting::setExtraTime(double multiplier) {
    return DBHelper::update(QStringLiteral("settings"),
                            {{QStringLiteral("extra_time"), multiplier}}, QStringLiteral("id = ?"),
                            {1});
}

std::optional<QString> Setting::getReviewDate() {
    const Rows rows = firstRow();
    if (rows.isEmpty())
        return std::nullopt;
    const QVariant value = rows.first().value(QStringLiteral("show_review_date"));
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

void Setting::emptyDatabaseTables() {
    for (const QString& table : emptiedTables())
        DBHelper::remove(table);
    // Runs after the deletions, once the listed tables are empty.
    DBHelper::resetTables();
}
