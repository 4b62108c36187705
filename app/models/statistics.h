#pragma once

#include "models/answer.h"
#include "models/score.h"
#include "models/track.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <optional>

// The six figures of a track's statistics. The score and answer records are plain carriers:
// by topic `topic`, `score` and the subject's name; by subject the subject and `score`; per day
// `created_at` (yyyy-MM-dd) and `score`; time by subject the subject and `time`.
struct Statistics {
    int averageScore = 0;
    QList<Score> averageScoreByTopic;
    QList<Score> averageScoreBySubject;
    QList<Score> last30DaysScore;
    QList<Answer> averageTimeBySubject;
    double averageTime = 0;

    // Something is still 0 or empty, so the service may know more.
    bool incomplete() const;

    // The service's answer: a missing or mistyped number is 0, a missing list empty, and a
    // record that cannot be read is left out.
    static Statistics fromJson(const QJsonObject& json);
};

// The local aggregates over the track's scores and answers tables.
namespace StatsQueries {

// The average of every stored subject score; nullopt when there is none, 0 (logged) on failure.
std::optional<double> getUserAverageScore(const Track& track);
// Per subject known to `subjects` (inner join): its name and the average score, rounded.
QList<Score> getAverageScoreBySubject(const Track& track);
// Per subject and topic of the answered questions (inner joins with options and questions, so
// skipped questions do not count): right answers ÷ answers × 100, rounded half away from zero.
QList<Score> getAverageScoreByTopic(const Track& track);
// Per local day from `today` − 29 to `today`: the day's average score, rounded. Stored times are
// UTC; they are turned into the candidate's local time before they are cut into days.
QList<Score> getUserLast30DaysScores(const Track& track, const QDate& today);
// Average seconds over answers whose time is above 0; 0 when none or on failure.
double getUserAverageTime(const Track& track);
// Per subject: the average seconds of the answers timed above 0, rounded.
QList<Answer> getUserAverageTimePerSubject(const Track& track);

// Every figure, in the order the holder fills them. Throws when a query fails or when there is
// no stored score to average.
Statistics compute(const Track& track, const QDate& today);

} // namespace StatsQueries
