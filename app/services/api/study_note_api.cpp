/*
 * Loads study notes, subjects, literatures and their summaries without a token. The study-note
 * calls go straight to fetchRecords with a fixed failure text, while the literature calls go
 * through fetchNaming, which adds the status and body to that text. Both kinds hand back a task
 * that the caller awaits for the list.
 */
#include "services/api/study_note_api.h"

#include "services/api/record_list.h"

namespace {

// A list whose failure text names the status and the service's answer.
template <class Record> QCoro::Task<QList<Record>> fetchNaming(QString path, QString failure) {
    ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, QString());
    // Must come before the reply is moved into decodeRecords. A 404 with body "gone" makes the
    // text "Failed to load Literatures - 404 - gone"; it is built for a 200 as well, since
    // decodeRecords gets both together.
    failure += QStringLiteral(" - %1 - %2").arg(reply.status).arg(reply.bodyText());
    co_return co_await decodeRecords<Record>(std::move(reply), std::move(failure));
}

} // namespace

// The empty token still sends the header: these calls are public on the service.
QCoro::Task<QList<Subject>> StudyNoteApi::getSubjects() {
    return fetchRecords<Subject>(QStringLiteral("/api/study-notes/subjects"), QString(),
                                 QStringLiteral("Failed to load studyNotes"));
}

QCoro::Task<QList<StudyNote>> StudyNoteApi::getNotesBySubjectId(qint64 subjectId) {
    return fetchRecords<StudyNote>(QStringLiteral("/api/study-notes/%1").arg(subjectId), QString(),
                                   QStringLiteral("Failed to load studyNote by Id"));
}

QCoro::Task<QList<Literature>> LiteratureSummaryApi::getLiteratures() {
    return fetchNaming<Literature>(QStringLiteral("/api/literatures/literatures"),
                                   QStringLiteral("Failed to load Literatures"));
}

QCoro::Task<QList<LiteratureSummary>> LiteratureSummaryApi::getByLiteratureId(qint64 literatureId) {
    return fetchNaming<LiteratureSummary>(QStringLiteral("/api/literatures/%1").arg(literatureId),
                                          QStringLiteral("Failed to load LiteratureSummary by Id"));
}
