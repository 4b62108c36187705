#pragma once

#include "render/formula_renderer.h"
#include "render/picture_disk_cache.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Typeset formulas kept on disk (PictureDiskCache), so that a formula is typeset once per
// installation. The key is everything that shapes the picture: the LaTeX, size, weight, colour,
// pixel ratio and the typesetter's version (a digest of its bundle), so a new MathJax build never
// serves an old picture; a file that does not match is typeset again.
// Not thread-safe: FormulaRenderer uses it from its worker thread only.
class FormulaDiskCache {
public:
    static constexpr qint64 kDefaultMaxBytes = 32 * 1024 * 1024;

    // `directory` empty: nothing is kept. `typesetterVersion` empty: nothing is kept either.
    FormulaDiskCache(QString directory, QByteArray typesetterVersion,
                     qint64 maxBytes = kDefaultMaxBytes);

    // <cache location>/formulas (under QStandardPaths' test folders in test mode).
    static QString defaultDirectory();
    // A digest of the bundle file, or nothing when it cannot be read.
    static QByteArray versionOfBundle(const QString& bundlePath);

    bool enabled() const { return m_pictures.enabled(); }
    std::optional<QImage> find(const FormulaRequest& request) const;
    void store(const FormulaRequest& request, const QImage& image);
    // Removes the least recently used files until the folder is within the bound.
    void trim();

    QString fileOf(const FormulaRequest& request) const;

private:
    QString keyOf(const FormulaRequest& request) const;

    QByteArray m_version;
    PictureDiskCache m_pictures;
};
