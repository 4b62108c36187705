#pragma once

#include <QString>
#include <stdexcept>

// A failure reported by SQLite (or by opening the database file). `code` is SQLite's extended
// result code, 0 when the failure did not come from SQLite itself.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};
