/*
 * Reads typed fields out of a JSON object and throws DecodeError, naming the record, when a value
 * has the wrong type. The required readers reject an absent value, while the optional ones turn it
 * into a null text or nullopt.
 */
#include "helpers/service_json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// Never returns, so callers can use the value right after their check without an else branch.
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
    // A key that is absent reads as undefined and an explicit null as null; both mean no value,
    // but a wrong type still fails.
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
    if (!value.isDouble())
        fail(record, key, "is not a number");
    // A fraction is cut toward zero: 3.9 gives 3.
    return qint64(value.toDouble());
}

QString requiredDateTime(const QJsonObject& json, const QString& key, const char* record) {
    const QString text = requiredText(json, key, record);
    // Both accepted forms leave in the first one. "2026-03-01T08:05:09.250Z" becomes "2026-03-01
    // 08:05:09": milliseconds and zone are dropped without converting the clock time.
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        fail(record, key, "is not a date and time");
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Accepts an object or a text containing one. Blank text gives an empty map, but null or an absent
// value is neither form and fails.
QVariantMap objectMap(const QJsonValue& value, const char* record) {
    if (value.isObject())
        return value.toObject().toVariantMap();
    if (!value.isString())
        fail(record, QStringLiteral("query"), "is not JSON object text");
    const QString text = value.toString();
    if (text.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An array parses without error, so the object check is needed as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(record, text, "is not JSON object text");
    return document.object().toVariantMap();
}

} // namespace ServiceJson
