// Formulas, measured against floors taken in the same run, floor and measured rounds in turn:
//  1. New formulas (in neither cache) typeset and painted by the application's renderer, per
//     formula, against the same bundle typesetting the same formulas in node (where node is
//     installed). Goal: at most 3 times node. Every round is printed, then min / median / max.
//  2. The same formulas from the disk cache, by a new renderer on the same folder (the next
//     start), and from memory.
//  3. The real question page (QuestionText, one formula line each) in a window: the longest
//     stall of the UI thread from setting the texts until every formula is shown. The first page
//     (the first formula lines ever made) and the worst round are printed beside the median,
//     against the same page with its formulas in memory. Goal: no stall over 16 ms.
// Options: --bundle FILE typesets with another bundle (e.g. an older build's typeset.js, a
// script, to compare);
// --no-preload leaves out the start-up preloading of the formula line.
#include "helpers/database/database_helper.h"
#include "helpers/secrets/env_config.h"
#include "main/my_app.h"
#include "main/startup_preload.h"
#include "models/server_config.h"
#include "models/setting.h"
#include "render/formula_image_provider.h"
#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

namespace {

constexpr int kFormulas = 40;
constexpr int kRounds = 5;
constexpr int kPageTexts = 6;

// `count` distinct formulas of the kinds questions hold; `round` keeps rounds apart so that no
// round finds another's formulas in memory.
QStringList formulas(int count, int round) {
    static const QStringList shapes = {
        R"(\frac{%1}{x + %2})",
        R"(\int_{0}^{%1} (x^{2} + %2x)\, dx)",
        R"(x = \frac{-%1 \pm \sqrt{%2^{2} - 4ac}}{2a})",
        R"(\sum_{k=1}^{%1} k^{%2})",
        R"(\lim_{x \to %1} \frac{x^{%2} - 1}{x - 1})",
        R"(\begin{pmatrix} %1 & 0 \\ 0 & %2 \end{pmatrix})",
        R"(\left( \frac{a}{b} \right)^{%1} = %2)",
        R"(\ce{%1H2 + O2 -> %2H2O})",
    };
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << shapes[i % shapes.size()].arg(round * 1000 + i).arg(i % 7 + 2);
    return out;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread(QList<double> values) {
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return {};
    return {values.first(), values[values.size() / 2], values.last()};
}

void printSpread(const char* what, const QList<double>& values, const char* unit) {
    const Spread s = spread(values);
    std::printf("  %-44s min %8.3f  median %8.3f  max %8.3f %s\n", what, s.min, s.median, s.max,
                unit);
}

// Milliseconds per formula for all of `latex` through the renderer, waited for together.
double renderAll(FormulaRenderer& renderer, const QStringList& latex) {
    QElapsedTimer clock;
    clock.start();
    QList<QFuture<QImage>> futures;
    for (const QString& formula : latex)
        futures << renderer.render({.latex = formula});
    for (QFuture<QImage>& future : futures)
        future.waitForFinished();
    return clock.nsecsElapsed() / 1e6 / latex.size();
}

// The same bundle in node, kept running between rounds so that it is as warm as the worker.
class NodeTypesetter {
public:
    explicit NodeTypesetter(const QString& bundle) {
        const QString script = QStringLiteral(STUDYQUILL_BENCH_DIR "/typeset_in_node.js");
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            return;
        m_node.start(QStringLiteral("node"), {script, bundle});
        m_ready = m_node.waitForStarted() && readLine() == "ready";
    }
    ~NodeTypesetter() {
        m_node.closeWriteChannel();
        if (!m_node.waitForFinished(5000))
            m_node.kill();
    }
    bool ready() const { return m_ready; }

    // Milliseconds per formula, or nothing when node failed.
    std::optional<double> typeset(const QStringList& latex) {
        m_node.write(
            QJsonDocument(QJsonArray::fromStringList(latex)).toJson(QJsonDocument::Compact) + '\n');
        const QJsonArray times = QJsonDocument::fromJson(readLine()).array();
        if (times.size() != latex.size())
            return std::nullopt;
        double total = 0;
        for (const QJsonValue& ms : times)
            total += ms.toDouble();
        return total / latex.size();
    }

private:
    QByteArray readLine() {
        while (!m_node.canReadLine()) {
            if (!m_node.waitForReadyRead(120000))
                return {};
        }
        return m_node.readLine().trimmed();
    }

    QProcess m_node;
    bool m_ready = false;
};

// Every item named `name` under `item`, depth first.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (item->objectName() == name)
        out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, name, out);
}

// The UI thread's own processor time, ns: a stall on a shared machine is partly waiting for a core.
qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The longest gap between ticks of a 1 ms timer on the UI thread until `done` holds: in ms of
// wall-clock time, and the UI thread's processor time spent within that gap.
struct Gap {
    double wallMs = 0;
    double cpuMs = 0;
};

template <class Done> Gap longestGapUntil(Done done) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastCpu = 0;
    Gap longest;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if ((now - last) / 1e6 > longest.wallMs)
            longest = {(now - last) / 1e6, (cpu - lastCpu) / 1e6};
        last = now;
        lastCpu = cpu;
    });
    clock.start();
    lastCpu = threadCpuNs();
    tick.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tick.stop();
    return longest;
}

// The application's question text component in a window, one formula line per text.
class QuestionPage {
public:
    QuestionPage(std::shared_ptr<FormulaRenderer> renderer, bool preload, const QString& folder) {
        // The theme and its settings come from the application object, on a database of its own.
        EnvConfig::loadFromText(QStringLiteral("QUESTION_KEY=bench-key-0123456789"));
        DBHelper::setDatabasePath(QDir(folder).filePath(QStringLiteral("stq_database_one")));
        Setting::setSettings();
        ServerConfig::insert();
        new MyApp(Setting::getTheme(), &m_engine);
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine.addImageProvider(QLatin1String(FormulaImageProvider::kId),
                                  new FormulaImageProvider(std::move(renderer)));
        m_view = std::make_unique<QQuickView>(&m_engine, nullptr);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(900, 900);
        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQuick
            import Studyquill
            Rectangle {
                property var texts: []
                color: "white"
                Column {
                    Repeater {
                        model: texts
                        QuestionText {
                            required property string modelData
                            width: 880
                            referenceWidth: 900
                            subjectId: 2
                            color: "black"
                            text: modelData
                        }
                    }
                }
            })",
                          QUrl::fromLocalFile(QStringLiteral("/bench/page.qml")));
        m_root = qobject_cast<QQuickItem*>(component.create());
        if (!m_root)
            qFatal("page: %s", qPrintable(component.errorString()));
        m_view->setContent(QUrl(), &component, m_root);
        if (preload)
            preloadAfterFirstFrame(m_view.get(), &m_engine);
        m_view->show();
        // As on the dashboard: the first frame, then a moment of idle before a page opens.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    Gap longestStall(const QStringList& latex) {
        QStringList texts;
        // Stored texts: a line of words, then the formula (backslashes doubled as stored).
        for (const QString& formula : latex)
            texts << QStringLiteral("Evaluate the following.\\n") +
                         QString(formula).replace(QLatin1String("\\"), QLatin1String("\\\\"));
        m_root->setProperty("texts", QStringList());
        QCoreApplication::processEvents();

        QElapsedTimer settle;
        bool started = false;
        return longestGapUntil([&] {
            if (!started) {
                started = true;
                m_root->setProperty("texts", texts);
                return false;
            }
            QList<QQuickItem*> images;
            collect(m_root, QStringLiteral("formulaImage"), images);
            const bool shown = images.size() == latex.size() &&
                               std::all_of(images.cbegin(), images.cend(), [](QQuickItem* image) {
                                   return image->property("status").toInt() == 1; // Image.Ready
                               });
            if (!shown)
                return false;
            // One more frame so the last image is drawn, not only decoded.
            if (!settle.isValid())
                settle.start();
            return settle.elapsed() > 20;
        });
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_root = nullptr;
};

QString optionValue(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

} // namespace

void qml_register_types_Studyquill();

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    qml_register_types_Studyquill();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList arguments = app.arguments();
    const bool preload = !arguments.contains(QStringLiteral("--no-preload"));

    // node reads the bundle from a file: the one given, or the application's own.
    QTemporaryDir scratch;
    QString bundle = optionValue(arguments, QStringLiteral("--bundle"));
    const QString bundleFile =
        bundle.isEmpty() ? scratch.filePath(QStringLiteral("typeset.mjs")) : bundle;
    if (bundle.isEmpty())
        QFile::copy(MathJaxEngine::defaultBundle(), bundleFile);
    const QString diskFolder = scratch.filePath(QStringLiteral("formulas"));
    std::printf("bundle: %s\n", bundle.isEmpty() ? "the application's" : qPrintable(bundle));

    auto renderer = std::make_shared<FormulaRenderer>(bundle, diskFolder);
    // The first formula pays for loading the bundle.
    QElapsedTimer firstClock;
    firstClock.start();
    renderer->render({.latex = "x"}).waitForFinished();
    std::printf("first formula (loads MathJax): %.1f ms\n", firstClock.nsecsElapsed() / 1e6);

    NodeTypesetter node(bundleFile);
    QList<double> app_, floor, ratio;
    std::printf("%d new formulas per round, ms per formula:\n", kFormulas);
    for (int round = 0; round < kRounds; ++round) {
        const QStringList latex = formulas(kFormulas, round);
        // Negative: node is not there or failed.
        const double nodeMs = node.ready() ? node.typeset(latex).value_or(-1) : -1;
        const double appMs = renderAll(*renderer, latex);
        app_ << appMs;
        if (nodeMs > 0) {
            floor << nodeMs;
            ratio << appMs / nodeMs;
            std::printf("  round %d: application %.2f  node %.2f  ratio %.2f\n", round, appMs,
                        nodeMs, appMs / nodeMs);
        } else {
            std::printf("  round %d: application %.2f  (node not available)\n", round, appMs);
        }
    }
    printSpread("application, typeset + paint", app_, "ms");
    if (!floor.isEmpty()) {
        printSpread("floor, node, same bundle", floor, "ms");
        printSpread("application / node (goal: at most 3)", ratio, "");
    }

    // The next start: a new renderer on the same folder finds every formula on disk.
    QList<double> fromDisk, fromMemory;
    {
        FormulaRenderer restarted(bundle, diskFolder);
        for (int round = 0; round < kRounds; ++round)
            fromDisk << renderAll(restarted, formulas(kFormulas, round));
        for (int round = 0; round < kRounds; ++round)
            fromMemory << renderAll(restarted, formulas(kFormulas, round));
        if (restarted.typesetCount() != 0)
            std::printf("  (the disk cache missed %d formulas)\n", restarted.typesetCount());
    }
    printSpread("from disk (next start)", fromDisk, "ms");
    printSpread("from memory", fromMemory, "ms");
    const double typesetMedian = spread(app_).median;
    std::printf("  typeset / from disk: %.0f   typeset / from memory: %.0f\n",
                typesetMedian / spread(fromDisk).median, typesetMedian / spread(fromMemory).median);

    QuestionPage page(renderer, preload, scratch.path());
    QList<double> stallNew, stallCached, cpuNew, cpuCached;
    for (int round = 0; round < kRounds; ++round) {
        const QStringList latex = formulas(kPageTexts, 100 + round);
        const Gap fresh = page.longestStall(latex);  // typeset on the worker while shown
        const Gap cached = page.longestStall(latex); // the same page, formulas in memory
        stallNew << fresh.wallMs;
        cpuNew << fresh.cpuMs;
        stallCached << cached.wallMs;
        cpuCached << cached.cpuMs;
    }
    std::printf("question page of %d formula texts (%s), longest UI-thread stall:\n", kPageTexts,
                preload ? "formula line preloaded at start" : "no preloading");
    std::printf("  first page: %.1f ms   worst round: %.1f ms   (goal: at most 16 ms)\n",
                stallNew.first(), spread(stallNew).max);
    printSpread("new formulas", stallNew, "ms");
    printSpread("floor, same page from memory", stallCached, "ms");
    std::printf("  worst new / worst floor: %.2f\n",
                spread(stallNew).max / spread(stallCached).max);
    std::printf("  UI thread's own processor time within the longest stall:\n");
    std::printf("  first page: %.1f ms   worst round: %.1f ms\n", cpuNew.first(),
                spread(cpuNew).max);
    printSpread("new formulas", cpuNew, "ms");
    printSpread("floor, same page from memory", cpuCached, "ms");
    return 0;
}
