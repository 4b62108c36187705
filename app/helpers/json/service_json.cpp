/*
 * Reads single values out of a JSON object and either returns them in one settled form or throws a
 * DecodeError naming the record and the key. The stricter readers build on the plainer ones:
 * requiredInteger on optionalInteger, textOrEmpty on optionalText, and both time readers on
 * requiredText. Nothing is kept between calls, so they can be used in any order.
 */
#include "helpers/json/service_json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

namespace {

// Being noreturn, it lets a caller end on the failure without a return statement after it.
[[noreturn]] void fail(const char* record, const QString& key, const char* problem) {
    throw DecodeError(std::string(record) + ": " + key.toStdString() + " " + problem);
}

} // namespace

namespace ServiceJson {

QString requiredText(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (!value.isString())
        fail(record, key, "is missing or not text");
    return value.toString();
}

QString optionalText(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    // An absent key reads as undefined and an explicit null as null; both count as no value.
    if (value.isNull() || value.isUndefined())
        return QString();
    if (!value.isString())
        fail(record, key, "is not text");
    return value.toString();
}

std::optional<qint64> optionalInteger(const QJsonObject& json, const QString& key,
                                      const char* record) {
    const QJsonValue value = json.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isDouble()) {
        const double number = value.toDouble();
        // JSON numbers arrive as doubles: 3.0 equals its truncation and passes as 3, while 3.5
        // does not and is refused.
        if (std::trunc(number) != number)
            fail(record, key, "is not a whole number");
        return qint64(number);
    }
    if (value.isString()) {
        bool ok = false;
        // The text " 42 " gives 42; "4.2" or an empty text leaves ok false and drops to the
        // failure below.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    fail(record, key, "is not a whole number");
}

qint64 requiredInteger(const QJsonObject& json, const QString& key, const char* record) {
    const std::optional<qint64> number = optionalInteger(json, key, record);
    if (!number)
        fail(record, key, "is missing");
    return *number;
}

QString textOrEmpty(const QJsonObject& json, const QString& key, const char* record) {
    const QString value = optionalText(json, key, record);
    // The result is never null, so textOrNull() turns it back into text and not into a JSON null.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

bool truth(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (value.isBool())
        return value.toBool();
    // The number 2 and the text "true" both fall through to the failure.
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    fail(record, key, "is not true or false");
}

QString requiredDateTime(const QJsonObject& json, const QString& key, const char* record) {
    const QString text = requiredText(json, key, record);
    // The plain form is tried first, then ISO. No zone is converted here:
    // 2024-01-02T03:04:05+01:00 comes back as 2024-01-02 03:04:05.
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        fail(record, key, "is not a date and time");
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString requiredTimeStamp(const QJsonObject& json, const QString& key, const char* record) {
    const QJsonValue value = json.value(key);
    if (!value.isObject())
        fail(record, key, "is missing or not a time stamp");
    const QString text = requiredText(value.toObject(), QStringLiteral("Time"), record);
    // A text without a zone parses as local time and keeps its digits, while 10:00:00+01:00 ends
    // up as 09:00:00.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        fail(record, key, "is not a date and time");
    // A time with its zone is told in UTC, the zone the relative times read it in.
    if (time.timeSpec() != Qt::LocalTime)
        time = time.toUTC();
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariantMap objectMap(const QJsonValue& value, const char* record) {
    if (value.isObject())
        return value.toObject().toVariantMap();
    if (!value.isString())
        fail(record, QStringLiteral("query"), "is not JSON object text");
    const QString text = value.toString();
    // Checked before parsing, because the parser reports an error for an empty document.
    if (text.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An array such as [1] parses without error, so the object test is needed as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(record, text, "is not JSON object text");
    return document.object().toVariantMap();
}

} // namespace ServiceJson
