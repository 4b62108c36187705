#pragma once

#include <QJsonObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A faculty of an institution; faculties of one faculty group sit the same post-UTME papers.
// Faculties are always fetched from the service and never stored.
class FacultyPUTME {
    Q_GADGET
    QML_VALUE_TYPE(faculty)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(qint64 faculty_group_id READ facultyGroupId CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    QString name() const { return m_name; }
    qint64 facultyGroupId() const { return m_facultyGroupId; }
    QString createdAt() const { return m_createdAt; }

    // institution_id and updated_at are checked for their types and then dropped. Throws
    // DecodeError.
    static FacultyPUTME fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const FacultyPUTME& other) const = default;

private:
    qint64 m_id = 0;
    QString m_name;
    qint64 m_facultyGroupId = 0;
    QString m_createdAt;
};
