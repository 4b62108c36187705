#include "screens/session/question_report.h"

#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "main/detached_task.h"
#include "main/platform_services.h"
#include "platform/share.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSaveFile>
#include <qcoro/qcorosignal.h>

QString QuestionReport::textFor(qint64 questionId) {
    return QStringLiteral("Question ID: ") + QString::number(questionId);
}

QString QuestionReport::filePath() {
    // The documents folder is where the database lives (DBHelper::databasePath decides it).
    return QFileInfo(DBHelper::databasePath()).dir().filePath(QString::fromLatin1(kFileName));
}

void QuestionReport::report(QQuickItem* view, qint64 questionId) {
    if (m_busy || !view)
        return;
    m_busy = true;
    emit busyChanged();
    startDetached(run(view, questionId), QStringLiteral("QuestionReport - report"));
}

QCoro::Task<> QuestionReport::run(QQuickItem* view, qint64 questionId) {
    QPointer<QuestionReport> self(this);
    QImage picture;
    // grabToImage answers nullptr when the item is not in a window that can draw.
    if (const QSharedPointer<QQuickItemGrabResult> grab = view->grabToImage()) {
        co_await qCoro(grab.data(), &QQuickItemGrabResult::ready);
        picture = grab->image();
    }
    const bool shared = co_await share(picture, questionId);
    if (!self)
        co_return;
    m_busy = false;
    emit busyChanged();
    emit finished(shared);
}

QCoro::Task<bool> QuestionReport::share(QImage picture, qint64 questionId) {
    if (picture.isNull())
        co_return false;
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        Log::debug(QStringLiteral("cannot write ") + path,
                   QStringLiteral("QuestionReport - share"));
        co_return false;
    }
    auto* sharing = PlatformServices::get<platform::Share>();
    if (!sharing)
        co_return false;
    const QStringList files{path};
    co_return co_await sharing->share(files, subject(), textFor(questionId));
}
