#pragma once

#include <QCache>
#include <QColor>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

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
// images it made in memory. Requests queue up on the worker; the calling thread never waits.
// A formula MathJax cannot parse comes back as MathJax's error node (its message in red); when
// the typesetter itself cannot run, the LaTeX source is drawn in red instead.
class FormulaRenderer : public QObject {
    Q_OBJECT
public:
    explicit FormulaRenderer(const QString& bundlePath = {}, QObject* parent = nullptr);
    ~FormulaRenderer() override;

    // The image of `request`, from memory when it was drawn before. Any thread may ask.
    QFuture<QImage> render(const FormulaRequest& request);

    QThread* workerThread() { return &m_thread; }
    int cachedCount() const;
    void clearCache();

    // The image shown when the typesetter cannot run at all.
    static QImage fallbackImage(const FormulaRequest& request);

    // An image drawn in place of a formula carries why under this text key (QImage::text):
    // MathJax's message, or the typesetter's failure; a typeset formula has none.
    static constexpr const char* kErrorKey = "formula-error";

private:
    void store(const QString& key, const QImage& image);

    QThread m_thread;
    FormulaWorker* m_worker;
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_cache;
    QHash<QString, QFuture<QImage>> m_pending;
};
