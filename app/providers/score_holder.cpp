#include "providers/score_holder.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/score_provider.h"
#include "services/api/score_api.h"
#include "services/network/connection_helper.h"

namespace {

// Rows from the service are stored with their subjects, so a later open is local.
void storeServiceRows(const Track& track, const QList<Score>& rows) {
    if (rows.isEmpty())
        return;
    Score::storeFetched(track, rows);
    for (const Score& row : rows)
        Subject::insert(row.subject());
}

} // namespace

ScoreHolder* scoreHolderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<ScoreWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<ScorePUTMEProvider>();
    return rootHolder<ScoreProvider>();
}

QString ScoreHolder::logName(const char* operation) const {
    return QStringLiteral("%1 - %2").arg(QLatin1String(metaObject()->className()),
                                         QLatin1String(operation));
}

QCoro::Task<std::optional<QList<Score>>> ScoreHolder::getRecentByUserIdTask(qint64 userId) {
    const Track& track = m_track;
    const QString failure = logName("getRecentByUserId");
    QList<Score> rows;
    try {
        rows = Score::getLatest(track);
        if (rows.isEmpty()) {
            const QString token = co_await User::getAuthToken();
            if (token.isEmpty())
                co_return std::nullopt;
            rows = co_await ScoreApi::getRecentByUserId(track, userId, token);
            storeServiceRows(track, rows);
        }
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failure);
    }
    co_return Score::processScore(rows, track);
}

QCoro::Task<std::optional<QList<Score>>> ScoreHolder::getAllByUserIdTask() {
    const Track& track = m_track;
    const QString failure = logName("getAllByUserId");
    QList<Score> all;
    try {
        const QList<Score> latest = Score::getLatest(track);
        all = Score::getAll(track);
        if (all.size() > latest.size())
            co_return Score::processScore(all, track);
        const bool online = track.questionShape == Track::Shape::Grouped ||
                            co_await ConnectionHelper::hasConnection();
        if (!online)
            co_return Score::processScore(all, track);
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            co_return std::nullopt;
        storeServiceRows(track, co_await ScoreApi::getAllByUserId(track, token));
        // Everything stored, the sessions sat offline as well as the service's.
        all = Score::getAll(track);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failure);
    }
    co_return Score::processScore(all, track);
}

QCoro::QmlTask ScoreHolder::getRecentByUserId(qint64 userId) {
    return forQml(getRecentByUserIdTask(userId));
}

QCoro::QmlTask ScoreHolder::getAllByUserId() {
    return forQml(getAllByUserIdTask());
}
