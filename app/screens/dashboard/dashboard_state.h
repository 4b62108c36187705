#pragma once

#include "screens/dashboard/notice_list_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// What a dashboard page shows besides the holders' own state: the greeting and the long date
// (read again when they next change, so a page left open all day stays right), the average
// cards' texts, the download banner and the information updates, fetched when the page is created
// and every 180 seconds while it is shown. One per page; the timers stop with it. The first page
// built with someone signed in reports the device version, once per run.
class DashboardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString greeting READ greeting NOTIFY refreshed)
    Q_PROPERTY(QString longDate READ longDate NOTIFY refreshed)
    Q_PROPERTY(QString averageScoreText READ averageScoreText NOTIFY statsChanged)
    Q_PROPERTY(QString averageTimeText READ averageTimeText NOTIFY statsChanged)
    Q_PROPERTY(bool averageScoreHigh READ averageScoreHigh NOTIFY statsChanged)
    Q_PROPERTY(bool averageTimeHigh READ averageTimeHigh NOTIFY statsChanged)
    Q_PROPERTY(int infoFetches READ infoFetches NOTIFY infoFetchesChanged)
    Q_PROPERTY(NoticeListModel* notices READ notices CONSTANT)
    Q_PROPERTY(bool hasNewerVersion READ hasNewerVersion NOTIFY versionChanged)
    Q_PROPERTY(QString newerVersion READ newerVersion NOTIFY versionChanged)

public:
    static constexpr int kInfoUpdateSeconds = 180;

    explicit DashboardState(QObject* parent = nullptr);

    QString greeting() const { return m_greeting; }
    QString longDate() const { return m_longDate; }

    // The UTME averages read 0 until the statistics are loaded; a value of 15 or more is shown
    // with a red icon.
    void setAverages(double score, double time);
    QString averageScoreText() const;
    QString averageTimeText() const;
    bool averageScoreHigh() const { return m_averageScore >= 15; }
    bool averageTimeHigh() const { return m_averageTime >= 15; }

    int infoFetches() const { return m_infoFetches; }
    int infoTimerInterval() const { return m_infoTimer.interval(); }
    bool infoTimerActive() const { return m_infoTimer.isActive(); }
    NoticeListModel* notices() { return &m_notices; }
    bool hasNewerVersion() const;
    QString newerVersion() const;

    // Reads the clock again (greeting and date) and waits for their next change.
    Q_INVOKABLE void refresh();
    // How long after `now` (local time) the greeting or the date changes next: at 12:00, 17:00
    // or midnight. At most an hour, so a clock changed meanwhile is caught within the hour.
    static qint64 msUntilNextChange(const QDateTime& now);
    int refreshTimerInterval() const { return m_refreshTimer.interval(); }
    // Fetches the information updates now.
    Q_INVOKABLE void fetchInfoUpdates();
    QCoro::Task<> fetchInfoUpdatesTask();
    // Opens the newer version's download page.
    Q_INVOKABLE void openDownload();

signals:
    void refreshed();
    void statsChanged();
    void infoFetchesChanged();
    void versionChanged();

private:
    void fetchLastWinner();
    QCoro::Task<> fetchVersions();

    QString m_greeting;
    QString m_longDate;
    double m_averageScore = 0;
    double m_averageTime = 0;
    int m_infoFetches = 0;
    NoticeListModel m_notices;
    QTimer m_infoTimer;
    QTimer m_refreshTimer;
};
