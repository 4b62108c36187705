#pragma once

#include "providers/question_provider.h"

// The WAEC question holder: the UTME operations over the WAEC tables, plus the theory
// questions, chosen by `questionMode` (true: theory).
class QuestionWAECProvider : public QuestionProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(QuestionWAECProvider)
    Q_PROPERTY(bool questionMode READ questionMode WRITE setQuestionMode NOTIFY questionModeChanged)

public:
    explicit QuestionWAECProvider(QObject* parent);

    bool questionMode() const { return m_questionMode; }
    Q_INVOKABLE void setQuestionMode(bool theory);

    using QuestionProvider::getQuestionsBySubjectAndYear;
    using QuestionProvider::getQuestionsBySubjectAndYearTask;
    // With `theory`, the theory set: the local one as it is (theory questions have no options),
    // else the service's.
    QCoro::Task<int> getQuestionsBySubjectAndYearTask(qint64 subjectId, int year, bool theory);
    Q_INVOKABLE QCoro::QmlTask getQuestionsBySubjectAndYear(qint64 subjectId, int year,
                                                            bool theory);
    // The subject's theory questions from the service; empty after a failure.
    QCoro::Task<QList<Question>> getTheoryQuestionsBySubjectIDTask(qint64 subjectId);
    Q_INVOKABLE QCoro::QmlTask getTheoryQuestionsBySubjectID(qint64 subjectId);
    // Stores downloaded theory questions; an empty list does nothing.
    void insertAllTheoryQuestions(const QList<Question>& list);
    Q_INVOKABLE void insertAllTheoryQuestions(const QVariantList& list);

signals:
    void questionModeChanged();

private:
    bool m_questionMode = false;
};
