/*
 * Hands out futures for formula images and draws the images one at a time on a worker thread.
 * render() answers from the memory cache or with the future already pending for the same key;
 * failing both, enqueue() files a job and posts one runNext(), which draws it, stores the image
 * and finishes the promise. The mutex guards the cache, the pending table, both queues and the
 * drained flag, and is not held while drawing.
 */
#include "render/formula_renderer.h"

#include "helpers/threads/background_priority.h"
#include "render/formula_worker.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPromise>
#include <algorithm>
#include <memory>

namespace {

// About 64 MB of formula images.
constexpr qsizetype kCacheKilobytes = 64 * 1024;

} // namespace

// The LaTeX is appended after the last arg(), so a %1 inside it is not taken for a placeholder,
// and bars in it cannot be confused with the separators before it. With the default fields, x^2
// gives 16|600|#ff000000|1|x^2.
QString FormulaRequest::cacheKey() const {
    return QStringLiteral("%1|%2|%3|%4|")
               .arg(pixelSize)
               .arg(weight)
               .arg(colour.name(QColor::HexArgb))
               .arg(scale) +
           latex;
}

struct FormulaRenderer::Job {
    FormulaRequest request;
    QString key;
    QPromise<QImage> promise;
};

FormulaRenderer::FormulaRenderer(const QString& bundlePath, const QString& diskCacheDir,
                                 QObject* parent)
    : QObject(parent), m_worker(new FormulaWorker(bundlePath, diskCacheDir)),
      m_cache(kCacheKilobytes) {
    m_thread.setObjectName(QStringLiteral("FormulaRenderer"));
    m_worker->moveToThread(&m_thread);
    // The engine is made, used and destroyed on the worker thread.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // Below the UI thread, so frames win a core the two share.
    connect(
        &m_thread, &QThread::started, m_worker, [] { BackgroundPriority::lowerCallingThread(); },
        Qt::DirectConnection);
    m_thread.start(QThread::LowPriority);
}

FormulaRenderer::~FormulaRenderer() {
    // A MathJax load or a long typeset in progress is cut short rather than waited for, and
    // whatever is still queued is dropped (its futures end cancelled).
    m_worker->stop();
    {
        QMutexLocker lock(&m_mutex);
        m_shown.clear();
        m_ahead.clear();
    }
    // quit() takes effect once the running call returns, which is why stop() comes first. wait()
    // then keeps the members alive until the worker thread has ended.
    m_thread.quit();
    m_thread.wait();
}

QFuture<QImage> FormulaRenderer::render(const FormulaRequest& request) {
    const QString key = request.cacheKey();
    QMutexLocker lock(&m_mutex);
    if (const QImage* cached = m_cache.object(key))
        return QtFuture::makeReadyFuture(*cached);
    if (const auto pending = m_pending.constFind(key); pending != m_pending.cend()) {
        const auto waiting = std::find_if(m_ahead.begin(), m_ahead.end(),
                                          [&key](const auto& job) { return job->key == key; });
        if (waiting != m_ahead.end()) {
            // The runNext() posted for this job stays valid after the move, because a call takes
            // whatever is at the front and is not tied to a job.
            m_shown.push_back(*waiting);
            m_ahead.erase(waiting);
        }
        return *pending;
    }
    return enqueue(request, key, false);
}

void FormulaRenderer::prefetch(const QList<FormulaRequest>& requests) {
    QMutexLocker lock(&m_mutex);
    for (const FormulaRequest& request : requests) {
        const QString key = request.cacheKey();
        if (!m_cache.contains(key) && !m_pending.contains(key))
            enqueue(request, key, true);
    }
}

void FormulaRenderer::warmUp() {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->warmUp(); }, Qt::QueuedConnection);
}

void FormulaRenderer::drain() {
    {
        QMutexLocker lock(&m_mutex);
        m_drained = true;
        // Forgetting the dropped keys lets a later request for one reach enqueue() and be refused
        // there, rather than share the future of a job that is gone.
        for (const auto& job : m_shown)
            m_pending.remove(job->key);
        for (const auto& job : m_ahead)
            m_pending.remove(job->key);
        m_shown.clear();
        m_ahead.clear();
    }
    // The empty call runs after the work in progress, so its return means that work is over. It
    // waits outside the lock, which runNext() needs to finish, and is skipped on the worker
    // thread, where it would deadlock.
    if (QThread::currentThread() != &m_thread)
        QMetaObject::invokeMethod(
            m_worker, [] {}, Qt::BlockingQueuedConnection);
}

// Called with m_mutex held.
QFuture<QImage> FormulaRenderer::enqueue(const FormulaRequest& request, const QString& key,
                                         bool ahead) {
    if (m_drained) {
        QPromise<QImage> refused;
        refused.start();
        refused.future().cancel();
        refused.finish();
        return refused.future();
    }
    auto job = std::make_shared<Job>(Job{request, key, {}});
    QFuture<QImage> future = job->promise.future();
    job->promise.start();
    m_pending.insert(key, future);
    (ahead ? m_ahead : m_shown).push_back(std::move(job));
    QMetaObject::invokeMethod(
        m_worker, [this] { runNext(); }, Qt::QueuedConnection);
    return future;
}

// On the worker thread.
void FormulaRenderer::runNext() {
    std::shared_ptr<Job> job;
    {
        QMutexLocker lock(&m_mutex);
        auto& queue = m_shown.empty() ? m_ahead : m_shown;
        // drain() empties the queues but not the calls already posted, so a call may find nothing
        // to do.
        if (queue.empty())
            return;
        job = std::move(queue.front());
        queue.pop_front();
    }
    const QImage image = m_worker->draw(job->request);
    // Stored before the promise finishes, so a request made in reaction to the future looks in the
    // cache and not at a spent job.
    store(job->key, image);
    job->promise.addResult(image);
    job->promise.finish();
    // Pictures go to disk once nothing waits, so a page of formulas is not held up by files.
    bool idle = false;
    {
        QMutexLocker lock(&m_mutex);
        idle = m_shown.empty() && m_ahead.empty();
    }
    if (idle)
        m_worker->saveUnsaved();
}

void FormulaRenderer::store(const QString& key, const QImage& image) {
    QMutexLocker lock(&m_mutex);
    m_pending.remove(key);
    // The cost is in kilobytes and at least 1, so tiny images count too: 200 by 50 pixels at 4
    // bytes each is 40000 bytes, cost 39. The cache owns the copy.
    m_cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

int FormulaRenderer::cachedCount() const {
    QMutexLocker lock(&m_mutex);
    return int(m_cache.count());
}

int FormulaRenderer::typesetCount() const {
    return m_worker->typesetCount();
}

void FormulaRenderer::clearCache() {
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
}

QImage FormulaRenderer::fallbackImage(const FormulaRequest& request) {
    QFont font;
    font.setPixelSize(request.pixelSize);
    const QFontMetricsF metrics(font);
    const QString text = request.latex.isEmpty() ? QStringLiteral("?") : request.latex;
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    QImage image((size * request.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical units: a box of 108 by 24 at scale 1.5 has
    // 162 by 36 pixels, and the font size needs no scaling.
    image.setDevicePixelRatio(request.scale);
    image.fill(QColor(0xfd, 0xec, 0xea));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0xc6, 0x28, 0x28));
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    return image;
}
