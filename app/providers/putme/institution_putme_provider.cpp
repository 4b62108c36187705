/*
 * Keeps the post-UTME institutions and the chosen one for QML. getAllTask picks the source: the
 * local store when offline, the list in memory when online, and the service when online with that
 * list empty, after which the result is stored for later offline use. Choosing an institution is
 * separate and works on the list the caller passes.
 */
#include "providers/putme/institution_putme_provider.h"

#include "helpers/logging.h"
#include "models/user.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/putme/putme_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

InstitutionPUTMEProvider::InstitutionPUTMEProvider(QObject* parent) : QObject(parent) {}

QCoro::QmlTask InstitutionPUTMEProvider::getAll() {
    return forQml(getAllTask());
}

QCoro::Task<QList<InstitutionPUTME>> InstitutionPUTMEProvider::getAllTask() {
    QPointer<InstitutionPUTMEProvider> self(this);
    try {
        const bool online = co_await ConnectionHelper::hasConnection();
        // The holder may have gone during the connection check, and what follows reads and writes
        // its members.
        if (!self)
            co_return {};
        if (!online) {
            // Offline the stored list replaces the one in memory even when that one is not empty.
            m_institutions = InstitutionPUTME::getAll();
            emit institutionsChanged();
        }
        // Offline with nothing stored there is nobody to ask.
        if (m_institutions.isEmpty() && online) {
            const QString token = co_await User::getAuthToken();
            const QList<InstitutionPUTME> fetched =
                co_await InstitutionPUTMEApi::getAll(requireToken(token));
            // The holder can also go during the request; the caller still gets the fetched list,
            // but nothing is kept or stored.
            if (!self)
                co_return fetched;
            m_institutions = fetched;
            emit institutionsChanged();
            // Done after the members are set, so if storing throws, the catch below still returns
            // the fetched list.
            InstitutionPUTME::insertAll(fetched);
        }
        // A copy: QCoro 0.8 moves from an lvalue given to co_return, which would empty the member.
        co_return QList<InstitutionPUTME>(m_institutions);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("InstitutionProvider - getAll"));
        // The conditional makes a new list out of the member, so the member is not moved from here
        // either.
        co_return self ? m_institutions : QList<InstitutionPUTME>();
    }
}

void InstitutionPUTMEProvider::setInstitution(const QList<InstitutionPUTME>& list,
                                              const QString& name) {
    // No early exit: of two institutions with the same name the later one wins, and without a
    // match the earlier choice stays though the signal is sent.
    for (const InstitutionPUTME& institution : list) {
        if (institution.name() == name)
            m_selectedInstitution = institution;
    }
    emit selectedInstitutionChanged();
}

void InstitutionPUTMEProvider::setInstitution(const QVariantList& list, const QString& name) {
    setInstitution(fromQml<InstitutionPUTME>(list), name);
}

void InstitutionPUTMEProvider::unSetSelectedInstitution() {
    m_selectedInstitution.reset();
    emit selectedInstitutionChanged();
}

void InstitutionPUTMEProvider::clearInstitutions() {
    // With the list empty, the next getAllTask that runs online asks the service again instead of
    // answering from memory.
    m_institutions.clear();
}

QVariant InstitutionPUTMEProvider::institutionList() const {
    return toQml(m_institutions);
}

QVariant InstitutionPUTMEProvider::selectedInstitutionValue() const {
    return m_selectedInstitution ? QVariant::fromValue(*m_selectedInstitution) : QVariant();
}
