#include "render/formula_disk_cache.h"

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

namespace {

const QString kKeyText = QStringLiteral("studyquill-formula");

} // namespace

FormulaDiskCache::FormulaDiskCache(QString directory, QByteArray typesetterVersion, qint64 maxBytes)
    : m_directory(std::move(directory)), m_version(std::move(typesetterVersion)),
      m_maxBytes(maxBytes) {
    if (enabled())
        QDir().mkpath(m_directory);
}

QString FormulaDiskCache::defaultDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("formulas"));
}

QByteArray FormulaDiskCache::versionOfBundle(const QString& bundlePath) {
    QFile file(bundlePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex().left(16);
}

QString FormulaDiskCache::keyOf(const FormulaRequest& request) const {
    return QString::fromLatin1(m_version) + QLatin1Char('|') + request.cacheKey();
}

QString FormulaDiskCache::fileOf(const FormulaRequest& request) const {
    const QByteArray digest =
        QCryptographicHash::hash(keyOf(request).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(m_directory).filePath(QString::fromLatin1(digest) + QStringLiteral(".png"));
}

std::optional<QImage> FormulaDiskCache::find(const FormulaRequest& request) const {
    if (!enabled())
        return std::nullopt;
    const QString path = fileOf(request);
    QImageReader reader(path, "png");
    if (!reader.canRead())
        return std::nullopt;
    // The key is read before the pixels: a file made for another formula is not decoded.
    if (reader.text(kKeyText) != keyOf(request))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    // Touched, so that trimming removes what was not shown for longest.
    QFile(path).setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    image.setDevicePixelRatio(request.scale);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void FormulaDiskCache::store(const FormulaRequest& request, const QImage& image) {
    if (!enabled() || image.isNull())
        return;
    QImage tagged = image;
    tagged.setText(kKeyText, keyOf(request));
    // Written beside its place and renamed into it, so a reader never meets half a file. Not
    // flushed to the disk (QSaveFile would, at some milliseconds a file on a busy disk): after a
    // power cut a damaged file fails its check and the formula is typeset again.
    const QString path = fileOf(request);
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

void FormulaDiskCache::trim() {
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
