#pragma once

#include <QString>
#include <stdexcept>

// A refused or failed service call. The message is the fixed "Failed to …" text of the call, the
// service's answer body, or the network failure.
class ServiceError : public std::runtime_error {
public:
    explicit ServiceError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
