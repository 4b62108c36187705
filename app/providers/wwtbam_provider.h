/*
 * Makes the shared challenge holder into two QML singletons, one for each track. They differ only
 * in the ChallengeTrack given to the base, which keeps a reference, so that object must outlive
 * the holder.
 */
#pragma once

#include "main/my_app.h"
#include "providers/wwtbam_holder.h"

#include <QtQml/qqmlregistration.h>

// The UTME challenge game's holder.
class WWTBAMProvider : public WWTBAMHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(WWTBAMProvider)

public:
    explicit WWTBAMProvider(QObject* parent) : WWTBAMHolder(ChallengeTrack::utme(), parent) {}
};

// The WAEC challenge game's holder.
class WAECWWTBAMProvider : public WWTBAMHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(WAECWWTBAMProvider)

public:
    explicit WAECWWTBAMProvider(QObject* parent) : WWTBAMHolder(ChallengeTrack::waec(), parent) {}
};
