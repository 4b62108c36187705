#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

// A failed SQLite call; `isConstraint` tells a UNIQUE or NOT NULL refusal from other faults.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message);
    bool isConstraint() const;

private:
    int m_code;
};

// One prepared statement. Values are always bound, never spliced into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::optional<std::int64_t>& value);
    Statement& bind(int index, const std::optional<std::string>& value);
    Statement& bindNull(int index);

    // Advances to the next row; false when there are no more.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::optional<std::string> optionalText(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// The open database file. Only reachable through Store::access, which serialises users.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement prepare(std::string_view sql);
    void execute(const std::string& sql);
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* m_db = nullptr;
};

// The service's own database: one connection shared by the request threads, one user at
// a time. `transaction` commits when the work returns and rolls back when it throws.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    template <class Work> auto access(Work&& work) {
        std::lock_guard lock(m_mutex);
        return work(m_connection);
    }

    template <class Work> auto transaction(Work&& work) {
        std::lock_guard lock(m_mutex);
        m_connection.execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work(m_connection))>) {
                work(m_connection);
                m_connection.execute("COMMIT");
            } else {
                auto result = work(m_connection);
                m_connection.execute("COMMIT");
                return result;
            }
        } catch (...) {
            m_connection.execute("ROLLBACK");
            throw;
        }
    }

private:
    std::mutex m_mutex;
    Connection m_connection;
};
