#pragma once

#include <QString>
#include <stdexcept>

// A refused or failed service call. The message is the fixed "Failed to …" text of the call, the
// service's answer body, or the network failure; the status is the service's answer, 0 when
// none came.
class ServiceError : public std::runtime_error {
public:
    explicit ServiceError(const QString& message, int status = 0)
        : std::runtime_error(message.toStdString()), m_status(status) {}
    QString message() const { return QString::fromUtf8(what()); }
    int status() const { return m_status; }
    // Whether the service answered (and refused), rather than no answer coming at all.
    bool answered() const { return m_status != 0; }

private:
    int m_status = 0;
};
