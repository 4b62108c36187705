#pragma once

#include <QString>
#include <stdexcept>

// A refused or failed service call. The message is the fixed "Failed to …" text of the call, the
// service's answer body, or the network failure.
class ServiceError : public std::runtime_error {
public:
    // Whether the service answered (and refused) or no answer came at all.
    enum class Kind { Refused, NoAnswer };

    explicit ServiceError(const QString& message, Kind kind = Kind::Refused)
        : std::runtime_error(message.toStdString()), m_kind(kind) {}
    QString message() const { return QString::fromUtf8(what()); }
    bool answered() const { return m_kind == Kind::Refused; }

private:
    Kind m_kind;
};
