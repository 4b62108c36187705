#pragma once

#include "helpers/database/sqlite_connection.h"
#include "models/subject.h"
#include "models/track.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The score of one subject of a submitted session, the same record for every track
// (`ScoreWAEC` and `ScorePUTME` are this record): UTME and WAEC scores carry the paper's year,
// post-UTME ones the institution instead. `type` and `topic` come from the service and are never
// stored.
class Score {
    Q_GADGET
    QML_VALUE_TYPE(score)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QVariant user_id READ userIdValue CONSTANT)
    Q_PROPERTY(QString score_id READ scoreId CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString topic READ topic CONSTANT)
    Q_PROPERTY(Subject subject READ subject CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(int year READ year CONSTANT)
    Q_PROPERTY(qint64 institution_id READ institutionId CONSTANT)
    Q_PROPERTY(QString institution_short_name READ institutionShortName CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)
    // A session record (Score::processScore) lists each row's subject with its score and year.
    Q_PROPERTY(QList<Subject> subjects READ subjects CONSTANT)

public:
    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    std::optional<qint64> userId() const { return m_userId; }
    void setUserId(std::optional<qint64> id) { m_userId = id; }
    QString scoreId() const { return m_scoreId; }
    void setScoreId(const QString& scoreId) { m_scoreId = scoreId; }
    QString type() const { return m_type; }
    QString topic() const { return m_topic; }
    Subject subject() const { return m_subject; }
    void setSubject(const Subject& subject) { m_subject = subject; }
    int score() const { return m_score; }
    void setScore(int score) { m_score = score; }
    int year() const { return m_year; }
    void setYear(int year) { m_year = year; }
    qint64 institutionId() const { return m_institutionId; }
    QString institutionShortName() const { return m_institutionShortName; }
    void setInstitution(qint64 id, const QString& shortName);
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }
    void setTimeStamps(const QString& createdAt, const QString& updatedAt);
    const QList<Subject>& subjects() const { return m_subjects; }
    void setSubjects(const QList<Subject>& subjects) { m_subjects = subjects; }
    void setTopic(const QString& topic) { m_topic = topic; }

    // The rows merged into one session record per score_id, sessions in the order of their
    // first row: the first row's id, type, time stamps and institution, the sum of the scores,
    // and each row's subject with its score (and, but for post-UTME, its year appended).
    static QList<Score> processScore(const QList<Score>& rows, const Track& track);

    // Service form: `id`, `score_id`, `subject` and `score` must be there; the owner comes as a
    // nested `user`, the institution as a nested `institution`, the time stamps as objects whose
    // `Time` member holds the text (a plain text is taken as it is). Throws DecodeError.
    static Score fromJson(const QJsonObject& json);
    // A stored row, optionally with nested `user` and `subject` maps; `topic` "" when absent and
    // `score` rounded to the nearest whole number (averages come back as reals).
    static Score localFromJson(const Row& row);
    // Every field including `type` and `topic`, shaped for the track's scores table (year, or the
    // institution for post-UTME).
    Row localToJson(const Track& track) const;

    // Local store of the track's scores table; `type` and `topic` are left out of every write.
    static qint64 getLastSid(const Track& track); // 0 when empty; throws DatabaseError
    // Update or create by sid; the row id or number changed, -1 (logged) on failure.
    static qint64 insert(const Track& track, const Score& score);
    // One transaction, all or nothing; false (logged) on failure.
    static bool insertAll(const Track& track, const QList<Score>& scores);
    // The same, throwing, for callers that write more in the same transaction.
    static void storeAll(const Track& track, const QList<Score>& scores);

    // Every stored row with its subject (left join: a subject missing from `subjects` keeps
    // its id and an empty name), in stored order; empty (logged "Score - getAll") on failure.
    static QList<Score> getAll(const Track& track);
    // The rows of the three most recent sessions, newest first; empty (logged) on failure.
    static QList<Score> getLatest(const Track& track);
    // The same two reads on a connection of the caller's (a worker's); they throw DatabaseError
    // and log nothing.
    static QList<Score> readAll(const Track& track, SqliteConnection& db);
    static QList<Score> readLatest(const Track& track, SqliteConnection& db);
    // Rows fetched from the service, stored in one transaction: a subject of a session already
    // stored is left alone (so a second fetch stores nothing twice), and a service number taken
    // by another session's row is replaced by a fresh one, so no stored row is overwritten.
    // Throws DatabaseError.
    static void storeFetched(const Track& track, const QList<Score>& rows);

    bool operator==(const Score& other) const = default;

private:
    QVariant userIdValue() const { return m_userId ? QVariant(*m_userId) : QVariant(); }

    qint64 m_id = 0;
    std::optional<qint64> m_userId;
    QString m_scoreId;
    QString m_type;
    QString m_topic;
    Subject m_subject;
    int m_score = 0;
    int m_year = 0;
    qint64 m_institutionId = 0;
    QString m_institutionShortName;
    QString m_createdAt;
    QString m_updatedAt;
    QList<Subject> m_subjects;
};
