/*
 * Turns the shown slots and the current selection into picker rows and hands their fields to the
 * view by role. show builds the wanted rows first, then changes the stored ones only where they
 * differ.
 */
#include "screens/session_setup/subject_slot_model.h"

QVariant SubjectSlotModel::data(const QModelIndex& index, int role) const {
    const SubjectSlot* row = rowAt(m_slots, index);
    if (!row)
        return {};
    switch (role) {
    case SlotRole:
        return row->slot;
    case SubjectNameRole:
        return row->subjectName;
    case SubjectIndexRole:
        return row->subjectIndex;
    case ChosenRole:
        return row->chosen;
    case YearsRole:
        return row->years;
    case YearIndexRole:
        return row->yearIndex;
    case SetupRole:
        return QVariant::fromValue(parent());
    default:
        return {};
    }
}

void SubjectSlotModel::show(const QList<int>& shown,
                            const QList<SubjectProvider::Choice>& selection,
                            const QStringList& offered) {
    QList<SubjectSlot> rows;
    for (int slot : shown) {
        // A slot without a choice keeps these values: no name, no years and -1 for both indexes.
        SubjectSlot row{slot, {}, -1, false, {}, -1};
        const QString key = QString::number(slot);
        for (const SubjectProvider::Choice& choice : selection) {
            if (choice.slot != key)
                continue;
            row.chosen = true;
            row.subjectName = choice.subject.name();
            // The result is -1 when the name is not among those offered, as while the subjects are
            // being loaded again and the names are empty.
            row.subjectIndex = int(offered.lastIndexOf(row.subjectName));
            for (int year : choice.subject.years())
                row.years << QString::number(year);
            // With years 2001 and 2003 and 2003 chosen, the texts are "2001" and "2003" and the
            // index is 1. A year that is not listed gives -1.
            row.yearIndex = int(row.years.indexOf(QString::number(choice.year)));
        }
        rows << row;
    }
    // Slots are only ever added or removed at the end.
    while (m_slots.size() > rows.size())
        removeRowAt(m_slots, int(m_slots.size()) - 1);
    // Going from slots 1, 2 to 1, 2, 3 compares the first two rows and appends the third. Equal
    // rows are skipped, so the view hears nothing about them.
    for (int i = 0; i < rows.size(); ++i) {
        if (i >= m_slots.size())
            appendRow(m_slots, rows.at(i));
        else if (!(m_slots.at(i) == rows.at(i)))
            setRow(m_slots, i, rows.at(i));
    }
}
