#pragma once

#include "providers/subject_provider.h"
#include "screens/list_model.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What one subject picker shows: its slot, the subject chosen there (empty before a choice)
// and its row among the names offered (-1 for none), the years of that subject as texts and the
// chosen year's row among them (-1 for none).
struct SubjectSlot {
    int slot = 0;
    QString subjectName;
    int subjectIndex = -1;
    bool chosen = false; // the slot has an entry in the selection: the year drop-down shows
    QStringList years;
    int yearIndex = -1;
    bool operator==(const SubjectSlot&) const = default;
};

// One row per subject picker shown on a set-up screen, in slot order; its parent is the
// screen's set-up state.
class SubjectSlotModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The slots belong to a set-up screen")

public:
    enum Role {
        SlotRole = Qt::UserRole + 1,
        SubjectNameRole,
        SubjectIndexRole,
        ChosenRole,
        YearsRole,
        YearIndexRole,
        // The set-up state that owns the rows, which a picker tells of a choice.
        SetupRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_slots.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<SubjectSlot>& slotRows() const { return m_slots; }
    // The rows of the shown slots as the selection has them. A row that only changed is
    // updated in place, so a picker being used keeps its focus.
    void show(const QList<int>& shown, const QList<SubjectProvider::Choice>& selection,
              const QStringList& offered);

private:
    QList<SubjectSlot> m_slots;
};
