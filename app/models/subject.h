#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A subject, shared by all tracks. `years` tells for which years questions exist (from the
// service or the local bank); `score` rides along in some service answers. Only sid and name
// are stored.
class Subject {
    Q_GADGET
    QML_VALUE_TYPE(subject)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QList<int> years READ years CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    Subject() = default;
    Subject(qint64 id, const QString& name) : m_id(id), m_name(name) {}

    qint64 id() const { return m_id; }
    QString name() const { return m_name; }
    QList<int> years() const { return m_years; }
    void setYears(const QList<int>& years) { m_years = years; }
    int score() const { return m_score; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    // Throws DecodeError on a value of the wrong type.
    static Subject fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    static Subject localFromJson(const Row& row);
    // sid, name, score and the time stamps; the store keeps only sid and name.
    Row localToJson() const;

    // Local store; failures are logged and give the neutral value.
    static QList<Subject> getAll();                    // empty list
    static qint64 insert(const Subject& subject);      // -1; an existing sid is left as it is
    static bool insertAll(const QList<Subject>& list); // false; stored sids are skipped

    bool operator==(const Subject& other) const = default;

private:
    friend class QuestionListReader;

    qint64 m_id = 0;
    QString m_name;
    QList<int> m_years;
    int m_score = 0;
    QString m_createdAt;
    QString m_updatedAt;
};
