/*
 * Keeps the subject tiles of a download tab and derives what QML shows from them: the subtitle,
 * the size and the failed state are worked out at each read and not stored. A tile's states can
 * overlap, so the order of the checks decides which one is seen: a running download hides the
 * rest, then comes a finished one, then a failure.
 */
#include "screens/download/download_tile_model.h"

#include "helpers/clock.h"
#include "helpers/utils_helper.h"

QString dataSizeText(qint64 bytes) {
    // Units are decimal: 2,400,000 bytes give "2.4 MB". Below a million, adding 500 rounds to the
    // nearest thousand, so 849,600 gives "850 KB", and the lower bound shows "1 KB" even for 200
    // bytes.
    if (bytes < 1000 * 1000)
        return QStringLiteral("%1 KB").arg(std::max<qint64>(1, (bytes + 500) / 1000));
    return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
}

QString DownloadTile::subtitle(const QDateTime& now) const {
    if (downloading)
        return progressText;
    if (downloaded) {
        const QString createdAt = marker.toMap().value(QStringLiteral("created_at")).toString();
        return QStringLiteral("Downloaded ") +
               (createdAt.isEmpty() ? QString() : UtilsHelper::timeAgo(createdAt, now));
    }
    if (!failure.isEmpty())
        return QStringLiteral("Download failed: %1. Tap to try again").arg(failure);
    return idleText;
}

QString DownloadTile::sizeText() const {
    return downloaded || downloading || bankBytes <= 0 ? QString() : dataSizeText(bankBytes);
}

bool DownloadTile::operator==(const DownloadTile& other) const {
    return subject == other.subject && lookedUp == other.lookedUp &&
           downloading == other.downloading && downloaded == other.downloaded &&
           progressText == other.progressText && idleText == other.idleText &&
           marker == other.marker && failure == other.failure && bankBytes == other.bankBytes &&
           jsonBytes == other.jsonBytes && running == other.running && progress == other.progress &&
           counter == other.counter;
}

QVariant DownloadTileModel::data(const QModelIndex& index, int role) const {
    const DownloadTile* tile = rowAt(m_tiles, index);
    if (!tile)
        return {};
    switch (role) {
    case SubjectIdRole:
        return tile->subject.id();
    case NameRole:
        return tile->subject.name();
    case SubtitleRole:
        // The age is measured against the clock at the time of the read, so a shown age moves on
        // only when the view reads this role again.
        return tile->subtitle(Clock::now().toUTC());
    case DownloadingRole:
        return tile->downloading;
    case DownloadedRole:
        return tile->downloaded;
    case FailedRole:
        return !tile->downloading && !tile->downloaded && !tile->failure.isEmpty();
    case ProgressRole:
        return tile->progress;
    case SizeTextRole:
        return tile->sizeText();
    }
    return {};
}

int DownloadTileModel::rowOf(qint64 subjectId) const {
    for (int row = 0; row < m_tiles.size(); ++row) {
        if (m_tiles[row].subject.id() == subjectId)
            return row;
    }
    return -1;
}
