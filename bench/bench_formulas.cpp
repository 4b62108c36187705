// Formula rendering, measured three ways against floors taken in the same run:
//  1. 100 distinct formulas typeset and painted on the worker (not in memory yet), per formula,
//     against painting the same SVGs with QSvgRenderer alone (the part MathJax cannot save);
//  2. the same 100 again from memory, per formula;
//  3. the longest the UI thread's event loop stalled while a window showed a page of ten new
//     formulas, against two floors: the same page whose formulas are already in memory (the
//     window's own work), and ten new formulas typeset with no window at all (what a busy worker
//     costs the UI thread on a loaded machine). Goal: no stall longer than 16 ms (one frame at
//     60 Hz).
// Figures are medians over several rounds; nothing passes or fails on them.
#include "render/formula_image_provider.h"
#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSvgRenderer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFormulas = 100;
constexpr int kPageFormulas = 10;
constexpr int kRounds = 5;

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

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

template <class Wait> void spinUntil(Wait done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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

// The floor of (1): the same formulas' SVGs parsed and painted, with no typesetting.
double paintOnly(const QList<QByteArray>& svgs) {
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& svg : svgs) {
        QSvgRenderer renderer(svg);
        const QSize size = renderer.defaultSize().expandedTo(QSize(1, 1));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return clock.nsecsElapsed() / 1e6 / svgs.size();
}

// The longest gap, in ms, between ticks of a 1 ms timer on the UI thread until `done` holds.
template <class Done> double longestGapUntil(Done done) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    spinUntil(done);
    tick.stop();
    return longest / 1e6;
}

// The second floor of (3): the stall while the worker typesets `latex` and nothing is shown.
double stallWithoutWindow(FormulaRenderer& renderer, const QStringList& latex) {
    QList<QFuture<QImage>> futures;
    return longestGapUntil([&] {
        if (futures.isEmpty()) {
            for (const QString& formula : latex)
                futures << renderer.render({.latex = formula});
        }
        return std::all_of(futures.cbegin(), futures.cend(),
                           [](const QFuture<QImage>& f) { return f.isFinished(); });
    });
}

// A window with one image per address; answers the longest gap, in ms, between ticks of a 1 ms
// timer on the UI thread from setting the addresses until every image is shown.
class FormulaPage {
public:
    explicit FormulaPage(std::shared_ptr<FormulaRenderer> renderer) {
        m_engine.addImageProvider(QLatin1String(FormulaImageProvider::kId),
                                  new FormulaImageProvider(std::move(renderer)));
        m_view = std::make_unique<QQuickView>(&m_engine, nullptr);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(900, 900);
        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQuick
            Rectangle {
                property var sources: []
                property int ready: 0
                color: "white"
                Column {
                    Repeater {
                        model: sources
                        Image {
                            required property string modelData
                            source: modelData
                            asynchronous: true
                            onStatusChanged: if (status === Image.Ready) parent.parent.ready++
                        }
                    }
                }
            })",
                          QUrl::fromLocalFile(QStringLiteral("/bench/page.qml")));
        m_root = qobject_cast<QQuickItem*>(component.create());
        if (!m_root)
            qFatal("page: %s", qPrintable(component.errorString()));
        m_view->setContent(QUrl(), &component, m_root);
        m_view->show();
    }

    double longestStall(const QStringList& latex) {
        QStringList sources;
        for (const QString& formula : latex)
            sources << FormulaImageProvider::source({.latex = formula});
        m_root->setProperty("sources", QStringList());
        m_root->setProperty("ready", 0);
        QCoreApplication::processEvents();

        QElapsedTimer settle;
        bool started = false;
        return longestGapUntil([&] {
            if (!started) {
                started = true;
                m_root->setProperty("sources", sources);
            }
            if (m_root->property("ready").toInt() < sources.size())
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

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto renderer = std::make_shared<FormulaRenderer>();

    // The first formula pays for loading the bundle and warming the engine's compiler.
    QElapsedTimer firstClock;
    firstClock.start();
    renderer->render({.latex = "x"}).waitForFinished();
    std::printf("first formula (bundle load and warm-up): %.1f ms\n",
                firstClock.nsecsElapsed() / 1e6);

    MathJaxEngine mainThreadEngine;
    if (!mainThreadEngine.load())
        qFatal("MathJax: %s", qPrintable(mainThreadEngine.errorString()));

    QList<double> cold, cached, floor;
    for (int round = 0; round < kRounds; ++round) {
        const QStringList latex = formulas(kFormulas, round);
        QList<QByteArray> svgs;
        for (const QString& formula : latex)
            svgs << mainThreadEngine.typeset(formula, 16, 600, Qt::black)->svg;
        floor << paintOnly(svgs);
        cold << renderAll(*renderer, latex);
        cached << renderAll(*renderer, latex);
    }
    const double coldMs = median(cold);
    const double cachedMs = median(cached);
    const double floorMs = median(floor);
    std::printf("%d distinct formulas, median of %d rounds (ms per formula):\n", kFormulas,
                kRounds);
    std::printf("  typeset + paint on the worker: %.3f\n", coldMs);
    std::printf("  from memory:                   %.4f\n", cachedMs);
    std::printf("  floor, SVG paint alone:        %.3f\n", floorMs);
    std::printf("  typeset + paint / floor: %.1f   from memory / floor: %.3f\n", coldMs / floorMs,
                cachedMs / floorMs);

    FormulaPage page(renderer);
    QList<double> stallNew, stallCached, stallBusy;
    for (int round = 0; round < kRounds; ++round) {
        const QStringList latex = formulas(kPageFormulas, 100 + round);
        stallNew << page.longestStall(latex);    // typeset on the worker while shown
        stallCached << page.longestStall(latex); // the same page, formulas in memory
        stallBusy << stallWithoutWindow(*renderer, formulas(kPageFormulas, 200 + round));
    }
    const double stallMs = median(stallNew);
    const double stallFloorMs = median(stallCached);
    std::printf("page of %d formulas, longest UI-thread stall (median of %d rounds):\n",
                kPageFormulas, kRounds);
    std::printf("  new formulas: %.1f ms (worst round %.1f ms)   goal: at most 16 ms\n", stallMs,
                *std::max_element(stallNew.begin(), stallNew.end()));
    std::printf("  floor, same page from memory: %.1f ms   ratio: %.2f\n", stallFloorMs,
                stallMs / stallFloorMs);
    const double busyFloorMs = median(stallBusy);
    std::printf("  floor, worker typesetting, no window: %.1f ms   ratio: %.2f\n", busyFloorMs,
                stallMs / busyFloorMs);
    return 0;
}
