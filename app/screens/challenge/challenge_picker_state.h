#pragma once

#include "models/subject.h"
#include "screens/list_model.h"
#include "screens/session_setup/name_list_model.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

class ChallengeTrack;
class ChallengePickerState;

// The slots of a challenge subject picker: each slot's number (from 1) and label, and the
// picker that owns them (delegates reach it through this role).
class ChallengeSlotModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The slots belong to a challenge subject picker")

public:
    enum Role {
        SlotRole = Qt::UserRole + 1,
        LabelRole,
        PickerRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_labels.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void setLabels(QStringList labels) { replaceRows(m_labels, std::move(labels)); }

private:
    QStringList m_labels;
};

// One visit of a challenge subject picker ("/utme/wwtbam-subject-picker" with three slots,
// "/waec/wwtbam-subject-picker" with eight): the track's subjects, each slot's label, the
// choices written into the signed-in user, and "Submit".
class ChallengePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(bool subjectsLoaded READ subjectsLoaded NOTIFY subjectsChanged)
    Q_PROPERTY(NameListModel* subjectNames READ subjectNames CONSTANT)
    // Per slot, the chosen subject's name or "Select subject one" …
    Q_PROPERTY(QStringList slotLabels READ slotLabels NOTIFY slotsChanged)
    Q_PROPERTY(ChallengeSlotModel* slotModel READ slotModel CONSTANT)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY submittingChanged)

public:
    explicit ChallengePickerState(QObject* parent = nullptr);

    QString track() const { return m_track; }
    void setTrack(const QString& track);
    bool subjectsLoaded() const { return m_subjects.has_value(); }
    NameListModel* subjectNames() { return &m_names; }
    QStringList slotLabels() const;
    ChallengeSlotModel* slotModel() { return &m_slots; }
    bool submitting() const { return m_submitting; }
    QString submitLabel() const {
        return m_submitting ? QStringLiteral("Submitting...") : QStringLiteral("Submit");
    }

    // `slot` counts from 1.
    Q_INVOKABLE void choose(int slot, const QString& name);
    Q_INVOKABLE void submit();
    QCoro::Task<> submitTask();

signals:
    void trackChanged();
    void subjectsChanged();
    void slotsChanged();
    void submittingChanged();

private:
    QCoro::Task<> loadSubjects();
    void setSubmitting(bool submitting);
    const ChallengeTrack* game() const;

    QString m_track;
    std::optional<QList<Subject>> m_subjects;
    NameListModel m_names;
    ChallengeSlotModel m_slots;
    bool m_chosen = false;
    bool m_submitting = false;
};
