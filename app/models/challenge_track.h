#pragma once

#include "models/track.h"

#include <QString>

// What differs between the UTME and the WAEC copy of the challenge game. Only the two
// instances below exist, so code may keep references to them.
class ChallengeTrack {
public:
    static const ChallengeTrack& utme();
    static const ChallengeTrack& waec();
    // The game of "utme" or "waec"; nullptr for anything else.
    static const ChallengeTrack* byName(const QString& name);

    ChallengeTrack(const ChallengeTrack&) = delete;
    ChallengeTrack& operator=(const ChallengeTrack&) = delete;

    const Track& bank;     // whose question records the game plays
    QString name;          // "utme"
    QString servicePrefix; // "/api/wwtbam"
    QString home;          // "/utme", the track's home screen
    int slotCount;         // challenge subjects: 3 or 8
    bool keepsDisplayAwake;

private:
    ChallengeTrack(const Track& bankTrack, const char* trackName, const char* prefix, int count,
                   bool awake);
};
