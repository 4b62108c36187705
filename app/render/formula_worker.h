#pragma once

#include "render/formula_disk_cache.h"
#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <optional>

// Lives on FormulaRenderer's thread: owns the MathJax engine and the disk cache, and turns
// requests into images.
class FormulaWorker : public QObject {
    Q_OBJECT
public:
    FormulaWorker(const QString& bundlePath, const QString& diskCacheDir);
    // Writes what is still unsaved.
    ~FormulaWorker() override;

    // Loads the typesetter ahead of the first formula.
    void warmUp();
    // From disk when the same formula was typeset before, else typeset; a typeset picture waits
    // for saveUnsaved(), so that writing it never delays the next formula on screen.
    QImage draw(const FormulaRequest& request);
    // Puts every picture typeset since the last call on disk.
    void saveUnsaved();
    // Any thread: ends a load or typeset in progress and keeps the engine from starting again.
    void stop() { m_engine.interrupt(); }
    // Any thread: how many formulas MathJax has typeset (not those read from disk).
    int typesetCount() const { return m_typesetCount; }

private:
    QImage typeset(const FormulaRequest& request, bool& keep);
    FormulaDiskCache& diskCache();

    MathJaxEngine m_engine;
    QString m_bundlePath;
    QString m_diskCacheDir;
    std::optional<FormulaDiskCache> m_diskCache; // made on first use: it reads the bundle
    QList<std::pair<FormulaRequest, QImage>> m_unsaved;
    bool m_reportedFailure = false;
    std::atomic<int> m_typesetCount{0};
};
