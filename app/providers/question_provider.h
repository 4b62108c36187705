#pragma once

#include "main/my_app.h"
#include "providers/bank_download.h"
#include "providers/question_set_holder.h"
#include "services/api/question_api.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>

// State holder of the UTME question bank; the WAEC holder is the same over the WAEC tables.
// Asynchronous operations come twice: for QML through QCoro::QmlTask, and the coroutine behind
// it, named with "Task", that C++ awaits.
class QuestionProvider : public QuestionSetHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(QuestionProvider)

public:
    explicit QuestionProvider(QObject* parent);

    // The subject's whole bank from the service, for a download; empty after a failure.
    QCoro::Task<QList<Question>> getBySubjectIdTask(qint64 subjectId);
    Q_INVOKABLE QCoro::QmlTask getBySubjectId(qint64 subjectId);
    // Puts the subject's questions of that year into fetchedQuestions and answers how many.
    QCoro::Task<int> getQuestionsBySubjectAndYearTask(qint64 subjectId, int year);
    Q_INVOKABLE QCoro::QmlTask getQuestionsBySubjectAndYear(qint64 subjectId, int year);
    // Stores a downloaded bank; an empty list does nothing.
    void insertAllQuestionAndOptions(const QList<Question>& list);
    Q_INVOKABLE void insertAllQuestionAndOptions(const QVariantList& list);

    // A download of the subject's whole bank (for WAEC with its theory questions), its bytes
    // counted in `progress`. Never throws: a failure or an empty bank comes back in `failure`.
    QCoro::Task<BankFetch> fetchBankTask(Subject subject, SharedProgress progress);
    // Stores a fetched bank with its subject off the UI thread, all in one transaction, its rows
    // counted in `progress`; false (logged) when nothing was stored. Announces bankStored.
    QCoro::Task<bool> storeBankTask(BankFetch fetched, SharedProgress progress);
    // The download size of each subject bank by subject id; empty offline or after a failure.
    QCoro::Task<QHash<qint64, BankSize>> getBankSizesTask();

signals:
    // A downloaded bank is in the local store: local question sets of the subject can be sat.
    void bankStored(qint64 subjectId);

protected:
    QuestionProvider(const Track& track, QObject* parent);
    // "QuestionWAECProvider - getBySubjectId": the holder's class and the operation.
    QString logName(const char* operation) const;
};
