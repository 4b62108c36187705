#pragma once

#include <stdexcept>
#include <string>

// Thrown by handlers to end a request with a client-facing status and a short message;
// the route wrapper turns it into {"message": ...}.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message)
        : std::runtime_error(message), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};
