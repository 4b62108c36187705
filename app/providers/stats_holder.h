#pragma once

#include "main/my_app.h"
#include "models/statistics.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cmath>
#include <qcoro/qcorotask.h>

// The statistics of one track (`stats`): computed from the local store while offline, taken from
// the service while online as long as some figure is still 0 or empty. Listeners are told after
// every filling that succeeded; a failure leaves the figures as they were, untold.
class StatsHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The statistics of a track are its holder, StatsProvider and the like")
    Q_PROPERTY(int averageScore READ averageScore NOTIFY statsChanged)
    // Seconds per question, rounded.
    Q_PROPERTY(int averageTime READ averageTime NOTIFY statsChanged)
    // Chart points: {name, axisLabel, score, label}, {name, axisLabel, time, label}, {date (ms
    // since the epoch, local midnight), score}, and the by-topic sections {subject, rows: [{topic,
    // score}]}.
    Q_PROPERTY(QVariantList scoreBySubject READ scoreBySubject NOTIFY statsChanged)
    Q_PROPERTY(QVariantList timeBySubject READ timeBySubject NOTIFY statsChanged)
    Q_PROPERTY(QVariantList lastDays READ lastDays NOTIFY statsChanged)
    Q_PROPERTY(QVariantList topicSections READ topicSections NOTIFY statsChanged)
    Q_PROPERTY(int fillings READ fillings NOTIFY statsChanged)

public:
    const Statistics& stats() const { return m_stats; }
    int averageScore() const { return m_stats.averageScore; }
    int averageTime() const { return int(std::lround(m_stats.averageTime)); }
    int fillings() const { return m_fillings; }
    QVariantList scoreBySubject() const;
    QVariantList timeBySubject() const;
    QVariantList lastDays() const;
    QVariantList topicSections() const;

    // A subject's name as a bar chart's axis shows it (the axis reads rich text): escaped, and a
    // long name broken at the space nearest its middle, so that it is shown whole beside its bar.
    static QString axisLabel(const QString& name);

    // Fills `stats` (see the class comment); no token: nothing happens.
    QCoro::Task<> fill();
    Q_INVOKABLE void refresh();

signals:
    void statsChanged();

protected:
    StatsHolder(const Track& track, QObject* parent) : QObject(parent), m_track(track) {}
    // "StatProvider - getUserUtmeStatsByUserId"
    virtual QString logName() const = 0;

private:
    const Track& m_track;
    Statistics m_stats;
    int m_fillings = 0;
};

class StatsProvider : public StatsHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(StatsProvider)

public:
    explicit StatsProvider(QObject* parent) : StatsHolder(Track::utme(), parent) {}
    Q_INVOKABLE void getUserUtmeStatsByUserId() { refresh(); }

protected:
    QString logName() const override {
        return QStringLiteral("StatProvider - getUserUtmeStatsByUserId");
    }
};

class StatsWAECProvider : public StatsHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(StatsWAECProvider)

public:
    explicit StatsWAECProvider(QObject* parent) : StatsHolder(Track::waec(), parent) {}
    Q_INVOKABLE void getUserwaecStatsByUserId() { refresh(); }

protected:
    QString logName() const override {
        return QStringLiteral("StatProvider - getUserwaecStatsByUserId");
    }
};

class StatsPUTMEProvider : public StatsHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(StatsPUTMEProvider)

public:
    explicit StatsPUTMEProvider(QObject* parent) : StatsHolder(Track::putme(), parent) {}
    Q_INVOKABLE void getUserPutmeStatsByUserId() { refresh(); }

protected:
    QString logName() const override {
        return QStringLiteral("StatProvider - getUserPutmeStatsByUserId");
    }
};

// The holder of a track.
StatsHolder* statsHolderOf(const Track& track);
