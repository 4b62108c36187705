/*
 * Turns a moment into an English month abbreviation by moving it to a fixed UTC+1 offset before
 * reading the date.
 */
#include "screens/challenge/challenge_months.h"

#include <QLocale>
#include <QTimeZone>

namespace {

// 31 January 23:30 UTC is already 1 February here, so the current month is "Feb".
QDate westAfricaDate(const QDateTime& now) {
    return now.toTimeZone(QTimeZone(3600)).date();
}

QString monthName(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMM"));
}

} // namespace

namespace ChallengeMonths {

QString currentMonthName(const QDateTime& now) {
    return monthName(westAfricaDate(now));
}

QString lastMonthName(const QDateTime& now) {
    const QDate today = westAfricaDate(now);
    return monthName(QDate(today.year(), today.month(), 1).addMonths(-1));
}

} // namespace ChallengeMonths
