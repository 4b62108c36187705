/*
 * Keeps the greeting, date and average figures of a dashboard as ready texts and marks, on a
 * timer, when the information updates are due again. A due fetch only raises a counter and signals
 * it; no request is made here.
 */
#include "screens/dashboard_model.h"

#include "helpers/clock.h"
#include "helpers/utils_helper.h"

#include <cmath>

DashboardModel::DashboardModel(QObject* parent) : QObject(parent) {
    refresh();
    m_infoTimer.setInterval(kInfoUpdateSeconds * 1000);
    connect(&m_infoTimer, &QTimer::timeout, this, &DashboardModel::fetchInfoUpdates);
    m_infoTimer.start();
    // The timer first fires after a full interval, so the first count is raised by hand.
    fetchInfoUpdates();
}

void DashboardModel::refresh() {
    m_greeting = UtilsHelper::greeting();
    m_longDate = UtilsHelper::longDate(Clock::now().toLocalTime().date());
    emit refreshed();
}

void DashboardModel::setAverages(double score, double time) {
    if (score == m_averageScore && time == m_averageTime)
        return;
    m_averageScore = score;
    m_averageTime = time;
    emit statsChanged();
}

QString DashboardModel::averageScoreText() const {
    return QString::number(m_averageScore) + QStringLiteral("/100");
}

QString DashboardModel::averageTimeText() const {
    // Rounds to whole seconds, halves away from zero: 42.5 gives "43 secs".
    return QString::number(std::llround(m_averageTime)) + QStringLiteral(" secs");
}

void DashboardModel::fetchInfoUpdates() {
    ++m_infoFetches;
    emit infoFetchesChanged();
}
