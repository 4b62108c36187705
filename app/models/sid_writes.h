#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QString>
#include <functional>

// Writes by service id that throw on every failure, for the result records: a submission stores
// its questions, answers and scores as one transaction, so nothing may be skipped or merely
// logged on the way. Table and column names are the application's own, never outside input.
namespace SidWrites {

// Inserts each row, or updates the stored row of the same sid.
void upsert(const QString& table, const Rows& rows);
// Inserts the rows whose sid is not stored yet and leaves the stored ones as they are.
void insertNew(const QString& table, const Rows& rows);
// Runs `work` as one transaction, or inside the caller's transaction when one is open; a throw
// rolls everything back and is passed on.
void inTransaction(const std::function<void()>& work);

} // namespace SidWrites
