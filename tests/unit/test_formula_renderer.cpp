// Formulas: MathJax typesets them into SVG that QSvgRenderer reads, on the renderer's own thread,
// with MathJax's error node (or the renderer's fallback) in place of a formula that cannot be
// shown, and from memory the second time.
#include "helpers/threads/background_priority.h"
#include "render/formula_image_provider.h"
#include "render/formula_renderer.h"
#include "render/mathjax_engine.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// Counts the pixels that satisfy `matches`. `fromRgba` keeps the alpha, which the predicates test;
// a null image has no rows and gives 0.
int countPixels(const QImage& image, const std::function<bool(const QColor&)>& matches) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            n += matches(QColor::fromRgba(pixels.pixel(x, y))) ? 1 : 0;
    }
    return n;
}

// Accepts nearly opaque, clearly red pixels. Black glyphs fail on red, and faint smoothed edges
// fail on alpha, so ordinary formula text does not count as an error.
bool isErrorRed(const QColor& c) {
    return c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

QImage finished(QFuture<QImage> future) {
    // The worker answers through its own thread; the future is waited on, not the event loop.
    future.waitForFinished();
    // A cancelled future has no result to read, so it becomes a null image that the caller's
    // checks can reject.
    return future.isCanceled() ? QImage() : future.result();
}

} // namespace

class FormulaRendererTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MathJaxEngine> m_engine;
    // Shared by the tests that only look at a picture. Tests that count cached pictures or hold
    // the worker create their own renderer, because this one keeps what earlier rows drew.
    std::unique_ptr<FormulaRenderer> m_renderer;

private slots:
    void initTestCase() {
        // This engine runs on the test thread and supplies the sizes and messages against which
        // the renderer's images are compared.
        m_engine = std::make_unique<MathJaxEngine>();
        QVERIFY2(m_engine->load(), qPrintable(m_engine->errorString()));
        m_renderer = std::make_unique<FormulaRenderer>();
    }

    // These rows go straight to the engine without the rewriting of stored lines, so a line break
    // is already `\\` and the percent sign is already escaped.
    void typesetsIntoReadableSvg_data() {
        QTest::addColumn<QString>("latex");
        QTest::newRow("powers and a fraction") << R"(x^{2} + \frac{1}{2})";
        QTest::newRow("integral with thin space") << R"(\int_{0}^{1} x\, dx)";
        QTest::newRow("limit") << R"(\lim_{x \to 0} \frac{\sin x}{x})";
        QTest::newRow("matrix") << R"(\begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix})";
        QTest::newRow("chemistry") << R"(\ce{2H2 + O2 -> 2H2O})";
        QTest::newRow("percent sign") << R"(50\%)";
        QTest::newRow("non-ASCII text") << QString::fromUtf8(R"(\text{café} = ₦5)");
        QTest::newRow("numbered equation") << R"(E = mc^2 \tag{1})";
        QTest::newRow("numbered line of an alignment")
            << R"(\begin{aligned} a &= b \tag*{(i)} \\ c &= d \end{aligned})";
    }
    void typesetsIntoReadableSvg() {
        QFETCH(QString, latex);
        const std::optional<FormulaSvg> formula = m_engine->typeset(latex, 16, 600, Qt::darkBlue);
        QVERIFY2(formula, qPrintable(m_engine->errorString()));
        QVERIFY(!formula->parseError);
        QCOMPARE(formula->errorMessage, QString());
        QVERIFY(formula->size.width() > 0 && formula->size.height() > 0);
        QVERIFY(QSvgRenderer(formula->svg).isValid());

        // Size, weight and scale stay at the request's defaults, which must agree with the 16 and
        // 600 given to the engine above for the sizes to match.
        const QImage image = finished(m_renderer->render({.latex = latex, .colour = Qt::darkBlue}));
        // The image is rounded up to whole pixels so that no edge is cut: an SVG 40.3 wide needs
        // 41 pixels.
        QCOMPARE(image.width(), int(std::ceil(formula->size.width())));
        QCOMPARE(image.height(), int(std::ceil(formula->size.height())));
        // Dark blue is (0, 0, 128), which these limits accept. A valid SVG could still paint
        // nothing or use another colour; the pixel count rules that out.
        const int glyphPixels = countPixels(image, [](const QColor& c) {
            return c.alpha() > 200 && c.blue() > 100 && c.red() < 40;
        });
        QVERIFY2(glyphPixels > 20, qPrintable(QString::number(glyphPixels)));
        QCOMPARE(image.text(FormulaRenderer::kErrorKey), QString());
    }

    // The bundle writes the SVG itself, painting as it goes; the text must be the one MathJax's
    // serializer gives after painting, glyph ids aside (they count formulas typeset).
    void ownWriterGivesMathJaxText_data() {
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("fraction and root")
            << R"(x = \frac{-b \pm \sqrt{b^2 - 4ac}}{2a})" << QColor(Qt::black);
        QTest::newRow("white, large operator") << R"(\sum_{k=1}^{n} k^{2})" << QColor(Qt::white);
        // `<`, `&` and `"` have a meaning in XML, so both writers must escape them in the same
        // way.
        QTest::newRow("text with markup characters")
            << R"(\text{a < b & c > "d"})" << QColor(0x18, 0x50, 0x16);
        QTest::newRow("colour and cancel")
            << R"(\color{red}{x} + \cancel{y})" << QColor(Qt::darkBlue);
        QTest::newRow("matrix and chemistry")
            << R"(\begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix} \ce{2H2 + O2 -> 2H2O})"
            << QColor(Qt::black);
        // An error node is written as SVG too, so the two writers must also agree on it.
        QTest::newRow("error node") << R"(\frac{1}{)" << QColor(Qt::black);
    }
    void ownWriterGivesMathJaxText() {
        QFETCH(QString, latex);
        QFETCH(QColor, colour);
        const auto own = m_engine->typeset(latex, 16, 600, colour);
        // The same formula again, this time written out by MathJax's own serializer.
        const auto reference =
            m_engine->typeset(latex, 16, 600, colour, MathJaxEngine::Serializer::MathJax);
        QVERIFY2(own && reference, qPrintable(m_engine->errorString()));
        static const QRegularExpression glyphId(QStringLiteral("MJX-\\d+-"));
        // The number is dropped from both texts, so `MJX-7-` and `MJX-8-` both become `MJX-`.
        // Without this, two typesettings of one formula would differ in their ids alone.
        const QString ownText = QString::fromUtf8(own->svg).replace(glyphId, "MJX-");
        const QString referenceText = QString::fromUtf8(reference->svg).replace(glyphId, "MJX-");
        QCOMPARE(ownText, referenceText);
        // The requested colour has to be written out, since a picture drawn on its own has no
        // surrounding page from which `currentColor` could take its value.
        QVERIFY(!ownText.contains("currentColor"));
        QCOMPARE(own->parseError, reference->parseError);
        QCOMPARE(own->errorMessage, reference->errorMessage);
    }

    // A stored line break (`\\` after the rewrite) puts the second line under the first.
    void lineBreakStacksLines() {
        const auto one = m_engine->typeset("a + b", 16, 600, Qt::black);
        const auto two = m_engine->typeset(R"(a \\ b)", 16, 600, Qt::black);
        QVERIFY(one && two);
        // If the break were ignored, both heights would be about equal. The factor stays below 2
        // because stacked lines need not be exactly twice as high: with one line at 20, two must
        // exceed 36.
        QVERIFY2(
            two->size.height() > 1.8 * one->size.height(),
            qPrintable(QStringLiteral("%1 vs %2").arg(two->size.height()).arg(one->size.height())));
    }

    // The error is painted in red and also reported, so that a caller can tell it from a formula.
    void unparsableFormulaShowsErrorNode_data() {
        // The messages are compared in full, so a MathJax bundle that words them differently fails
        // here.
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing brace") << R"(\frac{1}{)"
                                       << "Missing close brace";
        QTest::newRow("unknown environment") << R"(\begin{nothing} x \end{nothing})"
                                             << "Unknown environment 'nothing'";
        QTest::newRow("extra close brace") << "x^2}"
                                           << "Extra close brace or missing open brace";
    }
    void unparsableFormulaShowsErrorNode() {
        QFETCH(QString, latex);
        QFETCH(QString, message);
        const std::optional<FormulaSvg> formula = m_engine->typeset(latex, 16, 600, Qt::black);
        // Bad LaTeX still gives a value, with the error inside it. An empty optional means that
        // the typesetter itself failed.
        QVERIFY(formula);
        QVERIFY(formula->parseError);
        QCOMPARE(formula->errorMessage, message);
        QVERIFY(formula->svg.contains(R"(data-mml-node="merror")"));
        const QImage image = finished(m_renderer->render({.latex = latex}));
        QVERIFY(countPixels(image, isErrorRed) > 10);
        // The message travels in the image's text under `kErrorKey`, so whoever holds the picture
        // can read it without the engine.
        QCOMPARE(image.text(FormulaRenderer::kErrorKey), message);
    }

    // With no script to load, the renderer still delivers a picture in error red, and its text
    // names the path that failed.
    void missingTypesetterDrawsFallback() {
        FormulaRenderer broken(QStringLiteral("/nonexistent/typeset.js"));
        const QImage image = finished(broken.render({.latex = "x^2"}));
        QVERIFY(!image.isNull());
        QVERIFY(countPixels(image, isErrorRed) > 10);
        QVERIFY(image.text(FormulaRenderer::kErrorKey).contains("/nonexistent/typeset.js"));
    }

    // The worker is held at a gate; the request waits behind it and is drawn on the worker.
    void drawsOnItsOwnThread() {
        FormulaRenderer renderer;
        QSemaphore gate;
        QObject onWorker;
        onWorker.moveToThread(renderer.workerThread());
        // The semaphore starts at 0, so this call blocks the worker until `release`. It is queued
        // before the request, which therefore cannot start early.
        QMetaObject::invokeMethod(
            &onWorker, [&gate] { gate.acquire(); }, Qt::QueuedConnection);

        QThread* drawnOn = nullptr;
        QFuture<QImage> future = renderer.render({.latex = R"(\sqrt{2})"});
        QVERIFY(!future.isFinished());
        // A `Sync` continuation runs on the thread that finishes the future. On a finished future
        // it would run at once on the test thread, so it must be attached while the gate is still
        // shut.
        QFuture<void> after = future.then(QtFuture::Launch::Sync, [&drawnOn](const QImage&) {
            drawnOn = QThread::currentThread();
        });
        gate.release();
        after.waitForFinished();
        QCOMPARE(drawnOn, renderer.workerThread());
        QVERIFY(drawnOn != QThread::currentThread());
        // `onWorker` lives on this stack but belongs to the worker's thread. Only that thread may
        // move it away, and the blocking call makes sure this is done before the object is
        // destroyed.
        QMetaObject::invokeMethod(
            &onWorker, [&onWorker] { onWorker.moveToThread(nullptr); },
            Qt::BlockingQueuedConnection);
    }

#ifdef Q_OS_LINUX
    // Linux ignores QThread's priorities for ordinary threads: the worker's own nice value is
    // what lets the UI thread win a core the two share while a page's formulas typeset.
    void workerYieldsToTheUiThread() {
        FormulaRenderer renderer;
        // On Linux, 0 stands for the calling thread, so the same call made inside the worker's
        // lambda reads the worker's own value.
        const int uiNice = getpriority(PRIO_PROCESS, 0);
        int workerNice = uiNice;
        QObject onWorker;
        onWorker.moveToThread(renderer.workerThread());
        QMetaObject::invokeMethod(
            &onWorker,
            [&onWorker, &workerNice] {
                workerNice = getpriority(PRIO_PROCESS, 0);
                // Detaches the object in the same call. The call blocks, so `workerNice` is
                // written before it is compared below.
                onWorker.moveToThread(nullptr);
            },
            Qt::BlockingQueuedConnection);
        // Linux stops at a nice value of 19, so a test run that already starts there expects the
        // worker at 19 as well.
        QCOMPARE(workerNice, std::min(uiNice + BackgroundPriority::kLinuxNiceness, 19));
        // Lowering the worker must leave the calling thread as it was.
        QCOMPARE(getpriority(PRIO_PROCESS, 0), uiNice);
    }
#endif

    void secondRequestComesFromMemory() {
        FormulaRenderer renderer;
        const FormulaRequest request{.latex = R"(\frac{a}{b})", .colour = Qt::red};
        const QImage first = finished(renderer.render(request));
        QCOMPARE(renderer.cachedCount(), 1);
        QFuture<QImage> again = renderer.render(request);
        // Checked without waiting: a picture in memory must come back as a finished future, not as
        // a new job for the worker.
        QVERIFY(again.isFinished());
        QCOMPARE(again.result(), first);
        FormulaRequest other = request;
        // Colour is part of the key, so the same LaTeX in blue is drawn anew and kept beside the
        // red one.
        other.colour = Qt::blue;
        QVERIFY(!finished(renderer.render(other)).isNull());
        QCOMPARE(renderer.cachedCount(), 2);
    }

    void providerAddresses_data() {
        QTest::addColumn<QString>("latex");
        QTest::newRow("plain") << "x^2";
        // Unencoded, the slash would add a part to the address, while `?` and `#` would end its
        // path.
        QTest::newRow("URL characters") << R"(a/b?c#d%e&f \frac{1}{2})";
        QTest::newRow("non-ASCII") << QString::fromUtf8("θ ≤ ₦");
        QTest::newRow("empty") << "";
    }
    void providerAddresses() {
        QFETCH(QString, latex);
        // The colour is half transparent, to show that alpha survives the address as well as red,
        // green and blue.
        const FormulaRequest request{.latex = latex,
                                     .pixelSize = 18,
                                     .weight = 600,
                                     .colour = QColor("#80ff0000"),
                                     .scale = 2};
        const QString source = FormulaImageProvider::source(request);
        const QString prefix = QStringLiteral("image://formula/");
        QVERIFY(source.startsWith(prefix));
        const QUrl url(source);
        QVERIFY(url.isValid());
        // Qt hands an image provider the address without the scheme and provider name, so the
        // prefix is removed before parsing.
        const auto parsed = FormulaImageProvider::parse(source.mid(prefix.size()));
        QVERIFY(parsed);
        // Comparing keys shows that the parsed request finds the same cached picture as the one it
        // was made from.
        QCOMPARE(parsed->cacheKey(), request.cacheKey());
    }

    void providerRefusesForeignAddresses_data() {
        // Each row spoils one part of an otherwise good address, `16/600/ff000000/1/eA`: size,
        // weight, colour, scale and the LaTeX in Base64, where `eA` is `x`. A refusal can then be
        // traced to that part.
        QTest::addColumn<QString>("id");
        QTest::newRow("too few parts") << "16/600/ff000000/eA";
        QTest::newRow("not Base64") << "16/600/ff000000/1/!!";
        QTest::newRow("absurd size") << "99999/600/ff000000/1/eA";
        QTest::newRow("not a colour") << "16/600/zzzzzz/1/eA";
        QTest::newRow("absurd scale") << "16/600/ff000000/100/eA";
    }
    void providerRefusesForeignAddresses() {
        QFETCH(QString, id);
        QVERIFY(!FormulaImageProvider::parse(id));
    }
};

QTEST_MAIN(FormulaRendererTest)
#include "test_formula_renderer.moc"
