// UtilsHelper::timeAgo: the relative times of download tiles, score items and the forum.
#include "helpers/utils_helper.h"

#include <QDateTime>

namespace {

// Digits at fixed positions (0-based here): year 0-3, month 5-6, day 8-9, hour 11-12, minute
// 14-15.
QDateTime readUtc(const QString& text) {
    if (text.size() < 16)
        return {};
    bool ok = true;
    auto number = [&](int from, int length) {
        bool digitsOk = false;
        const int value = text.mid(from, length).toInt(&digitsOk);
        ok = ok && digitsOk;
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2));
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QString phrase(qint64 number, const char* unit) {
    return QStringLiteral("%1 %2%3 ago")
        .arg(number)
        .arg(QString::fromLatin1(unit))
        .arg(number >= 2 ? QStringLiteral("s") : QString());
}

} // namespace

QString UtilsHelper::timeAgo(const QString& text, const QDateTime& now) {
    const QDateTime then = readUtc(text);
    if (!then.isValid())
        return {};
    // Whole units, cut toward zero, so a time in the future counts as no time at all.
    const qint64 seconds = then.secsTo(now);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60;
    if (hours <= 0)
        return minutes >= 1 ? phrase(minutes, "minute") : phrase(5, "second");
    if (hours < 24)
        return phrase(hours, "hour");
    if (hours < 168)
        return phrase(hours / 24, "day");
    if (hours < 720)
        return phrase(hours / 168, "week");
    // Months run on to the first whole year (8760 hours): 8640 to 8759 hours read "12 months
    // ago" rather than a count of 0 years.
    if (hours < 8760)
        return phrase(hours / 720, "month");
    return phrase(hours / 8760, "year");
}
