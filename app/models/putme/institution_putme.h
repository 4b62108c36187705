#pragma once

#include "helpers/database/sqlite_connection.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An institution that sets post-UTME screening tests. The service sends `type` as decimal
// text; it is kept as a number.
class InstitutionPUTME {
    Q_GADGET
    QML_VALUE_TYPE(institution)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString short_name READ shortName CONSTANT)
    Q_PROPERTY(int type READ type CONSTANT)
    Q_PROPERTY(QString created_at READ createdAt CONSTANT)
    Q_PROPERTY(QString updated_at READ updatedAt CONSTANT)

public:
    qint64 id() const { return m_id; }
    QString name() const { return m_name; }
    QString shortName() const { return m_shortName; }
    int type() const { return m_type; }
    QString createdAt() const { return m_createdAt; }
    QString updatedAt() const { return m_updatedAt; }

    // Throws DecodeError on a value of the wrong type.
    static InstitutionPUTME fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    static InstitutionPUTME localFromJson(const Row& row);
    Row localToJson() const;

    // Local store; failures are logged and give an empty list or false.
    static QList<InstitutionPUTME> getAll();
    // Adds new sids and refreshes the stored ones.
    static bool insertAll(const QList<InstitutionPUTME>& list);

    bool operator==(const InstitutionPUTME& other) const = default;

private:
    qint64 m_id = 0;
    QString m_name;
    QString m_shortName;
    int m_type = 0;
    QString m_createdAt;
    QString m_updatedAt;
};
