/*
 * Supplies the score history of a track as sessions, preferring stored rows and filling the store
 * from the service when they do not suffice. Both tasks end in Score::processScore, which turns
 * rows into sessions; the full history does so inside a background read, the recent one on the
 * calling thread. The tasks copy what they need before their first suspension and do not touch the
 * holder afterwards.
 */
#include "providers/score_holder.h"

#include "helpers/database/background_reads.h"
#include "helpers/database/database_helper.h"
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

// The stored history, read and merged into sessions off the UI thread: a year of it is
// thousands of rows, several frames' work.
struct StoredHistory {
    qsizetype rows = 0;
    qsizetype latestRows = 0;
    QList<Score> sessions;
};

// Fetches the two counts and the merged sessions in one background job. Comparing the counts tells
// getAllByUserIdTask whether more than the latest rows are stored.
QCoro::Task<StoredHistory> readHistory(const Track& track) {
    // The reading connection opens an existing file only.
    DBHelper::database();
    co_return co_await BackgroundReads::run<StoredHistory>([&track](SqliteConnection& db) {
        const QList<Score> rows = Score::readAll(track, db);
        return StoredHistory{rows.size(), Score::readLatest(track, db).size(),
                             Score::processScore(rows, track)};
    });
}

} // namespace

// Tracks are told apart by address, so the argument has to be the object the Track accessor
// returns; whatever matches neither test gets ScoreProvider.
ScoreHolder* scoreHolderOf(const Track& track) {
    if (&track == &Track::waec())
        return rootHolder<ScoreWAECProvider>();
    if (&track == &Track::putme())
        return rootHolder<ScorePUTMEProvider>();
    return rootHolder<ScoreProvider>();
}

// className() follows the actual subclass, giving for example "ScoreWAECProvider -
// getAllByUserId".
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
            // The rows are already assigned, so if storing them throws they are still returned
            // below.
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
    StoredHistory stored;
    try {
        stored = co_await readHistory(track);
        // With 30 rows stored and 12 of them in the latest sessions, the store answers; with 12 of
        // 12 there may be older sessions at the service, so it is asked.
        if (stored.rows > stored.latestRows)
            co_return stored.sessions;
        // For a Grouped track the connection check is short-circuited; a request that then fails
        // is caught, and the first reading is returned.
        const bool online = track.questionShape == Track::Shape::Grouped ||
                            co_await ConnectionHelper::hasConnection();
        if (!online)
            co_return stored.sessions;
        const QString token = co_await User::getAuthToken();
        if (token.isEmpty())
            co_return std::nullopt;
        storeServiceRows(track, co_await ScoreApi::getAllByUserId(track, token));
        // Everything stored, the sessions sat offline as well as the service's.
        stored = co_await readHistory(track);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), failure);
    }
    co_return stored.sessions;
}

QCoro::QmlTask ScoreHolder::getRecentByUserId(qint64 userId) {
    return forQml(getRecentByUserIdTask(userId));
}

QCoro::QmlTask ScoreHolder::getAllByUserId() {
    return forQml(getAllByUserIdTask());
}
