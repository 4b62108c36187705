#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Reading the service form of the bank records. A value of the wrong type throws
// std::invalid_argument naming the record and the key; absent and null are told apart from
// wrong only where the record needs it.
namespace RecordJson {

// A whole number sent as a JSON number or as decimal text; nullopt when absent or null.
std::optional<qint64> integer(const QJsonObject& json, const QString& key, const char* record);
qint64 requiredInteger(const QJsonObject& json, const QString& key, const char* record);
// Text; a null QString when absent or null.
QString nullableText(const QJsonObject& json, const QString& key, const char* record);
// Text; "" when absent or null.
QString text(const QJsonObject& json, const QString& key, const char* record);
// true/false, or the numbers 1/0.
bool truth(const QJsonObject& json, const QString& key, const char* record);

} // namespace RecordJson
