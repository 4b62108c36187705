#include "screens/dashboard/dashboard_state.h"

#include "helpers/clock.h"
#include "helpers/utils_helper.h"
#include "main/detached_task.h"
#include "main/my_app.h"
#include "providers/config_provider.h"
#include "providers/info_update_provider.h"
#include "providers/stats_holder.h"
#include "providers/user_provider.h"
#include "providers/version_provider.h"
#include "providers/wwtbam_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/links.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

DashboardState::DashboardState(QObject* parent) : QObject(parent) {
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &DashboardState::refresh);
    refresh();
    // A named child, so a test can find the timer and run it faster.
    m_infoTimer.setParent(this);
    m_infoTimer.setObjectName(QStringLiteral("infoTimer"));
    m_infoTimer.setInterval(kInfoUpdateSeconds * 1000);
    connect(&m_infoTimer, &QTimer::timeout, this, &DashboardState::fetchInfoUpdates);
    m_infoTimer.start();
    // The configuration is fetched when its holder is first used: by the time a track is
    // entered from this page it is loaded.
    rootHolder<ConfigProvider>();
    connect(rootHolder<VersionProvider>(), &VersionProvider::changed, this,
            &DashboardState::versionChanged);
    // Someone restored at start may arrive after the page: report the device then.
    UserProvider* accounts = rootHolder<UserProvider>();
    connect(accounts, &UserProvider::changed, this, [this, accounts] {
        startDetached(accounts->reportDeviceOnceTask(),
                      QStringLiteral("DashboardState - reportDevice"));
        fetchLastWinner();
    });
    // The average cards show the UTME statistics; they are filled for this page (the service
    // is asked only while a figure is missing) and follow every later filling.
    StatsProvider* stats = rootHolder<StatsProvider>();
    const auto showAverages = [this, stats] {
        setAverages(stats->stats().averageScore, stats->stats().averageTime);
    };
    connect(stats, &StatsHolder::statsChanged, this, showAverages);
    showAverages();
    stats->refresh();
    fetchLastWinner();
    fetchInfoUpdates();
    startDetached(fetchVersions(), QStringLiteral("DashboardState - fetchVersions"));
    startDetached(accounts->reportDeviceOnceTask(),
                  QStringLiteral("DashboardState - reportDevice"));
}

void DashboardState::fetchLastWinner() {
    // The "Last Month Winner" card: the UTME game's holder passes its first winner on to
    // ChallengeProvider; once it has them it asks no more.
    if (rootHolder<UserProvider>()->isSignedIn())
        startDetached(rootHolder<WWTBAMProvider>()->getLastMonthWinnersTask(),
                      QStringLiteral("DashboardState - getLastMonthWinners"));
}

void DashboardState::refresh() {
    const QDateTime now = Clock::now().toLocalTime();
    const QString greeting = UtilsHelper::greetingAt(now.time());
    const QString longDate = UtilsHelper::longDate(now.date());
    m_refreshTimer.start(int(msUntilNextChange(now)));
    if (greeting == m_greeting && longDate == m_longDate)
        return;
    m_greeting = greeting;
    m_longDate = longDate;
    emit refreshed();
}

qint64 DashboardState::msUntilNextChange(const QDateTime& now) {
    constexpr qint64 kHour = 60 * 60 * 1000;
    const QDate today = now.date();
    for (const QDateTime& change : {QDateTime(today, QTime(12, 0)), QDateTime(today, QTime(17, 0)),
                                    QDateTime(today.addDays(1), QTime(0, 0))}) {
        // A few milliseconds late, so that the clock read then is past the change.
        if (change > now)
            return std::min(now.msecsTo(change) + 5, kHour);
    }
    return kHour;
}

void DashboardState::setAverages(double score, double time) {
    if (score == m_averageScore && time == m_averageTime)
        return;
    m_averageScore = score;
    m_averageTime = time;
    emit statsChanged();
}

QString DashboardState::averageScoreText() const {
    return QString::number(m_averageScore) + QStringLiteral("/100");
}

QString DashboardState::averageTimeText() const {
    return QString::number(std::llround(m_averageTime)) + QStringLiteral(" secs");
}

bool DashboardState::hasNewerVersion() const {
    return rootHolder<VersionProvider>()->hasNewerVersion();
}

QString DashboardState::newerVersion() const {
    return rootHolder<VersionProvider>()->newerVersionLabel();
}

void DashboardState::fetchInfoUpdates() {
    startDetached(fetchInfoUpdatesTask(), QStringLiteral("DashboardState - fetchInfoUpdates"));
}

QCoro::Task<> DashboardState::fetchInfoUpdatesTask() {
    QPointer<DashboardState> self(this);
    ++m_infoFetches;
    emit infoFetchesChanged();
    QList<Notice> notices = co_await rootHolder<InfoUpdateProvider>()->getNoticesTask();
    if (self)
        m_notices.setNotices(std::move(notices));
}

void DashboardState::openDownload() {
    Links::open(rootHolder<VersionProvider>()->downloadUrl());
}

QCoro::Task<> DashboardState::fetchVersions() {
    VersionProvider* versions = rootHolder<VersionProvider>();
    if (!versions->fetched())
        co_await versions->getAllTask();
}
