/*
 * Loads the chapters of one subject or novel and serves them as list rows. A row number set from
 * QML is turned into a group id, and a new id starts a load once the component is complete;
 * componentComplete starts the first one. The source decides both which provider's list the row
 * refers to and which provider is asked for chapters.
 */
#include "screens/study_note/reading_chapters.h"

#include "main/detached_task.h"
#include "providers/study_note_provider.h"

#include <QPointer>

ReadingChapters::ReadingChapters(QObject* parent) : ListModel(parent) {}

QVariant ReadingChapters::data(const QModelIndex& index, int role) const {
    const Row* row = rowAt(m_rows, index);
    if (!row)
        return {};
    switch (role) {
    case HeadingRole:
        return row->title;
    case TopicRole:
        return row->topic;
    case MarkdownRole:
        return row->markdown;
    default:
        return {};
    }
}

void ReadingChapters::setSource(Source source) {
    if (source == m_source)
        return;
    m_source = source;
    emit changed();
}

void ReadingChapters::setGroupId(qint64 id) {
    if (id == m_groupId)
        return;
    m_groupId = id;
    emit changed();
    // While QML is still setting properties nothing is loaded; componentComplete does it once,
    // with the final id.
    if (m_complete)
        startDetached(load(), QStringLiteral("ReadingChapters - load"));
}

void ReadingChapters::setRow(int row) {
    if (row == m_row)
        return;
    m_row = row;
    qint64 id = 0;
    // The row is looked up with the source held now, and setSource does not repeat this, so the
    // source has to be set before the row. With three subjects, row 2 gives the third one's id,
    // while row 3 or -1 gives 0.
    if (m_source == StudyNotes) {
        const QList<Subject>& subjects = rootHolder<StudyNoteProvider>()->subjects();
        id = row >= 0 && row < subjects.size() ? subjects[row].id() : 0;
    } else {
        const QList<Literature>& novels = rootHolder<LiteratureSummaryProvider>()->literatures();
        id = row >= 0 && row < novels.size() ? novels[row].id() : 0;
    }
    setGroupId(id);
}

void ReadingChapters::componentComplete() {
    m_complete = true;
    startDetached(load(), QStringLiteral("ReadingChapters - load"));
}

QCoro::Task<> ReadingChapters::load() {
    QPointer<ReadingChapters> self(this);
    const qint64 id = m_groupId;
    m_loading = true;
    emit changed();
    QList<Row> rows;
    // "Chaper", as students know the cards.
    const auto title = [](int chapter) { return QStringLiteral("Chaper %1").arg(chapter); };
    if (m_source == StudyNotes) {
        const QList<StudyNote> notes =
            co_await rootHolder<StudyNoteProvider>()->getNotesBySubjectIdTask(id);
        for (const StudyNote& note : notes)
            rows << Row{title(note.chapter()), note.topic(), note.note()};
    } else {
        const QList<LiteratureSummary> summaries =
            co_await rootHolder<LiteratureSummaryProvider>()->getByLiteratureIdTask(id);
        for (const LiteratureSummary& summary : summaries)
            rows << Row{title(summary.chapter()), QString(), summary.summary()};
    }
    // If the group changed during the wait, the result is dropped. m_loading stays true because
    // the load that setGroupId started for the new id will clear it.
    if (!self || id != m_groupId)
        co_return;
    replaceRows(m_rows, std::move(rows));
    m_loading = false;
    emit changed();
}
