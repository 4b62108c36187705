/*
 * Produces a user's averages for a track, either decoded from the service's JSON or computed from
 * the local tables. Both ways fill the same Statistics, using Score and Answer records as carriers
 * for a subject with its average score or time. The query helpers in the unnamed namespace let
 * exceptions through. The single-figure functions of StatsQueries catch and log them, whereas
 * compute calls the helpers directly, so one failed query does not pass as an empty result.
 */
#include "models/statistics.h"

#include "helpers/database/database_helper.h"
#include "helpers/json/service_json.h"
#include "helpers/logging.h"

#include <QJsonArray>
#include <cmath>
#include <stdexcept>

namespace {

QString logName(const char* record, const char* operation) {
    return QStringLiteral("%1 - %2").arg(QLatin1String(record), QLatin1String(operation));
}

// sum ÷ count, rounded half away from zero, for sums that are never negative.
int roundedAverage(qint64 sum, qint64 count) {
    // Integer arithmetic adds half the divisor before dividing: 7 over 2 is (14 + 2) / 4 = 4, and
    // 10 over 3 is (20 + 3) / 6 = 3. A count of zero gives 0 instead of a division by zero.
    return count <= 0 ? 0 : int((2 * sum + count) / (2 * count));
}

Score scoreCarrier(const Subject& subject, int score) {
    Score record;
    record.setSubject(subject);
    record.setScore(score);
    return record;
}

// An answer record carrying a subject and seconds (the record has no setter for the time).
Answer timeCarrier(const Subject& subject, int seconds) {
    Answer record = Answer::localFromJson(Row{{QStringLiteral("time"), seconds}});
    record.setSubject(subject);
    return record;
}

// Expects the columns subject_id and name. Where a LEFT JOIN finds no subject, the name is null
// and becomes an empty string.
Subject subjectOf(const Row& row) {
    return Subject(row.value(QStringLiteral("subject_id")).toLongLong(),
                   row.value(QStringLiteral("name")).toString());
}

// Record appears only in the return type and cannot be deduced, so callers have to name it. A
// failure gives an empty list, which looks the same as having no data; only the log tells them
// apart.
template <class Record, class Read>
QList<Record> guarded(const char* record, const char* operation, Read read) {
    try {
        return read();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName(record, operation));
        return {};
    }
}

// The inner join leaves out scores whose subject is not stored, so every entry has a subject row
// behind it.
QList<Score> averageScoreBySubject(const Track& track) {
    QList<Score> list;
    for (const Row& row :
         DBHelper::rawQuery(QStringLiteral("SELECT sc.subject_id, s.name, SUM(sc.score) AS total,\n"
                                           "COUNT(*) AS n FROM %1 sc\n"
                                           "INNER JOIN subjects s ON sc.subject_id = s.sid\n"
                                           "GROUP BY sc.subject_id")
                                .arg(track.scoresTable)))
        list << scoreCarrier(subjectOf(row), roundedAverage(row.value("total").toLongLong(),
                                                            row.value("n").toLongLong()));
    return list;
}

// The score here is the percentage of right answers: 2 right out of 3 is 200 over 3, rounded to
// 67. Answers whose option_id matches no stored option drop out through the inner join and do not
// lower the result. Grouping by subject as well as topic keeps equal topic names of two subjects
// apart.
QList<Score> averageScoreByTopic(const Track& track) {
    QList<Score> list;
    for (const Row& row : DBHelper::rawQuery(
             QStringLiteral("SELECT q.topic, q.subject_id, s.name,\n"
                            "SUM(CASE WHEN o.is_correct THEN 1 ELSE 0 END) AS right_answers,\n"
                            "COUNT(*) AS n FROM %1 ua\n"
                            "INNER JOIN %2 o ON ua.option_id = o.sid\n"
                            "INNER JOIN %3 q ON ua.question_id = q.sid\n"
                            "LEFT JOIN subjects s ON q.subject_id = s.sid\n"
                            "GROUP BY q.subject_id, q.topic")
                 .arg(track.answersTable, track.optionsTable, track.questionsTable))) {
        Score record = scoreCarrier(subjectOf(row),
                                    roundedAverage(100 * row.value("right_answers").toLongLong(),
                                                   row.value("n").toLongLong()));
        record.setTopic(row.value(QStringLiteral("topic")).toString());
        list << record;
    }
    return list;
}

QList<Score> lastDays(const Track& track, const QDate& today) {
    QList<Score> list;
    // BETWEEN includes both ends, so 29 days back plus today makes 30 days. ISO dates have the
    // same form as the text from SQLite's date(), so comparing them as text follows the calendar.
    const QString from = today.addDays(-29).toString(Qt::ISODate);
    const QString to = today.toString(Qt::ISODate);
    for (const Row& row : DBHelper::rawQuery(
             QStringLiteral("SELECT date(created_at, 'localtime') AS day, SUM(score) AS total,\n"
                            "COUNT(*) AS n FROM %1\n"
                            "WHERE date(created_at, 'localtime') BETWEEN ? AND ?\n"
                            "GROUP BY day ORDER BY day")
                 .arg(track.scoresTable),
             {from, to})) {
        // Days are counted in local time, so `today` has to be a local date as well. A day without
        // scores yields no entry, and the list can be shorter than 30.
        Score record = scoreCarrier(Subject(), roundedAverage(row.value("total").toLongLong(),
                                                              row.value("n").toLongLong()));
        record.setTimeStamps(row.value(QStringLiteral("day")).toString(), QString());
        list << record;
    }
    return list;
}

// Answers without a recorded time are left out of both the sum and the count, so they do not pull
// a subject's average down.
QList<Answer> timePerSubject(const Track& track) {
    QList<Answer> list;
    for (const Row& row : DBHelper::rawQuery(
             QStringLiteral("SELECT ua.subject_id, s.name, SUM(ua.time) AS total, COUNT(*) AS n\n"
                            "FROM %1 ua LEFT JOIN subjects s ON ua.subject_id = s.sid\n"
                            "WHERE ua.time > 0 GROUP BY ua.subject_id")
                 .arg(track.answersTable))) {
        list << timeCarrier(subjectOf(row), roundedAverage(row.value("total").toLongLong(),
                                                           row.value("n").toLongLong()));
    }
    return list;
}

double averageTime(const Track& track) {
    const Rows rows =
        DBHelper::rawQuery(QStringLiteral("SELECT AVG(time) AS average FROM %1 WHERE time != 0")
                               .arg(track.answersTable));
    // With no timed answer AVG is null, which converts to 0.0.
    return rows.isEmpty() ? 0.0 : rows.first().value(QStringLiteral("average")).toDouble();
}

// An aggregate without GROUP BY returns one row even for an empty table, so having no scores shows
// up as a null average and not as a missing row. The optional keeps that case apart from a real
// average of 0. The mean runs over score rows, of which a session has one per subject when the
// device scored it.
std::optional<double> averageScore(const Track& track) {
    const Rows rows = DBHelper::rawQuery(
        QStringLiteral("SELECT score_id, AVG(score) AS score FROM %1;").arg(track.scoresTable));
    const QVariant average = rows.isEmpty() ? QVariant() : rows.first().value("score");
    if (average.isNull())
        return std::nullopt;
    return average.toDouble();
}

// Service JSON, read leniently.
double numberOrZero(const QJsonObject& json, const char* key) {
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : 0.0;
}

// One bad element costs only itself: elements that are not objects are skipped silently, those
// whose reader throws are logged, and the rest keep their order. A missing key or a value that is
// not an array gives an empty list.
template <class Record, class Read>
QList<Record> readable(const QJsonObject& json, const char* key, Read read) {
    QList<Record> list;
    for (const QJsonValue& element : json.value(QLatin1String(key)).toArray()) {
        if (!element.isObject())
            continue;
        try {
            list << read(element.toObject());
        } catch (const std::exception& error) {
            Log::debug(QStringLiteral("Statistics record left out: ") +
                           QString::fromUtf8(error.what()),
                       QStringLiteral("StatsApi - getStats"));
        }
    }
    return list;
}

// A missing subject is accepted as an empty one, but an exception from decoding a present one
// makes readable drop the record.
Subject subjectFromJson(const QJsonObject& json) {
    const QJsonValue subject = json.value(QStringLiteral("subject"));
    return subject.isObject() ? Subject::fromJson(subject.toObject()) : Subject();
}

// The exception is what makes readable leave the record out, so a missing value never turns into a
// score of 0. Fractions are rounded: 66.5 becomes 67.
int requiredWhole(const QJsonObject& json, const char* key) {
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isDouble())
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return int(std::lround(value.toDouble()));
}

// Accepts a time either as plain text or as an object holding it under "Time"; other kinds of
// value give an empty string.
QString timeText(const QJsonValue& value) {
    if (value.isObject())
        return value.toObject().value(QStringLiteral("Time")).toString();
    return value.toString();
}

} // namespace

// Zero stands for missing here, so a true average of 0 also counts as incomplete, as does an
// average score of 0.6, which is floored to 0.
bool Statistics::incomplete() const {
    return averageScore == 0 || averageTime == 0 || averageScoreByTopic.isEmpty() ||
           averageScoreBySubject.isEmpty() || last30DaysScore.isEmpty() ||
           averageTimeBySubject.isEmpty();
}

Statistics Statistics::fromJson(const QJsonObject& json) {
    Statistics stats;
    // Rounded down as in compute, so 66.9 becomes 66 whichever source the figures come from.
    stats.averageScore = int(std::floor(numberOrZero(json, "average_score")));
    stats.averageTime = numberOrZero(json, "average_time");
    stats.averageScoreByTopic =
        readable<Score>(json, "average_score_by_topic", [](const QJsonObject& o) {
            Score record = scoreCarrier(subjectFromJson(o), requiredWhole(o, "score"));
            record.setTopic(o.value(QStringLiteral("topic")).toString());
            return record;
        });
    stats.averageScoreBySubject =
        readable<Score>(json, "average_score_by_subject", [](const QJsonObject& o) {
            return scoreCarrier(subjectFromJson(o), requiredWhole(o, "score"));
        });
    stats.last30DaysScore = readable<Score>(json, "last_30days_score", [](const QJsonObject& o) {
        // The first ten characters are the date part of an ISO time stamp. Keeping only those
        // gives the records the same day text that lastDays produces.
        const QString day = timeText(o.value(QStringLiteral("created_at"))).left(10);
        if (!QDate::fromString(day, Qt::ISODate).isValid())
            throw std::runtime_error("\"created_at\" is not a date");
        Score record = scoreCarrier(Subject(), requiredWhole(o, "score"));
        record.setTimeStamps(day, QString());
        return record;
    });
    stats.averageTimeBySubject =
        readable<Answer>(json, "average_time_by_subject", [](const QJsonObject& o) {
            return timeCarrier(subjectFromJson(o), requiredWhole(o, "time"));
        });
    return stats;
}

namespace StatsQueries {

std::optional<double> getUserAverageScore(const Track& track) {
    try {
        return averageScore(track);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName("Score", "getUserAverageScore"));
        // A failed read answers 0.0, while nullopt is kept for a track without scores.
        return 0.0;
    }
}

QList<Score> getAverageScoreBySubject(const Track& track) {
    return guarded<Score>("Score", "getAverageScoreBySubject",
                          [&] { return averageScoreBySubject(track); });
}

QList<Score> getAverageScoreByTopic(const Track& track) {
    return guarded<Score>("Answer", "getAverageScoreByTopic",
                          [&] { return averageScoreByTopic(track); });
}

QList<Score> getUserLast30DaysScores(const Track& track, const QDate& today) {
    return guarded<Score>("Score", "getUserLast30DaysScores",
                          [&] { return lastDays(track, today); });
}

double getUserAverageTime(const Track& track) {
    try {
        return averageTime(track);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), logName("Answer", "getUserAverageTime"));
        return 0.0;
    }
}

QList<Answer> getUserAverageTimePerSubject(const Track& track) {
    return guarded<Answer>("Answer", "getUserAverageTimePerSubject",
                           [&] { return timePerSubject(track); });
}

Statistics compute(const Track& track, const QDate& today) {
    Statistics stats;
    // The queries run as one group, so the figures are meant to be read together and not one at a
    // time.
    DBHelper::readTogether([&] {
        // Done first, so a track without scores ends here before the other queries run.
        const std::optional<double> average = averageScore(track);
        if (!average)
            throw std::runtime_error("no stored score to average");
        stats.averageScore = int(std::floor(*average));
        stats.averageScoreByTopic = averageScoreByTopic(track);
        stats.averageScoreBySubject = averageScoreBySubject(track);
        stats.last30DaysScore = lastDays(track, today);
        stats.averageTime = averageTime(track);
        stats.averageTimeBySubject = timePerSubject(track);
    });
    return stats;
}

} // namespace StatsQueries
