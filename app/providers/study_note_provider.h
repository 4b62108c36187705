/*
 * Declares two QML singletons that each wrap a ReadingShelf. The shelf holds the list with its
 * loaded and offline flags, and the provider exposes these as read-only properties. QML starts a
 * list load through the invokable, while C++ awaits the coroutine ending in "Task"; the per-id
 * fetches are not invokable and so serve C++ only.
 */
#pragma once

#include "main/my_app.h"
#include "models/literature.h"
#include "models/study_note.h"
#include "models/subject.h"
#include "providers/reading_shelf.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// The study notes, fetched on demand: the subjects that have notes, and each subject's notes.
class StudyNoteProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(StudyNoteProvider)
    Q_PROPERTY(QVariantList subjects READ qmlSubjects NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)

public:
    explicit StudyNoteProvider(QObject* parent);

    // A reference into the shelf, not a copy: a caller that needs a stable list across a co_await
    // should copy it first.
    const QList<Subject>& subjects() const { return m_shelf.items; }
    QVariantList qmlSubjects() const;
    bool loaded() const { return m_shelf.loaded; }
    bool offline() const { return m_shelf.offline; }

    QCoro::Task<> getSubjectsTask();
    Q_INVOKABLE QCoro::QmlTask getSubjects();
    // The cached notes, else the service's (sorted, cached when not empty); empty on failure.
    QCoro::Task<QList<StudyNote>> getNotesBySubjectIdTask(qint64 subjectId);

signals:
    // One signal serves all three properties, so bindings to the list, `loaded` and `offline` are
    // re-evaluated together.
    void changed();

private:
    // The accessors above read the shelf's fields directly; the provider keeps no second copy that
    // could drift from them.
    ReadingShelf<Subject, StudyNote> m_shelf;
};

// The prescribed novels and their chapter summaries, kept like the study notes.
class LiteratureSummaryProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(LiteratureSummaryProvider)
    Q_PROPERTY(QVariantList literatures READ qmlLiteratures NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)

public:
    explicit LiteratureSummaryProvider(QObject* parent);

    const QList<Literature>& literatures() const { return m_shelf.items; }
    QVariantList qmlLiteratures() const;
    bool loaded() const { return m_shelf.loaded; }
    bool offline() const { return m_shelf.offline; }

    QCoro::Task<> getLiteraturesTask();
    Q_INVOKABLE QCoro::QmlTask getLiteratures();
    // Takes one novel's id and answers through the returned list alone; no property exposes the
    // summaries.
    QCoro::Task<QList<LiteratureSummary>> getByLiteratureIdTask(qint64 literatureId);

signals:
    void changed();

private:
    ReadingShelf<Literature, LiteratureSummary> m_shelf;
};
