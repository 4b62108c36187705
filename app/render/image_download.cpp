/*
 * Downloads an image and saves it under a fresh name in the temporary folder, giving back the
 * file's path.
 */
#include "render/image_download.h"

#include "services/network/service_client.h"
#include "services/network/service_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace ImageDownload {

QString extensionOf(const QString& path) {
    const QString piece = path.section(QLatin1Char('.'), 1, 1);
    QString extension;
    for (QChar c : piece) {
        // Stops at the first unsuitable character or after eight: `a.png?x=1` gives "png", and
        // `a.tar.gz` gives "tar".
        if (c.unicode() > 127 || !c.isLetterOrNumber() || extension.size() == 8)
            break;
        extension.append(c);
    }
    return extension.isEmpty() ? QStringLiteral("img") : extension;
}

QCoro::Task<QString> urlToImage(const QString& path) {
    if (path.isEmpty())
        co_return QString();
    const ServiceReply reply = co_await ServiceClient::get(path, HeaderSet::AnonymousRead);
    // Status 0 means no answer arrived; an answer with an error status is still written out.
    if (reply.status == 0)
        throw ServiceError(reply.errorText.isEmpty() ? QStringLiteral("No answer from the service")
                                                     : reply.errorText);
    const QString extension = extensionOf(path);
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (;; ++stamp) {
        QFile file(QDir::temp().filePath(QStringLiteral("%1.%2").arg(stamp).arg(extension)));
        // Never overwrite: two images fetched within one millisecond get neighbouring names.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next millisecond value. Other failures, such as a
            // folder that cannot be written, must throw, or the loop would never end.
            if (file.exists())
                continue;
            throw ServiceError(file.errorString());
        }
        if (file.write(reply.body) != reply.body.size())
            throw ServiceError(file.errorString());
        co_return file.fileName();
    }
}

} // namespace ImageDownload
