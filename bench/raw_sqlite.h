#pragma once

// Plain SQLite calls for the benchmarks' fixtures and floors: a failure ends the benchmark, since
// figures over a store that was not filled, or a floor that did not run, would mean nothing.
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>

namespace raw_sqlite {

inline void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

} // namespace raw_sqlite
