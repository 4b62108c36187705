#pragma once

#include "models/literature.h"
#include "models/study_note.h"
#include "models/subject.h"

#include <QList>
#include <qcoro/qcorotask.h>

// The study notes: public, asked with an empty Authorization. ServiceError on any answer but 200.
class StudyNoteApi {
public:
    static QCoro::Task<QList<Subject>> getSubjects();
    static QCoro::Task<QList<StudyNote>> getNotesBySubjectId(qint64 subjectId);
};

// The prescribed novels and their chapter summaries, asked like the study notes.
class LiteratureSummaryApi {
public:
    static QCoro::Task<QList<Literature>> getLiteratures();
    static QCoro::Task<QList<LiteratureSummary>> getByLiteratureId(qint64 literatureId);
};
