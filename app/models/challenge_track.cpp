/*
 * Holds the two fixed settings of the challenge game, each built on first use and tied to its
 * question track, and finds one by its exact, case-sensitive name.
 */
#include "models/challenge_track.h"

ChallengeTrack::ChallengeTrack(const Track& bankTrack, const char* trackName, const char* prefix,
                               int count, bool awake)
    : bank(bankTrack), name(QString::fromLatin1(trackName)),
      servicePrefix(QString::fromLatin1(prefix)), home(QLatin1Char('/') + name), slotCount(count),
      keepsDisplayAwake(awake) {}

const ChallengeTrack& ChallengeTrack::utme() {
    // A function-local static is built once, even with several threads calling, and lives until
    // the program ends, so references to it stay good.
    static const ChallengeTrack track(Track::utme(), "utme", "/api/wwtbam", 3, false);
    return track;
}

const ChallengeTrack& ChallengeTrack::waec() {
    static const ChallengeTrack track(Track::waec(), "waec", "/api/waec/wwtbam", 8, true);
    return track;
}

const ChallengeTrack* ChallengeTrack::byName(const QString& name) {
    if (name == QLatin1String("utme"))
        return &utme();
    if (name == QLatin1String("waec"))
        return &waec();
    return nullptr;
}
