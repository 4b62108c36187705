#pragma once

#include <QStringList>

// The statements that create a new local database, grouped in the three steps that run in order.
namespace DatabaseSchema {

inline constexpr int kVersion = 1;

const QStringList& queries();
const QStringList& postUTMEQueries();
const QStringList& versionEightQueries();

// Indexes added after the schema above was fixed. A new file gets them with its tables; an
// existing file gets the missing ones when it is opened, so the original 14 stay untouched.
struct ExtraIndex {
    QString name;
    QString statement;
};
const QList<ExtraIndex>& extraIndexes();

// Tables and columns added after the schema above was fixed. The user version stays 1, so a
// file stays readable by every build that reads version 1 (which ignores what it does not know).
// A new file gets them with its tables; an existing file gets each missing one when it is
// opened, found missing by looking it up first (`table`, and `column` of it when not empty).
struct Addition {
    QString table;
    QString column;
    QStringList statements;
};
const QList<Addition>& additions();

} // namespace DatabaseSchema
