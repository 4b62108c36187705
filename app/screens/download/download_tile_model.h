#pragma once

#include "models/subject.h"
#include "providers/bank_download.h"
#include "screens/list_model.h"

#include <QDateTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One subject's tile on the download screen.
struct DownloadTile {
    Subject subject;
    bool lookedUp = false;    // the marker has been looked up once
    bool downloading = false; // a download of this tile is running (or several)
    bool downloaded = false;  // a marker exists, or a download just finished
    QString progressText = QStringLiteral("Downloading 1 of 2");
    QString idleText = QStringLiteral("Download");
    QVariant marker;        // the earliest download marker row, or null
    QString failure;        // why the last download stored nothing; empty otherwise
    qint64 bankBytes = 0;   // what a download costs, 0 when unknown
    qint64 jsonBytes = 0;   // what it inflates to, 0 when unknown
    int running = 0;        // downloads of this tile in flight
    double progress = 0;    // 0 to 1, of the latest download
    SharedProgress counter; // of the latest download

    // "Downloaded 3 minutes ago", the step text while downloading, the failure, or the idle text.
    QString subtitle(const QDateTime& now) const;
    // "2.4 MB" before the first download; empty when downloaded or unknown.
    QString sizeText() const;
    bool operator==(const DownloadTile& other) const;
};

// The subject tiles of one tab of the download screen, in the subject list's order.
class DownloadTileModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tiles belong to a download tab")

public:
    enum Role {
        SubjectIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        DownloadingRole,
        DownloadedRole,
        FailedRole,
        ProgressRole,
        SizeTextRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_tiles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<DownloadTile>& tiles() const { return m_tiles; }
    void setTiles(QList<DownloadTile> tiles) { replaceRows(m_tiles, std::move(tiles)); }
    void setTile(int row, DownloadTile tile) { setRow(m_tiles, row, std::move(tile)); }
    // The row of the subject's tile, -1 when the list no longer has it.
    int rowOf(qint64 subjectId) const;
    // A tile was tapped; the tab that owns the model acts on it.
    Q_INVOKABLE void tap(int row) { emit tapped(row); }

signals:
    void tapped(int row);

private:
    QList<DownloadTile> m_tiles;
};

// "850 KB", "2.4 MB": a size as students buy data.
QString dataSizeText(qint64 bytes);
