#pragma once

#include <QCache>
#include <QColor>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <deque>
#include <memory>

class FormulaWorker;

// What to draw: a LaTeX expression at a size and weight, in a colour, for a screen with `scale`
// device pixels per logical pixel.
struct FormulaRequest {
    QString latex;
    int pixelSize = 16;
    int weight = 600;
    QColor colour = Qt::black;
    qreal scale = 1;

    QString cacheKey() const;
};

// Typesets formulas with MathJax on a thread of its own and paints them into images, keeping the
// images it made in memory and, given a folder, on disk. Requests queue up on the worker; the
// calling thread never waits. MathJax is loaded by the first formula that is not on disk (or by
// warmUp()), not before: a screen without formulas never pays for it.
// A formula MathJax cannot parse comes back as MathJax's error node (its message in red); when
// the typesetter itself cannot run, the LaTeX source is drawn in red instead.
class FormulaRenderer : public QObject {
    Q_OBJECT
public:
    // `diskCacheDir` empty: images are kept in memory only (FormulaDiskCache::defaultDirectory()
    // is the application's folder).
    explicit FormulaRenderer(const QString& bundlePath = {}, const QString& diskCacheDir = {},
                             QObject* parent = nullptr);
    ~FormulaRenderer() override;

    // The image of `request`, from memory when it was drawn before. Any thread may ask. A
    // request waiting as a prefetch moves ahead of the other prefetches.
    QFuture<QImage> render(const FormulaRequest& request);
    // Typesets these formulas ahead, behind every request for an image on screen, e.g. the
    // formulas of a session while it loads. Formulas in memory or already queued are skipped.
    void prefetch(const QList<FormulaRequest>& requests);
    // Loads MathJax on the worker now, e.g. when a screen with formulas is about to open.
    void warmUp();
    // Takes no more requests (later ones end cancelled), drops the queued ones and waits for the
    // load or typeset in progress to end on its own. Destruction interrupts it instead, and Qt
    // 6.4's QJSEngine, interrupted inside evaluate(), never frees its heap's strings: code that
    // checks for leaks drains before it lets the renderer go.
    void drain();

    QThread* workerThread() { return &m_thread; }
    int cachedCount() const;
    // Formulas MathJax typeset, as opposed to those found in memory or on disk.
    int typesetCount() const;
    void clearCache();

    // The image shown when the typesetter cannot run at all.
    static QImage fallbackImage(const FormulaRequest& request);

    // An image drawn in place of a formula carries why under this text key (QImage::text):
    // MathJax's message, or the typesetter's failure; a typeset formula has none.
    static constexpr const char* kErrorKey = "formula-error";

private:
    struct Job;
    QFuture<QImage> enqueue(const FormulaRequest& request, const QString& key, bool ahead);
    void runNext();
    void store(const QString& key, const QImage& image);

    QThread m_thread;
    FormulaWorker* m_worker;
    mutable QMutex m_mutex;
    bool m_drained = false;
    QCache<QString, QImage> m_cache;
    QHash<QString, QFuture<QImage>> m_pending;
    // Waiting requests: those for the screen first, prefetches after them. Every job queues one
    // runNext() on the worker, which takes the first job of either queue.
    std::deque<std::shared_ptr<Job>> m_shown;
    std::deque<std::shared_ptr<Job>> m_ahead;
};
