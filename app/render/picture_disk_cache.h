#pragma once

#include <QImage>
#include <QString>
#include <optional>

// Pictures kept on disk as PNG files under a key naming everything that shapes them, so that
// one drawn once is read back rather than drawn again. A file is named by a digest of its key
// and also carries the key itself; a file that does not decode, or whose key differs, is
// ignored (and replaced by the next store). The folder is kept under a size bound by removing
// the least recently used files.
// Not thread-safe: each user keeps its own or guards it.
class PictureDiskCache {
public:
    // `directory` empty: nothing is kept. `tag` names the key inside the files.
    PictureDiskCache(QString directory, QString tag, qint64 maxBytes);

    // <cache location>/`folder` (under QStandardPaths' test folders in test mode); empty when
    // the platform has no cache location.
    static QString defaultDirectory(const QString& folder);

    bool enabled() const { return !m_directory.isEmpty(); }
    std::optional<QImage> find(const QString& key) const;
    void store(const QString& key, const QImage& image);
    // Removes the least recently used files until the folder is within the bound.
    void trim();

    QString fileOf(const QString& key) const;

private:
    QString m_directory;
    QString m_tag;
    qint64 m_maxBytes;
    qint64 m_writtenSinceTrim = 0;
};
