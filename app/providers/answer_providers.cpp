// What QML calls on the answer holders of the three tracks.
#include "providers/answer_provider.h"
#include "providers/putme/answer_putme_provider.h"
#include "providers/qml_results.h"

namespace {
// The task is a by-value parameter, so this coroutine's frame owns it until the awaited bool is
// wrapped as a QVariant for QML.
QCoro::Task<QVariant> boolForQml(QCoro::Task<bool> task) {
    co_return QVariant(co_await std::move(task));
}
} // namespace

// The QML list is converted before the task is created, so the coroutine works on its own typed
// answers.
QCoro::QmlTask AnswerProvider::insert(const QVariantList& answers, const QStringList& subjectKeys) {
    return boolForQml(insertTask(fromQml<Answer>(answers), subjectKeys));
}

QCoro::QmlTask AnswerPUTMEProvider::insert(const QVariantList& answers,
                                           const QStringList& subjectKeys, qint64 institutionId,
                                           const QString& institutionShortName) {
    return boolForQml(
        insertTask(fromQml<Answer>(answers), subjectKeys, institutionId, institutionShortName));
}
