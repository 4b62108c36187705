/*
 * Loads an institution's faculties from the service and keeps the list and the chosen faculty for
 * QML. A load replaces the list but leaves the choice alone; setFaculty picks by name from the
 * list its caller passes, not from the one kept here. clearFaculty drops both, for instance before
 * another institution's faculties are loaded.
 */
#include "providers/putme/faculty_putme_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/putme/putme_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

FacultyPUTMEProvider::FacultyPUTMEProvider(QObject* parent) : QObject(parent) {}

QCoro::QmlTask FacultyPUTMEProvider::getByInstitutionId(qint64 institutionId) {
    return forQml(getByInstitutionIdTask(institutionId));
}

QCoro::Task<QList<FacultyPUTME>>
FacultyPUTMEProvider::getByInstitutionIdTask(qint64 institutionId) {
    QPointer<FacultyPUTMEProvider> self(this);
    try {
        // Thrown so that being offline takes the same path as a failed request: logged, an empty
        // result, and the kept list left as it was.
        if (!co_await ConnectionHelper::hasConnection())
            throw ServiceError(QStringLiteral("No connection"));
        const QString token = co_await User::getAuthToken();
        const QList<FacultyPUTME> faculties =
            co_await FacultyPUTMEApi::getByInstitutionId(institutionId, requireToken(token));
        // Only the members need the holder alive; the caller gets the fetched list even when the
        // holder is gone.
        if (self) {
            m_faculties = faculties;
            emit facultiesChanged();
        }
        co_return faculties;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("FacultyProvider - getAll"));
        co_return {};
    }
}

void FacultyPUTMEProvider::setFaculty(const QList<FacultyPUTME>& list, const QString& name) {
    // The loop runs on after a match, so with two faculties of the same name the second is chosen.
    // Without a match the earlier choice stays, yet the signal is still sent.
    for (const FacultyPUTME& faculty : list) {
        if (faculty.name() == name)
            m_selectedFaculty = faculty;
    }
    emit selectedFacultyChanged();
}

void FacultyPUTMEProvider::setFaculty(const QVariantList& list, const QString& name) {
    setFaculty(fromQml<FacultyPUTME>(list), name);
}

void FacultyPUTMEProvider::clearFaculty() {
    // Both members are emptied before either signal, so no listener sees a choice without its
    // list.
    m_selectedFaculty.reset();
    m_faculties.clear();
    emit selectedFacultyChanged();
    emit facultiesChanged();
}

QVariant FacultyPUTMEProvider::facultyList() const {
    return toQml(m_faculties);
}

QVariant FacultyPUTMEProvider::selectedFacultyValue() const {
    return m_selectedFaculty ? QVariant::fromValue(*m_selectedFaculty) : QVariant();
}
