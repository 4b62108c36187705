/*
 * Resolves a track and image name to a local file, downloading it on first use. localFile() checks
 * both, looks on disk, then either joins a running download of the same file or starts fetch().
 * Concurrent callers meet through m_inFlight, which marks the paths being downloaded, and the
 * fetched signal, which hands the result to those waiting. Neither is locked, so the calls belong
 * on one thread.
 */
#include "render/question_image_cache.h"

#include "helpers/logging.h"
#include "services/network/service_client.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace {

// An extension worth keeping on the cached file: a few letters or digits.
QString safeSuffix(const QString& name) {
    // Just the part after the last dot counts, in lower case: "Fig.PNG" gives "png", while
    // "scan.jp_g" gives nothing because of the underscore.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty() || suffix.size() > 5)
        return {};
    for (QChar c : suffix) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return {};
    }
    return suffix;
}

} // namespace

QuestionImageCache::QuestionImageCache(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {}

QuestionImageCache& QuestionImageCache::shared() {
    // Never deleted, so its destructor does not run during static destruction, when the
    // application object may already be gone.
    static QuestionImageCache* cache =
        new QuestionImageCache(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QStringLiteral("question_images")));
    return *cache;
}

QString QuestionImageCache::trackPath(const QString& track) {
    if (track == QLatin1String("utme"))
        return QStringLiteral("/api/static/images/question/");
    if (track == QLatin1String("waec"))
        return QStringLiteral("/api/waec/static/images/question/");
    if (track == QLatin1String("putme"))
        return QStringLiteral("/api/putme/static/images/question/");
    // The forum's pictures: names the service made, cached the same way.
    if (track == QLatin1String("article"))
        return QStringLiteral("/api/static/images/article/");
    if (track == QLatin1String("comment"))
        return QStringLiteral("/api/static/images/comment/");
    return {};
}

bool QuestionImageCache::isSafeName(const QString& name) {
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // Format characters are invisible but can change how a name reads, as U+202E does by
        // reversing the text after it.
        if (u < 0x20 || u == 0x7f || u == '/' || u == '\\' || u == ':' ||
            c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

// The track is part of the digested text, so "utme/1.png" and "waec/1.png" get separate files. The
// 32 hex digits kept are the first 128 bits of the digest.
QString QuestionImageCache::cachedPath(const QString& track, const QString& name) const {
    // A digest as the file name: no name from the service ever becomes part of a path.
    const QByteArray digest = QCryptographicHash::hash((track + QLatin1Char('/') + name).toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(32);
    const QString suffix = safeSuffix(name);
    return QDir(m_folder).filePath(QString::fromLatin1(digest) +
                                   (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

QCoro::Task<QString> QuestionImageCache::localFile(const QString& track, const QString& name) {
    const QString base = trackPath(track);
    if (name.isEmpty() || base.isEmpty())
        co_return QString();
    if (!isSafeName(name)) {
        // Percent-encoded, so that control characters in the name cannot forge log lines.
        Log::debug(QStringLiteral("refused image name ") +
                       QString::fromLatin1(QUrl::toPercentEncoding(name)),
                   QStringLiteral("QuestionImageCache - localFile"));
        co_return QString();
    }
    const QString file = cachedPath(track, name);
    // A file already on disk is returned whatever its age, without asking the service again.
    if (QFileInfo::exists(file))
        co_return file;
    if (m_inFlight.contains(file)) {
        // Someone is fetching it already: wait for that fetch instead of asking twice.
        for (;;) {
            // The signal fires for each download that ends, so a waiter compares the key and waits
            // again when it names another file.
            const auto [key, result] = co_await qCoro(this, &QuestionImageCache::fetched);
            if (key == file)
                co_return result;
        }
    }
    m_inFlight.insert(file);
    const QString result = co_await fetch(base + ServiceClient::segment(name), file);
    // Removed before the signal, so that a caller asking again in response to a failure starts a
    // new fetch rather than waiting for one that has ended.
    m_inFlight.remove(file);
    emit fetched(file, result);
    co_return result;
}

// Both parameters are references used after the first co_await; they stay valid because
// localFile() holds the strings until this task completes.
QCoro::Task<QString> QuestionImageCache::fetch(const QString& path, const QString& file) {
    const ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AnonymousRead);
    if (reply.status != 200) {
        Log::debug(
            QStringLiteral("status %1 for %2 %3").arg(reply.status).arg(path, reply.errorText),
            QStringLiteral("QuestionImageCache - fetch"));
        co_return QString();
    }
    QDir().mkpath(m_folder);
    // Written under a temporary name and renamed, so a half-written image is never shown.
    QSaveFile out(file);
    // A short write counts as failure too. Leaving without a successful commit() discards the
    // temporary file, so the next request tries the download again.
    if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() ||
        !out.commit()) {
        Log::debug(out.errorString(), QStringLiteral("QuestionImageCache - fetch"));
        co_return QString();
    }
    co_return file;
}
