#pragma once

#include <QStringList>

// The statements that create a new local database, grouped in the three steps that run in order.
namespace DatabaseSchema {

inline constexpr int kVersion = 1;

const QStringList& queries();
const QStringList& postUTMEQueries();
const QStringList& versionEightQueries();

} // namespace DatabaseSchema
