// The score history's local queries, shared by the three tracks, and the merging of rows into
// session records.
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/answer.h"
#include "models/score.h"
#include "models/sid_writes.h"
#include "models/stored_fields.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

QString logName(const Track& track, const char* operation) {
    const QString record = track.name == QLatin1String("utme")
                               ? QStringLiteral("Score")
                               : QStringLiteral("Score") + track.name.toUpper();
    return QStringLiteral("%1 - %2").arg(record, QLatin1String(operation));
}

// The score row with its subject; a subject missing from `subjects` keeps the row's id.
const char* const kRowSql = "SELECT sc.*, s.name AS s_name FROM %1 sc\n"
                            "LEFT JOIN subjects s ON sc.subject_id = s.sid";

// One row of kRowSql read in place, as localFromJson reads its Row: a year of history is
// thousands of rows, and a map per row made the history's opening frame several times too slow.
Score scoreOf(const StatementRow& row) {
    using StoredFields::orEmpty;
    // The record has no setter for its type, which local rows rarely carry.
    const QString type = row.value("type").toString();
    Score score =
        type.isEmpty() ? Score() : Score::localFromJson(Row{{QStringLiteral("type"), type}});
    score.setId(row.value("sid").toLongLong());
    const QVariant userId = row.value("user_id");
    if (!userId.isNull())
        score.setUserId(userId.toLongLong());
    score.setScoreId(row.value("score_id").toString());
    score.setTopic(orEmpty(row.value("topic").toString()));
    const QVariant name = row.value("s_name");
    score.setSubject(
        Subject(row.value("subject_id").toLongLong(), name.isNull() ? QString() : name.toString()));
    score.setScore(int(std::lround(row.value("score").toDouble())));
    score.setYear(row.value("year").toInt());
    score.setInstitution(row.value("institution_id").toLongLong(),
                         orEmpty(row.value("institution_short_name").toString()));
    score.setTimeStamps(orEmpty(row.value("created_at").toString()),
                        orEmpty(row.value("updated_at").toString()));
    return score;
}

QList<Score> readRows(SqliteConnection& db, const QString& sql) {
    QList<Score> scores;
    db.forEachRow(sql, {}, [&](const StatementRow& row) { scores << scoreOf(row); });
    return scores;
}

QString allSql(const Track& track) {
    return QString::fromLatin1(kRowSql).arg(track.scoresTable);
}

QString latestSql(const Track& track) {
    // MAX(id): the session stored last comes first. The device writes "…T…Z" and the service
    // "… …" time stamps; datetime() reads both, so they sort together, and sessions of the same
    // second by their numbers, which grow with time.
    return allSql(track) + QStringLiteral("\nWHERE sc.score_id IN (SELECT score_id FROM %1\n"
                                          "GROUP BY score_id ORDER BY MAX(id) DESC LIMIT 3)\n"
                                          "ORDER BY datetime(sc.created_at) DESC, sc.sid DESC")
                               .arg(track.scoresTable);
}

QList<Score> guarded(const Track& track, const char* operation, const QString& sql) {
    try {
        return readRows(DBHelper::database(), sql);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName(track, operation));
        return {};
    }
}

} // namespace

QList<Score> Score::getAll(const Track& track) {
    return guarded(track, "getAll", allSql(track));
}

QList<Score> Score::getLatest(const Track& track) {
    return guarded(track, "getLatest", latestSql(track));
}

QList<Score> Score::readAll(const Track& track, SqliteConnection& db) {
    return readRows(db, allSql(track));
}

QList<Score> Score::readLatest(const Track& track, SqliteConnection& db) {
    return readRows(db, latestSql(track));
}

void Score::storeFetched(const Track& track, const QList<Score>& rows) {
    SidWrites::inTransaction([&] {
        // Each number with the row it stands for: a session's subject.
        QHash<qint64, QString> keyOfSid;
        QSet<QString> storedKeys;
        const auto keyOf = [](const QString& scoreId, const QVariant& subjectId) {
            return scoreId + QLatin1Char('/') + subjectId.toString();
        };
        for (const Row& row :
             DBHelper::rawQuery(QStringLiteral("SELECT sid, score_id, subject_id FROM %1")
                                    .arg(track.scoresTable))) {
            const QString key = keyOf(row.value(QStringLiteral("score_id")).toString(),
                                      row.value(QStringLiteral("subject_id")));
            storedKeys.insert(key);
            keyOfSid.insert(row.value(QStringLiteral("sid")).toLongLong(), key);
        }
        qint64 last = getLastSid(track);
        QList<Score> fresh;
        for (Score score : rows) {
            const QString key = keyOf(score.scoreId(), score.subject().id());
            if (storedKeys.contains(key))
                continue;
            storedKeys.insert(key);
            if (keyOfSid.contains(score.id()))
                score.setId(last + 1);
            last = std::max(last, score.id());
            keyOfSid.insert(score.id(), key);
            fresh << score;
        }
        storeAll(track, fresh);
    });
}

QList<Score> Score::processScore(const QList<Score>& rows, const Track& track) {
    QList<Score> sessions;
    QHash<QString, qsizetype> place;
    for (const Score& row : rows) {
        // The subject's score and years are set through its row form (it has no setters).
        Row fields = row.subject().localToJson();
        fields.insert(QStringLiteral("score"), row.score());
        Subject subject = Subject::localFromJson(fields);
        QList<int> years = row.subject().years();
        if (track.questionShape != Track::Shape::Grouped)
            years << row.year();
        subject.setYears(years);
        const auto found = place.constFind(row.scoreId());
        if (found == place.cend()) {
            place.insert(row.scoreId(), sessions.size());
            Score session = row;
            session.setSubjects({subject});
            sessions << session;
            continue;
        }
        Score& session = sessions[*found];
        session.setScore(session.score() + row.score());
        QList<Subject> subjects = session.subjects();
        subjects << subject;
        session.setSubjects(subjects);
    }
    return sessions;
}
