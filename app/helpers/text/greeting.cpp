// The dashboard's greeting and dates (UtilsHelper, declared in utils_helper.h).
#include "helpers/clock.h"
#include "helpers/utils_helper.h"

#include <QLocale>
#include <QRegularExpression>

QString UtilsHelper::greeting() {
    return greetingAt(Clock::now().toLocalTime().time());
}

QString UtilsHelper::greetingAt(const QTime& time) {
    if (time.hour() < 12)
        return QStringLiteral("Good Morning");
    if (time.hour() > 16)
        return QStringLiteral("Good Evening");
    return QStringLiteral("Good Afternoon");
}

QString UtilsHelper::longDate(const QDate& date) {
    // The skeleton yMMMMEEEEd in English (United States): "Monday, December 14, 2026".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString UtilsHelper::firstName(const QString& name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return name.split(spaces, Qt::SkipEmptyParts).value(0);
}
