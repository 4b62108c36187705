#include "render/picture_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <vector>

PictureDiskCache::PictureDiskCache(QString directory, QString tag, qint64 maxBytes)
    : m_directory(std::move(directory)), m_tag(std::move(tag)), m_maxBytes(maxBytes) {
    if (enabled())
        QDir().mkpath(m_directory);
}

QString PictureDiskCache::defaultDirectory(const QString& folder) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(folder);
}

QString PictureDiskCache::fileOf(const QString& key) const {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(m_directory).filePath(QString::fromLatin1(digest) + QStringLiteral(".png"));
}

std::optional<QImage> PictureDiskCache::find(const QString& key) const {
    if (!enabled())
        return std::nullopt;
    const QString path = fileOf(key);
    QImageReader reader(path, "png");
    if (!reader.canRead())
        return std::nullopt;
    // The key is read before the pixels: a file made for another picture is not decoded.
    if (reader.text(m_tag) != key)
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    // Touched, so that trimming removes what was not shown for longest.
    QFile(path).setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return image;
}

void PictureDiskCache::store(const QString& key, const QImage& image) {
    if (!enabled() || image.isNull())
        return;
    QImage tagged = image;
    tagged.setText(m_tag, key);
    // Written beside its place and renamed into it, so a reader never meets half a file. Not
    // flushed to the disk (QSaveFile would, at some milliseconds a file on a busy disk): after a
    // power cut a damaged file fails its check and the picture is drawn again.
    const QString path = fileOf(key);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX.part"));
    if (!file.open() || !tagged.save(&file, "png"))
        return;
    const qint64 written = file.pos();
    file.close();
    QFile::remove(path);
    if (!file.rename(path))
        return;
    file.setAutoRemove(false);
    m_writtenSinceTrim += written;
    if (m_writtenSinceTrim > m_maxBytes / 8)
        trim();
}

void PictureDiskCache::trim() {
    m_writtenSinceTrim = 0;
    if (!enabled())
        return;
    struct Entry {
        QString path;
        qint64 size;
        QDateTime used;
    };
    std::vector<Entry> entries;
    qint64 total = 0;
    QDirIterator files(m_directory, {QStringLiteral("*.png")}, QDir::Files);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        entries.push_back({info.filePath(), info.size(), info.lastModified()});
        total += info.size();
    }
    if (total <= m_maxBytes)
        return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // Down to three quarters, so that the next trim is not one file away.
    for (const Entry& entry : entries) {
        if (total <= m_maxBytes * 3 / 4)
            break;
        if (QFile::remove(entry.path))
            total -= entry.size;
    }
}
