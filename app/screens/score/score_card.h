#pragma once

#include "models/score.h"
#include "models/track.h"

#include <QColor>
#include <QString>

// What a score card says about one session record (Score::processScore), for every track: the
// chips, the badge and its colour, and the texts of a share.
namespace ScoreCard {

// UTME: the sum of the subjects' scores over 100 per subject ("260/400").
QString calcFinalScore(const Score& session);
// The same as a percentage; 0 for a session without subjects.
double calcFinalScorePercentage(const Score& session);

// "2024 English (80/100)"; post-UTME "English (80)". A subject missing from the local store is
// named by its number.
QString chipText(const Track& track, const Subject& subject);
// UTME the final score, the other tracks the session score over 100.
QString badgeText(const Track& track, const Score& session);
// Post-UTME "Institution - UNILAG"; empty for the other tracks.
QString titleLine(const Track& track, const Score& session);
// The badge's ground, by the session score against 100 per subject (UtilsHelper.getScoreColor).
QColor getScoreColor(const Score& session);

// The WAEC grade shown in the share image's circle (a score of 30 to 39 shows a phrase).
QString waecCircleGrade(int score);
// The result text of a share, by track and band. `userName` is the signed-in user's name.
QString determineShareText(const Track& track, const Score& session, const QString& userName);
// WAEC: the shorter text printed on the share image.
QString determineShareTextWithoutSubject(int score, const QString& userName);

// The share image's title, circle text and text.
QString imageTitle(const Track& track, const Score& session);
QString circleText(const Track& track, const Score& session);
QString imageText(const Track& track, const Score& session, const QString& userName);
// The share's subject, and the whole text with the two store links.
QString shareSubject(const Track& track, const Score& session);
QString shareText(const Track& track, const Score& session, const QString& userName);

// Build settings: the web address on the image and the two store links of every share text.
QString websiteAddress();
QString androidStoreLink();
QString iosStoreLink();

} // namespace ScoreCard
