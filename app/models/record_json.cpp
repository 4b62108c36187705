/*
 * Reads one key of a JSON object into a plain value, with every mismatch ending in wrongType,
 * which throws. integer and nullableText let an absent or null value through as "nothing";
 * requiredInteger and text build on them and turn that into an error or an empty text. truth makes
 * no such allowance.
 */
#include "models/record_json.h"

#include <QJsonValue>
#include <cmath>
#include <stdexcept>

namespace RecordJson {

namespace {

// Gives messages such as `Question: "id" is not present`. Being noreturn, it lets integer and
// truth end on this call without a return value.
[[noreturn]] void wrongType(const char* record, const QString& key, const char* expected) {
    throw std::invalid_argument(QStringLiteral("%1: \"%2\" is not %3")
                                    .arg(QLatin1String(record), key, QLatin1String(expected))
                                    .toStdString());
}

} // namespace

std::optional<qint64> integer(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble()) {
        const double number = value.toDouble();
        // 3.0 passes as 3, while 3.5 throws.
        if (std::trunc(number) != number)
            wrongType(record, key, "a whole number");
        return qint64(number);
    }
    // " 42 " gives 42; "4.2" and an empty text fail the conversion and drop to the throw below.
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    wrongType(record, key, "a whole number");
}

qint64 requiredInteger(const QJsonObject& json, const QString& key, const char* record) {
    const std::optional<qint64> number = integer(json, key, record);
    if (!number)
        wrongType(record, key, "present");
    return *number;
}

QString nullableText(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        wrongType(record, key, "a text");
    return value.toString();
}

QString text(const QJsonObject& json, const QString& key, const char* record) {
    const QString value = nullableText(json, key, record);
    return value.isNull() ? QString(QLatin1String("")) : value;
}

bool truth(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (value.isBool())
        return value.toBool();
    // Numbers other than 0 and 1 throw, and so do texts, null and an absent key.
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    wrongType(record, key, "true or false");
}

} // namespace RecordJson
