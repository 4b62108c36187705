/*
 * Forwards the work of both providers to a ReadingShelf member. Each list coroutine has its shelf
 * load itself through an API function passed as a pointer, and each per-id coroutine passes the id
 * and its own API function to the shelf's `chapters`. Here `changed` is emitted only by the list
 * coroutines, which are also the ones wrapped for QML.
 */
#include "providers/study_note_provider.h"

#include "providers/qml_results.h"
#include "services/api/study_note_api.h"

StudyNoteProvider::StudyNoteProvider(QObject* parent)
    : QObject(parent), m_shelf(this, QStringLiteral("StudyNoteProvider - getSubjects"),
                               QStringLiteral("StudyNoteProvider - getNotesBySubjectId")) {}

QVariantList StudyNoteProvider::qmlSubjects() const {
    return toQml(m_shelf.items).toList();
}

QCoro::Task<> StudyNoteProvider::getSubjectsTask() {
    QPointer<StudyNoteProvider> self(this);
    // The provider may be destroyed while the load is suspended. `&&` awaits first and tests
    // `self` afterwards, so a provider that is gone by then emits nothing.
    if (co_await m_shelf.load(&StudyNoteApi::getSubjects) && self)
        emit self->changed();
}

QCoro::QmlTask StudyNoteProvider::getSubjects() {
    return getSubjectsTask();
}

QCoro::Task<QList<StudyNote>> StudyNoteProvider::getNotesBySubjectIdTask(qint64 subjectId) {
    // Not a coroutine itself: it returns the shelf's own task, and no `changed` is emitted here.
    return m_shelf.chapters(subjectId, &StudyNoteApi::getNotesBySubjectId);
}

LiteratureSummaryProvider::LiteratureSummaryProvider(QObject* parent)
    : QObject(parent), m_shelf(this, QStringLiteral("LiteratureSummaryProvider - getLiteratures"),
                               QStringLiteral("LiteratureSummaryProvider - getByLiteratureId")) {}

QVariantList LiteratureSummaryProvider::qmlLiteratures() const {
    return toQml(m_shelf.items).toList();
}

QCoro::Task<> LiteratureSummaryProvider::getLiteraturesTask() {
    QPointer<LiteratureSummaryProvider> self(this);
    if (co_await m_shelf.load(&LiteratureSummaryApi::getLiteratures) && self)
        emit self->changed();
}

QCoro::QmlTask LiteratureSummaryProvider::getLiteratures() {
    return getLiteraturesTask();
}

QCoro::Task<QList<LiteratureSummary>>
LiteratureSummaryProvider::getByLiteratureIdTask(qint64 literatureId) {
    return m_shelf.chapters(literatureId, &LiteratureSummaryApi::getByLiteratureId);
}
