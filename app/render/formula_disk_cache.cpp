/*
 * Stores typeset formulas in a PictureDiskCache under a text key made of the typesetter's version
 * and the request's own cache key. Finding, storing and naming a file all go through keyOf, so
 * they agree on the entry.
 */
#include "render/formula_disk_cache.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

const QString kKeyText = QStringLiteral("studyquill-formula");

} // namespace

// m_version must stay declared before m_pictures in the class, because the initialiser of
// m_pictures reads it.
FormulaDiskCache::FormulaDiskCache(QString directory, QByteArray typesetterVersion, qint64 maxBytes)
    : m_version(std::move(typesetterVersion)),
      // Without a version nothing is kept: an old picture could not be told from a new one.
      m_pictures(m_version.isEmpty() ? QString() : std::move(directory), kKeyText, maxBytes) {}

QString FormulaDiskCache::defaultDirectory() {
    return PictureDiskCache::defaultDirectory(QStringLiteral("formulas"));
}

QByteArray FormulaDiskCache::versionOfBundle(const QString& bundlePath) {
    QFile file(bundlePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    // Hex takes two characters per byte, so these 16 characters are the first 8 of the digest's 20
    // bytes.
    return hash.result().toHex().left(16);
}

QString FormulaDiskCache::keyOf(const FormulaRequest& request) const {
    return QString::fromLatin1(m_version) + QLatin1Char('|') + request.cacheKey();
}

QString FormulaDiskCache::fileOf(const FormulaRequest& request) const {
    return m_pictures.fileOf(keyOf(request));
}

std::optional<QImage> FormulaDiskCache::find(const FormulaRequest& request) const {
    std::optional<QImage> image = m_pictures.find(keyOf(request));
    if (!image)
        return std::nullopt;
    // The ratio comes from the request: at scale 2 a picture 80 pixels wide is laid out 40 wide.
    image->setDevicePixelRatio(request.scale);
    return image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void FormulaDiskCache::store(const FormulaRequest& request, const QImage& image) {
    m_pictures.store(keyOf(request), image);
}

void FormulaDiskCache::trim() {
    m_pictures.trim();
}
