#include "providers/study_note_provider.h"

#include "helpers/logging.h"
#include "providers/qml_results.h"
#include "services/api/study_note_api.h"
#include "services/network/connection_helper.h"

#include <QPointer>

StudyNoteProvider::StudyNoteProvider(QObject* parent) : QObject(parent) {}

QVariantList StudyNoteProvider::qmlSubjects() const {
    return toQml(m_subjects).toList();
}

QCoro::Task<> StudyNoteProvider::getSubjectsTask() {
    QPointer<StudyNoteProvider> self(this);
    try {
        const bool online = co_await ConnectionHelper::hasConnection();
        if (!self)
            co_return;
        if (!online) {
            m_offline = true;
            emit changed();
            co_return;
        }
        QList<Subject> subjects = co_await StudyNoteApi::getSubjects();
        if (!self)
            co_return;
        m_subjects = std::move(subjects);
        m_loaded = true;
        emit changed();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("StudyNoteProvider - getSubjects"));
    }
}

QCoro::QmlTask StudyNoteProvider::getSubjects() {
    return getSubjectsTask();
}

QCoro::Task<QList<StudyNote>> StudyNoteProvider::getNotesBySubjectIdTask(qint64 subjectId) {
    QPointer<StudyNoteProvider> self(this);
    const QString key = QString::number(subjectId);
    if (const auto cached = m_notesBySubject.constFind(key);
        cached != m_notesBySubject.cend() && !cached->isEmpty())
        co_return *cached;
    try {
        QList<StudyNote> notes = co_await StudyNoteApi::getNotesBySubjectId(subjectId);
        StudyNote::sortByChapter(notes);
        if (self && !notes.isEmpty())
            m_notesBySubject.insert(key, notes);
        co_return notes;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("StudyNoteProvider - getNotesBySubjectId"));
        co_return {};
    }
}

LiteratureSummaryProvider::LiteratureSummaryProvider(QObject* parent) : QObject(parent) {}

QVariantList LiteratureSummaryProvider::qmlLiteratures() const {
    return toQml(m_literatures).toList();
}

QCoro::Task<> LiteratureSummaryProvider::getLiteraturesTask() {
    QPointer<LiteratureSummaryProvider> self(this);
    try {
        const bool online = co_await ConnectionHelper::hasConnection();
        if (!self)
            co_return;
        if (!online) {
            m_offline = true;
            emit changed();
            co_return;
        }
        QList<Literature> literatures = co_await LiteratureSummaryApi::getLiteratures();
        if (!self)
            co_return;
        m_literatures = std::move(literatures);
        m_loaded = true;
        emit changed();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("LiteratureSummaryProvider - getLiteratures"));
    }
}

QCoro::QmlTask LiteratureSummaryProvider::getLiteratures() {
    return getLiteraturesTask();
}

QCoro::Task<QList<LiteratureSummary>>
LiteratureSummaryProvider::getByLiteratureIdTask(qint64 literatureId) {
    QPointer<LiteratureSummaryProvider> self(this);
    const QString key = QString::number(literatureId);
    if (const auto cached = m_summariesByNovel.constFind(key);
        cached != m_summariesByNovel.cend() && !cached->isEmpty())
        co_return *cached;
    try {
        QList<LiteratureSummary> summaries =
            co_await LiteratureSummaryApi::getByLiteratureId(literatureId);
        LiteratureSummary::sortByChapter(summaries);
        if (self && !summaries.isEmpty())
            m_summariesByNovel.insert(key, summaries);
        co_return summaries;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("LiteratureSummaryProvider - getByLiteratureId"));
        co_return {};
    }
}
