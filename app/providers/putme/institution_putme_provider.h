#pragma once

#include "main/my_app.h"
#include "models/putme/institution_putme.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// State holder of the post-UTME institutions and the one chosen on the set-up screen.
class InstitutionPUTMEProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(InstitutionPUTMEProvider)
    Q_PROPERTY(QVariant institutions READ institutionList NOTIFY institutionsChanged)
    // An institution, or null while none is chosen.
    Q_PROPERTY(QVariant selectedInstitution READ selectedInstitutionValue NOTIFY
                   selectedInstitutionChanged)

public:
    explicit InstitutionPUTMEProvider(QObject* parent);

    const QList<InstitutionPUTME>& institutions() const { return m_institutions; }
    const std::optional<InstitutionPUTME>& selectedInstitution() const {
        return m_selectedInstitution;
    }

    // Offline the stored institutions; online the list loaded earlier in this run, else the
    // service's, which is then stored. After a failure, the list as it stands.
    QCoro::Task<QList<InstitutionPUTME>> getAllTask();
    Q_INVOKABLE QCoro::QmlTask getAll();
    // The last institution of `list` with that name; unchanged when none has it.
    void setInstitution(const QList<InstitutionPUTME>& list, const QString& name);
    Q_INVOKABLE void setInstitution(const QVariantList& list, const QString& name);
    Q_INVOKABLE void unSetSelectedInstitution();
    // Empties the list without telling listeners; the set-up screen reloads it.
    Q_INVOKABLE void clearInstitutions();

signals:
    void institutionsChanged();
    void selectedInstitutionChanged();

private:
    QVariant institutionList() const;
    QVariant selectedInstitutionValue() const;

    QList<InstitutionPUTME> m_institutions;
    std::optional<InstitutionPUTME> m_selectedInstitution;
};
