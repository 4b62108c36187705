#include "render/mathjax_engine.h"

#include <QFile>
#include <QJSEngine>
#include <QThread>
#include <atomic>

namespace {

// The bundle is ordinary ES5 output whose functions use `var`s declared further down, which
// QJSEngine's compiler reports once per name. Those reports say nothing about our code, so they
// are dropped while this thread evaluates the bundle; every other message passes through.
std::atomic<QThread*> g_quietThread{nullptr};
QtMessageHandler g_previousHandler = nullptr;

void dropCompilerNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QThread::currentThread() == g_quietThread.load() && context.category &&
        qstrcmp(context.category, "qt.qml.compiler") == 0)
        return;
    g_previousHandler(type, context, message);
}

class QuietCompilerNotes {
public:
    QuietCompilerNotes() {
        g_quietThread = QThread::currentThread();
        g_previousHandler = qInstallMessageHandler(dropCompilerNotes);
    }
    ~QuietCompilerNotes() {
        g_quietThread = nullptr;
        // Put back the previous handler unless someone installed another one meanwhile.
        const QtMessageHandler current = qInstallMessageHandler(g_previousHandler);
        if (current != dropCompilerNotes)
            qInstallMessageHandler(current);
    }
    QuietCompilerNotes(const QuietCompilerNotes&) = delete;
    QuietCompilerNotes& operator=(const QuietCompilerNotes&) = delete;
};

} // namespace

MathJaxEngine::MathJaxEngine(const QString& bundlePath) : m_bundlePath(bundlePath) {}

MathJaxEngine::~MathJaxEngine() {
    m_running = nullptr;
}

void MathJaxEngine::interrupt() {
    m_interrupted = true;
    if (QJSEngine* engine = m_running.load())
        engine->setInterrupted(true);
}

bool MathJaxEngine::load() {
    if (m_tried)
        return !m_typeset.isUndefined();
    m_tried = true;
    if (m_interrupted) {
        m_error = QStringLiteral("stopped before loading");
        return false;
    }
    QFile file(m_bundlePath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1: %2").arg(m_bundlePath, file.errorString());
        return false;
    }
    m_engine = std::make_unique<QJSEngine>();
    m_running = m_engine.get();
    if (m_interrupted)
        m_engine->setInterrupted(true);
    QJSValue typeset;
    {
        QuietCompilerNotes quiet;
        typeset = m_bundlePath.endsWith(QLatin1String(".mjs")) ? loadModule() : loadScript(file);
    }
    if (typeset.isError()) {
        m_error = QStringLiteral("%1 line %2: %3")
                      .arg(m_bundlePath, typeset.property(QStringLiteral("lineNumber")).toString(),
                           typeset.toString());
        return false;
    }
    if (!typeset.isCallable()) {
        m_error = m_bundlePath + QStringLiteral(" has no typeset function");
        return false;
    }
    m_typeset = typeset;
    return true;
}

// The application's bundle is an ES module: QJSEngine compiles modules with property look-up
// caches, which a script given to evaluate() goes without.
QJSValue MathJaxEngine::loadModule() {
    const QJSValue module = m_engine->importModule(m_bundlePath);
    return module.isError() ? module : module.property(QStringLiteral("typeset"));
}

// A script (an older build's bundle) that leaves `StudyquillMathJax.typeset` behind.
QJSValue MathJaxEngine::loadScript(QFile& file) {
    const QJSValue result = m_engine->evaluate(QString::fromUtf8(file.readAll()), m_bundlePath);
    if (result.isError())
        return result;
    return m_engine->globalObject()
        .property(QStringLiteral("StudyquillMathJax"))
        .property(QStringLiteral("typeset"));
}

std::optional<FormulaSvg> MathJaxEngine::typeset(const QString& tex, int pixelSize, int weight,
                                                 const QColor& colour, Serializer serializer) {
    if (!load())
        return std::nullopt;
    const QJSValue out = m_typeset.call(
        {tex, pixelSize, weight, colour.name(QColor::HexRgb), serializer == Serializer::MathJax});
    if (out.isError() || !out.isObject()) {
        m_error = out.toString();
        return std::nullopt;
    }
    FormulaSvg formula;
    formula.svg = out.property(QStringLiteral("svg")).toString().toUtf8();
    formula.size = QSizeF(out.property(QStringLiteral("width")).toNumber(),
                          out.property(QStringLiteral("height")).toNumber());
    formula.baseline = out.property(QStringLiteral("baseline")).toNumber();
    formula.parseError = out.property(QStringLiteral("error")).toBool();
    formula.errorMessage = out.property(QStringLiteral("message")).toString();
    return formula;
}
