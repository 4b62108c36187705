#pragma once

#include "main/my_app.h"
#include "models/putme/faculty_putme.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// State holder of the faculties of the chosen institution and the faculty chosen among them.
class FacultyPUTMEProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(FacultyPUTMEProvider)
    Q_PROPERTY(QVariant faculties READ facultyList NOTIFY facultiesChanged)
    // A faculty, or null while none is chosen.
    Q_PROPERTY(QVariant selectedFaculty READ selectedFacultyValue NOTIFY selectedFacultyChanged)

public:
    explicit FacultyPUTMEProvider(QObject* parent);

    const QList<FacultyPUTME>& faculties() const { return m_faculties; }
    const std::optional<FacultyPUTME>& selectedFaculty() const { return m_selectedFaculty; }

    // Always from the service (faculties are never stored); empty without a connection or
    // after a failure.
    QCoro::Task<QList<FacultyPUTME>> getByInstitutionIdTask(qint64 institutionId);
    Q_INVOKABLE QCoro::QmlTask getByInstitutionId(qint64 institutionId);
    // The last faculty of `list` with that name.
    void setFaculty(const QList<FacultyPUTME>& list, const QString& name);
    Q_INVOKABLE void setFaculty(const QVariantList& list, const QString& name);
    // Forgets the choice and the list.
    Q_INVOKABLE void clearFaculty();

signals:
    void facultiesChanged();
    void selectedFacultyChanged();

private:
    QVariant facultyList() const;
    QVariant selectedFacultyValue() const;

    QList<FacultyPUTME> m_faculties;
    std::optional<FacultyPUTME> m_selectedFaculty;
};
