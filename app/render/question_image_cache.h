#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

// Question images, fetched once over HTTPS from the track's image folder on the service and then
// shown from a cache folder. Names come from the service, so a name that could reach outside the
// folder is refused without any request; the cached file's own name is derived from it.
class QuestionImageCache : public QObject {
    Q_OBJECT
public:
    explicit QuestionImageCache(const QString& folder, QObject* parent = nullptr);

    // The cache in the user's cache folder.
    static QuestionImageCache& shared();

    // Where the service keeps the question images of "utme", "waec" or "putme", or the forum
    // pictures of "article" or "comment"; empty otherwise.
    static QString trackPath(const QString& track);
    // A bare file name: no separators, no "..", no control characters, not hidden.
    static bool isSafeName(const QString& name);

    // The cached file of image `name`, fetching it first when needed; empty for an empty or
    // unsafe name, an unknown track, or a fetch that did not answer 200.
    QCoro::Task<QString> localFile(const QString& track, const QString& name);

    QString folder() const { return m_folder; }

signals:
    // Internal: a fetch other callers are waiting for has ended (`file` empty on failure).
    void fetched(const QString& key, const QString& file);

private:
    QString cachedPath(const QString& track, const QString& name) const;
    QCoro::Task<QString> fetch(const QString& path, const QString& file);

    QString m_folder;
    QSet<QString> m_inFlight; // files being fetched now
};
