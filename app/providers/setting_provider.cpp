/*
 * Gives QML access to the stored settings, the session mode, account removal and the download
 * markers. Calls that reach the store catch exceptions and log them, so callers see a fallback
 * value or just the signal. The extra-time multiplier is cached on first use, and whatever
 * replaces the settings row has to drop that cache before signalling. The session mode lives in
 * memory only and is not touched by a reset.
 */
#include "providers/setting_provider.h"

#include "helpers/database/bulk_writer.h"
#include "helpers/database/database_helper.h"
#include "helpers/logging.h"
#include "models/bank_rows.h"
#include "models/download.h"
#include "models/setting.h"
#include "services/api/user_api.h"

#include <QPointer>

SettingProvider::SettingProvider(QObject* parent) : QObject(parent) {}

void SettingProvider::setSessionMode(const QString& mode) {
    if (mode == m_sessionMode)
        return;
    m_sessionMode = mode;
    emit sessionModeChanged();
}

namespace {
// Runs parallel to extraTimeChoices: index 2 is "50% more time" there and 1.5 here. An entry
// added, removed or moved in one list needs the same change in the other.
constexpr double kExtraTimeMultipliers[] = {1.0, 1.25, 1.5, 2.0};
}

QStringList SettingProvider::extraTimeChoices() {
    return {QStringLiteral("Off"), QStringLiteral("25% more time"), QStringLiteral("50% more time"),
            QStringLiteral("Double time")};
}

double SettingProvider::extraTimeMultiplier() {
    if (!m_extraTime) {
        try {
            m_extraTime = Setting::getExtraTime();
        } catch (const std::exception& error) {
            Log::debug(QString::fromUtf8(error.what()),
                       QStringLiteral("SettingProvider - extraTime"));
            // The fallback is not cached, so the next call tries the settings row again.
            return 1;
        }
    }
    return *m_extraTime;
}

int SettingProvider::extraTimeIndex() {
    const double multiplier = extraTimeMultiplier();
    for (int index = 0; index < int(std::size(kExtraTimeMultipliers)); ++index) {
        // Compares with a relative tolerance, so a tiny rounding difference in the stored number
        // still finds its entry.
        if (qFuzzyCompare(kExtraTimeMultipliers[index], multiplier))
            return index;
    }
    // A multiplier that is not in the table is shown as the first choice, Off.
    return 0;
}

void SettingProvider::setExtraTimeIndex(int index) {
    // The range tests guard the table look-ups below; choosing the current index again writes
    // nothing and sends no signal.
    if (index < 0 || index >= int(std::size(kExtraTimeMultipliers)) || index == extraTimeIndex())
        return;
    try {
        // Stored before it is cached: if the write throws, the cache keeps the earlier value.
        Setting::setExtraTime(kExtraTimeMultipliers[index]);
        m_extraTime = kExtraTimeMultipliers[index];
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("SettingProvider - extraTime"));
    }
    // Also sent after a failed write, so a control that already shows the new choice reads the
    // kept one back.
    emit extraTimeChanged();
}

void SettingProvider::setType(const QString& type) {
    try {
        Setting::setType(type);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("SettingProvider - setType"));
    }
    emit changed();
}

bool SettingProvider::reset() {
    try {
        User::remove();
        Setting::emptyDatabaseTables();
        Setting::setSettings();
        // Cleared before the signals, because a directly connected listener reads the multiplier
        // during the emit and must get it from the new row.
        m_extraTime.reset();
        emit extraTimeChanged();
        emit changed();
        return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("SettingProvider - reset"));
        return false;
    }
}

// The user is taken by value, so the coroutine keeps its own copy across the suspensions.
QCoro::Task<bool> SettingProvider::deleteAccountTask(User user) {
    QPointer<SettingProvider> self(this);
    try {
        const QString token = co_await User::getAuthToken();
        // Both are checked before the request; the id is dereferenced right after.
        if (token.isEmpty() || !user.id())
            throw std::runtime_error("no signed-in account to delete");
        co_await UserApi::remove(token, *user.id());
        User::remove();
        Setting::emptyDatabaseTables();
        // As after a reset: without the row no theme or track choice could be stored.
        Setting::setSettings();
        // Only the cache and the signals need the holder. The local data is removed even if the
        // holder was destroyed during the request.
        if (self) {
            self->m_extraTime.reset();
            emit self->extraTimeChanged();
            emit self->changed();
        }
        co_return true;
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()), QStringLiteral("SettingProvider - delete"));
        co_return false;
    }
}

QVariant SettingProvider::getLastDownloadStatus(const QString& examType, qint64 subjectId) {
    try {
        const auto marker = Download::getBySubjectId(examType, subjectId);
        return marker ? QVariant(*marker) : QVariant();
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("SettingProvider - getLastDownloadStatus"));
        // The same null as for a bank without a marker; only the log tells the two apart.
        return {};
    }
}

qint64 SettingProvider::setLastDownloadStatus(qint64 subjectId, const QString& examType) {
    try {
        return Download::insert(subjectId, examType);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("SettingProvider - setLastDownloadStatus"));
        return 0;
    }
}

QCoro::Task<QVariant> SettingProvider::markDownloadedTask(qint64 subjectId, QString examType) {
    try {
        DBHelper::database();
        const QString type = examType; // (GCC 12 miscompiles lambdas capturing parameters)
        const qint64 subject = subjectId;
        // Runs on the bulk writer's connection, so it works through the db it is given and holds
        // its own copies of the subject and type instead of pointing back to the holder.
        std::function<Row(SqliteConnection&)> mark = [subject, type](SqliteConnection& db) {
            return BankRows::markDownloaded(db, subject, type);
        };
        const Row marker = co_await BulkWriter::run<Row>(std::move(mark));
        co_return QVariant(marker);
    } catch (const std::exception& error) {
        Log::debug(QString::fromUtf8(error.what()),
                   QStringLiteral("SettingProvider - setLastDownloadStatus"));
        co_return QVariant();
    }
}
