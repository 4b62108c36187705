#pragma once

#include <QByteArray>
#include <QColor>
#include <QJSValue>
#include <QSizeF>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QFile;
class QJSEngine;

// One typeset formula: a self-contained SVG, its size in pixels and where its baseline lies.
struct FormulaSvg {
    QByteArray svg;
    QSizeF size;
    qreal baseline = 0;
    bool parseError = false; // MathJax drew its error node in place of the formula
    QString errorMessage;    // MathJax's message when it did
};

// MathJax (bundled by the build into one ES module, or an older build's script) inside a
// QJSEngine. The engine belongs to the thread that creates this object and must only be used
// there.
class MathJaxEngine {
public:
    static QString defaultBundle() { return QStringLiteral(":/studyquill/mathjax/typeset.mjs"); }

    explicit MathJaxEngine(const QString& bundlePath = defaultBundle());
    ~MathJaxEngine();
    MathJaxEngine(const MathJaxEngine&) = delete;
    MathJaxEngine& operator=(const MathJaxEngine&) = delete;

    // Evaluates the bundle once; false (with the reason in errorString()) when it cannot run.
    bool load();
    // Who writes the SVG text: the bundle's own writer, or MathJax's serializer, which gives the
    // same text more slowly (the tests compare them).
    enum class Serializer { Own, MathJax };
    // Nothing when the bundle is not loaded or the script failed.
    std::optional<FormulaSvg> typeset(const QString& tex, int pixelSize, int weight,
                                      const QColor& colour,
                                      Serializer serializer = Serializer::Own);
    QString errorString() const { return m_error; }
    // Any thread: ends the load or typeset in progress; nothing runs in this engine afterwards.
    void interrupt();

private:
    QJSValue loadModule();
    QJSValue loadScript(QFile& file);

    QString m_bundlePath;
    std::unique_ptr<QJSEngine> m_engine;
    QJSValue m_typeset;
    QString m_error;
    bool m_tried = false;
    std::atomic<bool> m_interrupted{false};
    std::atomic<QJSEngine*> m_running{nullptr}; // m_engine, for interrupt() on another thread
};
