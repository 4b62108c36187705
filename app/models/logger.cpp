/*
 * Carries an error report between JSON and five optional texts. Reading is lenient and does not
 * fail over a wrong type, and writing puts out all five keys, with null for an absent text, so a
 * report has the same shape however little is known.
 */
#include "models/logger.h"

#include <QJsonValue>

namespace {

// An empty string is still a text and stays present; a number, null or a missing key becomes no
// value.
std::optional<QString> optionalText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QJsonValue jsonText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

Logger::Logger(std::optional<QString> exception, std::optional<QString> stack,
               std::optional<QString> context, std::optional<QString> deviceOs,
               std::optional<QString> deviceDetails)
    : m_exception(std::move(exception)), m_stack(std::move(stack)), m_context(std::move(context)),
      m_deviceOs(std::move(deviceOs)), m_deviceDetails(std::move(deviceDetails)) {}

Logger Logger::fromJson(const QJsonObject& json) {
    return Logger(optionalText(json.value(QStringLiteral("exception"))),
                  optionalText(json.value(QStringLiteral("stack"))),
                  optionalText(json.value(QStringLiteral("context"))),
                  optionalText(json.value(QStringLiteral("device_os"))),
                  optionalText(json.value(QStringLiteral("device_details"))));
}

OrderedJson Logger::toJson() const {
    OrderedJson json;
    // The order of these inserts is the order of the keys in the report, which is why an
    // OrderedJson is filled here: QJsonObject sorts its keys.
    json.insert(QStringLiteral("exception"), jsonText(m_exception));
    json.insert(QStringLiteral("stack"), jsonText(m_stack));
    json.insert(QStringLiteral("context"), jsonText(m_context));
    json.insert(QStringLiteral("device_os"), jsonText(m_deviceOs));
    json.insert(QStringLiteral("device_details"), jsonText(m_deviceDetails));
    return json;
}
