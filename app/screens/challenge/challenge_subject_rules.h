#pragma once

#include "models/challenge_track.h"
#include "models/user.h"

#include <QString>
#include <optional>

// What "Submit" of a challenge subject picker does with the user as it stands: send the
// choices, or stop with a notice.
struct PickerVerdict {
    bool send = false;
    QString notice;       // empty when sending
    bool success = false; // the notice is a success notice
    bool operator==(const PickerVerdict&) const = default;
};

namespace ChallengeSubjectRules {

// The slot values of the track (3 for UTME, 8 for WAEC), null where a slot is empty.
QList<QVariant> slotsOf(const ChallengeTrack& track, const User& user);
bool isComplete(const ChallengeTrack& track, const std::optional<User>& user);

// `chosenSinceSaved`: a subject was chosen on this picker, so the user in memory holds choices
// the service has not seen.
PickerVerdict verdict(const ChallengeTrack& track, const std::optional<User>& user,
                      bool chosenSinceSaved);

// The notices after the update: "An error occurred" when the first slot is empty, otherwise
// the track's success text.
PickerVerdict afterUpdate(const ChallengeTrack& track, const std::optional<User>& user);

// The error notice of the game's entry when the user's challenge subjects are not all set;
// empty when they are.
QString missingSubjectsNotice(const ChallengeTrack& track, const std::optional<User>& user);

} // namespace ChallengeSubjectRules
