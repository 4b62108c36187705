/*
 * Fetches a track's statistics and shapes them into the maps the charts read. fill builds the new
 * figures in a local copy and swaps them in only at the end, after which statsChanged makes QML
 * call the list builders again. Those builders are const and compute their points from the current
 * figures at each read, so nothing derived has to be kept in step.
 */
#include "providers/stats_holder.h"

#include "helpers/clock.h"
#include "helpers/logging.h"
#include "main/detached_task.h"
#include "models/user.h"
#include "services/api/stats_api.h"
#include "services/network/connection_helper.h"

#include <QHash>
#include <QPointer>
#include <cstdlib>

namespace {
// A chart's category: a subject missing from the local store is named by its number, so that
// two such subjects keep their own bars.
QString chartName(const Subject& subject) {
    return subject.name().isEmpty() ? QStringLiteral("Subject ") + QString::number(subject.id())
                                    : subject.name();
}
} // namespace

// Compares addresses, not contents; a track that is neither WAEC nor PUTME gets StatsProvider.
StatsHolder* statsHolderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<StatsWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<StatsPUTMEProvider>();
    return rootHolder<StatsProvider>();
}

QCoro::Task<> StatsHolder::fill() {
    QPointer<StatsHolder> self(this);
    const Track& track = m_track;
    // Taken before the first suspension, since logName is a virtual call on a holder that may be
    // gone by the time an error is caught.
    const QString failure = logName();
    try {
        const QString token = co_await User::getAuthToken();
        // The holder is tested here because the next statement reads m_stats after a suspension.
        if (token.isEmpty() || !self)
            co_return;
        // Starting from the present figures means that, online and with nothing incomplete, no
        // request is made; the filling still counts and is still announced.
        Statistics next = m_stats;
        if (!co_await ConnectionHelper::hasConnection()) {
            // Offline the store is all there is: its figures are shown, and the service (which
            // cannot answer) is not asked.
            next = StatsQueries::compute(track, Clock::now().toLocalTime().date());
        } else if (next.incomplete()) {
            next = co_await StatsApi::getStats(track, token);
        }
        // Tested again, as the connection check and the request may both have suspended.
        if (!self)
            co_return;
        m_stats = std::move(next);
        // Raised before the signal, which is also the notifier of the fillings property.
        ++m_fillings;
        emit statsChanged();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failure);
    }
}

void StatsHolder::refresh() {
    startDetached(fill(), logName());
}

QString StatsHolder::axisLabel(const QString& name) {
    // About as wide as the axis may grow on a phone before it cuts the name.
    constexpr qsizetype kLongest = 14;
    // Trims the ends and reduces each run of white space to one space, so a break always has text
    // on both sides.
    const QString plain = name.simplified();
    qsizetype breakAt = -1;
    if (plain.size() > kLongest) {
        const qsizetype middle = plain.size() / 2;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            // The strict comparison keeps the earlier space on a tie. "Christian Religious
            // Studies" has 27 characters and middle 13; its spaces at 9 and 19 lie 4 and 6 away,
            // so it breaks after "Christian".
            if (plain[i] == QLatin1Char(' ') &&
                (breakAt < 0 || std::abs(i - middle) < std::abs(breakAt - middle)))
                breakAt = i;
        }
    }
    // Covers names of up to 14 characters as well as longer ones without a space, which stay on
    // one line.
    if (breakAt < 0)
        return plain.toHtmlEscaped();
    // Each half is escaped after the split: escaping first would shift the positions, and escaping
    // the joined text would turn the line break into visible characters.
    return plain.left(breakAt).toHtmlEscaped() + QStringLiteral("<br>") +
           plain.mid(breakAt + 1).toHtmlEscaped();
}

QVariantList StatsHolder::scoreBySubject() const {
    QVariantList points;
    for (const Score& record : m_stats.averageScoreBySubject)
        points << QVariantMap{{QStringLiteral("name"), chartName(record.subject())},
                              {QStringLiteral("axisLabel"), axisLabel(chartName(record.subject()))},
                              {QStringLiteral("score"), record.score()},
                              {QStringLiteral("label"),
                               chartName(record.subject()) + QStringLiteral(": ") +
                                   QString::number(record.score()) + QStringLiteral("/100")}};
    return points;
}

QVariantList StatsHolder::timeBySubject() const {
    QVariantList points;
    for (const Answer& record : m_stats.averageTimeBySubject) {
        // A record without a time is drawn as 0 seconds instead of being dropped.
        const int time = record.time().value_or(0);
        points << QVariantMap{
            {QStringLiteral("name"), chartName(record.subject())},
            {QStringLiteral("axisLabel"), axisLabel(chartName(record.subject()))},
            {QStringLiteral("time"), time},
            {QStringLiteral("label"), chartName(record.subject()) + QStringLiteral(": ") +
                                          QString::number(time) + QStringLiteral(" secs")}};
    }
    return points;
}

QVariantList StatsHolder::lastDays() const {
    QVariantList points;
    for (const Score& record : m_stats.last30DaysScore) {
        // Only the leading date part of the timestamp is read, so the day is the one written
        // there, with no time-zone conversion.
        const QDate day = QDate::fromString(record.createdAt().left(10), Qt::ISODate);
        // A row whose date cannot be parsed has no place on the time axis and is left out.
        if (!day.isValid())
            continue;
        points << QVariantMap{
            {QStringLiteral("date"), double(day.startOfDay().toMSecsSinceEpoch())},
            {QStringLiteral("day"), day.toString(QStringLiteral("MMM d"))},
            {QStringLiteral("score"), record.score()}};
    }
    return points;
}

QVariantList StatsHolder::topicSections() const {
    // QHash has no defined order, so the subjects are listed here as they first appear: records
    // for Maths, Physics, Maths give Maths with two rows, then Physics with one.
    QList<QString> order;
    QHash<QString, QVariantList> rows;
    for (const Score& record : m_stats.averageScoreByTopic) {
        // Unlike in the charts, all subjects without a name share one section.
        const QString subject = record.subject().name().isEmpty() ? QStringLiteral("Other subjects")
                                                                  : record.subject().name();
        // Has to come before rows[subject], which creates the missing entry.
        if (!rows.contains(subject))
            order << subject;
        rows[subject] << QVariantMap{{QStringLiteral("topic"), record.topic()},
                                     {QStringLiteral("score"), record.score()}};
    }
    QVariantList sections;
    for (const QString& subject : order)
        sections << QVariantMap{{QStringLiteral("subject"), subject},
                                {QStringLiteral("rows"), rows.value(subject)}};
    return sections;
}
