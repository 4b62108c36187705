/*
 * Works out what a subject picker may do with a user's challenge subjects and which notice to
 * give. slotsOf reads the track's slots into a list, isComplete tests that list, and the verdict
 * and notice functions build on the two. Nothing is stored here: each answer is derived afresh
 * from the track and user passed in.
 */
#include "screens/challenge/challenge_subject_rules.h"

#include "helpers/utils_helper.h"

#include <QSet>
#include <algorithm>

// A set keeps one of each value, so it ends up smaller than the list when something repeats: 5, 7,
// 5 gives 2 against 3.
bool UtilsHelper::hasDuplicates(const QList<qint64>& values) {
    return QSet<qint64>(values.begin(), values.end()).size() < values.size();
}

namespace ChallengeSubjectRules {
namespace {

// Compares addresses, so the track must be the shared WAEC object itself; a copy of it would be
// handled as UTME.
bool waec(const ChallengeTrack& track) {
    return &track == &ChallengeTrack::waec();
}

bool filled(const QVariant& value) {
    return value.isValid() && !value.isNull();
}

} // namespace

QList<QVariant> slotsOf(const ChallengeTrack& track, const User& user) {
    QList<QVariant> values;
    for (int slot = 1; slot <= track.slotCount; ++slot)
        values << (waec(track) ? user.waecSubject(slot) : user.utmeSubject(slot));
    return values;
}

bool isComplete(const ChallengeTrack& track, const std::optional<User>& user) {
    if (!user)
        return false;
    const QList<QVariant> values = slotsOf(track, *user);
    return std::all_of(values.begin(), values.end(), filled);
}

PickerVerdict verdict(const ChallengeTrack& track, const std::optional<User>& user,
                      bool chosenSinceSaved) {
    // The choices are written into the user in memory, so "what was chosen" and "what is
    // held" are one user once anything was chosen.
    const bool complete = isComplete(track, user);
    if (complete && !chosenSinceSaved)
        return {false, QStringLiteral("User subjects successfully added"), true};
    if (!complete)
        return {false,
                waec(track) ? QStringLiteral("You need to select 8 subjects")
                            : QStringLiteral("You need to select at least 3 subjects"),
                false};
    // Only a complete user with new choices gets this far, so `user` holds a value and no slot is
    // empty.
    QList<qint64> ids;
    for (const QVariant& value : slotsOf(track, *user))
        ids << value.toLongLong();
    if (UtilsHelper::hasDuplicates(ids))
        return {false,
                waec(track) ? QStringLiteral("You need to select 8 different subjects")
                            : QStringLiteral("You need to select 3 different subjects"),
                false};
    return {true, QString(), false};
}

PickerVerdict afterUpdate(const ChallengeTrack& track, const std::optional<User>& user) {
    // For an empty list value(0) yields an invalid QVariant, which filled() rejects.
    if (!user || !filled(slotsOf(track, *user).value(0)))
        return {false, QStringLiteral("An error occurred"), false};
    return {false,
            waec(track) ? QStringLiteral("WAEC subjects successfully added")
                        : QStringLiteral("User subjects successfully added"),
            true};
}

QString missingSubjectsNotice(const ChallengeTrack& track, const std::optional<User>& user) {
    if (isComplete(track, user))
        return {};
    return waec(track) ? QStringLiteral("You need to pick and set eight WAEC subjects")
                       : QStringLiteral("You need to pick and set three subjects");
}

} // namespace ChallengeSubjectRules
