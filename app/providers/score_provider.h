/*
 * Binds the shared score logic to the three tracks: each singleton only hands its Track to the
 * ScoreHolder constructor, and scoreHolderOf finds the singleton for a given track.
 */
#pragma once

#include "main/my_app.h"
#include "providers/score_holder.h"

// State holders of the score history of the three tracks.
class ScoreProvider : public ScoreHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ScoreProvider)

public:
    explicit ScoreProvider(QObject* parent) : ScoreHolder(Track::utme(), parent) {}
};

class ScoreWAECProvider : public ScoreHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ScoreWAECProvider)

public:
    explicit ScoreWAECProvider(QObject* parent) : ScoreHolder(Track::waec(), parent) {}
};

class ScorePUTMEProvider : public ScoreHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ScorePUTMEProvider)

public:
    // scoreHolderOf recognises this track by the address of the object returned here.
    explicit ScorePUTMEProvider(QObject* parent) : ScoreHolder(Track::putme(), parent) {}
};

// The holder of a track.
ScoreHolder* scoreHolderOf(const Track& track);
