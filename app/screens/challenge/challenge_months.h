#pragma once

#include <QDateTime>
#include <QString>

// The three-letter English names of the months the leaderboard's cards total. The service
// counts points per calendar month of West Africa Time (UTC+1), so the names follow that
// calendar whatever the machine's time zone.
namespace ChallengeMonths {

QString currentMonthName(const QDateTime& now);
// The calendar month before the current one (December in January, February on the first of
// March).
QString lastMonthName(const QDateTime& now);

} // namespace ChallengeMonths
