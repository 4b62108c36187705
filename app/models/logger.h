#pragma once

#include "helpers/json/ordered_json.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// One error report for the service: what failed, its stack, where, and the machine.
class Logger {
public:
    Logger() = default;
    Logger(std::optional<QString> exception, std::optional<QString> stack,
           std::optional<QString> context, std::optional<QString> deviceOs,
           std::optional<QString> deviceDetails);

    // Each of the five keys as an optional text; anything else reads as null.
    static Logger fromJson(const QJsonObject& json);
    // exception, stack, context, device_os, device_details, in this order.
    OrderedJson toJson() const;

    std::optional<QString> exception() const { return m_exception; }
    std::optional<QString> stack() const { return m_stack; }
    std::optional<QString> context() const { return m_context; }
    std::optional<QString> deviceOs() const { return m_deviceOs; }
    std::optional<QString> deviceDetails() const { return m_deviceDetails; }

    bool operator==(const Logger& other) const = default;

private:
    std::optional<QString> m_exception;
    std::optional<QString> m_stack;
    std::optional<QString> m_context;
    std::optional<QString> m_deviceOs;
    std::optional<QString> m_deviceDetails;
};
