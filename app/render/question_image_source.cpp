/*
 * Turns a track and image name into a status and a local file address. Each change starts load(),
 * which resets both and raises m_generation; finish() accepts just the result carrying the current
 * number, so a slow answer for an earlier image cannot replace a later one.
 */
#include "render/question_image_source.h"

#include "render/question_image_cache.h"

QuestionImageSource::QuestionImageSource(QObject* parent)
    : QuestionImageSource(&QuestionImageCache::shared(), parent) {}

QuestionImageSource::QuestionImageSource(QuestionImageCache* cache, QObject* parent)
    : QObject(parent), m_cache(cache) {}

void QuestionImageSource::setTrack(const QString& track) {
    if (track == m_track)
        return;
    m_track = track;
    emit requestChanged();
    load();
}

void QuestionImageSource::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    emit requestChanged();
    load();
}

void QuestionImageSource::load() {
    // Raised even for an empty name, so clearing the name also disowns a download still running.
    const quint64 generation = ++m_generation;
    m_source.clear();
    m_status = m_name.isEmpty() ? Null : Loading;
    emit statusChanged();
    if (m_name.isEmpty())
        return;
    QCoro::connect(m_cache->localFile(m_track, m_name), this,
                   [this, generation](const QString& file) { finish(generation, file); });
}

void QuestionImageSource::finish(quint64 generation, const QString& file) {
    if (generation != m_generation)
        return;
    m_status = file.isEmpty() ? Error : Ready;
    m_source = file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
    emit statusChanged();
}
