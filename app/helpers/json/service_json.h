#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

// A service answer that does not fit its record: a required key missing or of the wrong type.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading the records' service form. `record` names the record in DecodeError messages.
namespace ServiceJson {

// A text that must be there; DecodeError otherwise.
QString requiredText(const QJsonObject& json, const QString& key, const char* record);
// Null (a null QString) when missing or null; DecodeError for a non-text.
QString optionalText(const QJsonObject& json, const QString& key, const char* record);
// A whole number sent as a JSON number or as decimal text; nullopt when missing or null,
// DecodeError for anything else.
std::optional<qint64> optionalInteger(const QJsonObject& json, const QString& key,
                                      const char* record);
// As optionalInteger, and DecodeError when missing or null.
qint64 requiredInteger(const QJsonObject& json, const QString& key, const char* record);
// Text; "" when missing or null, DecodeError for a non-text.
QString textOrEmpty(const QJsonObject& json, const QString& key, const char* record);
// true/false, or the numbers 1/0; DecodeError for anything else.
bool truth(const QJsonObject& json, const QString& key, const char* record);
// A required date-time, given back as "yyyy-MM-dd HH:mm:ss".
QString requiredDateTime(const QJsonObject& json, const QString& key, const char* record);
// A required time stamp in the service's object form {"Time": date-time text, ...}, given back
// in UTC as "yyyy-MM-dd HH:mm:ss". DecodeError when it is missing or does not parse.
QString requiredTimeStamp(const QJsonObject& json, const QString& key, const char* record);
// JSON object text (or an object) as a map; an empty text is an empty map. DecodeError for
// anything else.
QVariantMap objectMap(const QJsonValue& value, const char* record);

// The service form of a text that may be absent: null for a null QString.
inline QJsonValue textOrNull(const QString& text) {
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace ServiceJson
