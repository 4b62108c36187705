#pragma once

#include "models/score.h"
#include "models/track.h"

#include <QImage>
#include <QString>
#include <qcoro/qcorotask.h>

// The picture of a share: 300 × 300 at pixel ratio 1, drawn off screen with QPainter (so it is
// the same whatever window is open), then written to "image.png" in the documents folder and
// handed to the share plug-in with the share's subject and text.
namespace ScoreShare {

inline constexpr int kSide = 300;

// The store badges are the module's assets android-download.png and ios-download.jpg.
QImage render(const Track& track, const Score& session, const QString& userName);

// "image.png" beside the database, replaced by every share.
QString filePath();

// Writes the picture and shares it; false when nothing was handed over (logged).
QCoro::Task<bool> share(const Track& track, Score session, QString userName);

} // namespace ScoreShare
