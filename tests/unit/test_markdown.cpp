// Study notes as markdown: inline formulas become images from the question texts' formula
// renderer, display formulas rows of their own, raw HTML never passes through; and every formula
// of the seed's notes and summaries typesets without MathJax's error.
#include "render/formula_image_provider.h"
#include "render/formula_renderer.h"
#include "render/markdown_blocks.h"
#include "render/mathjax_engine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

using Kind = MarkdownBlock::Kind;

// The LaTeX of every inline formula image in a block, read back from its address.
QStringList inlineFormulas(const QString& html) {
    // Collects the formulas in the order in which they stand in the HTML.
    QStringList latex;
    static const QRegularExpression image(QStringLiteral("<img src=\"image://formula/([^\"]+)\""));
    for (const auto& match : image.globalMatch(html)) {
        const auto request = FormulaImageProvider::parse(match.captured(1));
        // An address that cannot be parsed leaves a marker in the list, so the comparison fails
        // visibly instead of the formula going missing.
        latex << (request ? request->latex : QStringLiteral("<unreadable address>"));
    }
    return latex;
}

// Gathers the notes first, then each novel's chapter summaries. A file that cannot be opened adds
// nothing and raises no error here; the caller's minimum count catches that.
QStringList seedMarkdown() {
    QStringList texts;
    const QString folder = QStringLiteral(STUDYQUILL_SOURCE_DIR "/service/seed/reading/");
    QFile notes(folder + "study_notes.json");
    if (notes.open(QIODevice::ReadOnly))
        for (const QJsonValue& note : QJsonDocument::fromJson(notes.readAll()).array())
            texts << note.toObject().value("note").toString();
    QFile novels(folder + "literatures.json");
    if (novels.open(QIODevice::ReadOnly))
        for (const QJsonValue& novel : QJsonDocument::fromJson(novels.readAll()).array())
            for (const QJsonValue& chapter : novel.toObject().value("summaries").toArray())
                texts << chapter.toObject().value("summary").toString();
    return texts;
}

} // namespace

// Follows a formula from markdown to picture: MarkdownBlocks::parse turns text into blocks,
// FormulaImageProvider::parse reads an inline formula back out of its image address, and
// FormulaRenderer draws it. A display formula carries its LaTeX in the block itself, so the tests
// have to look in two places depending on the block's kind.
class MarkdownTest : public QObject {
    Q_OBJECT

private slots:
    void blocks_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QList<int>>("kinds"); // 0 rich text, 1 formula
        QTest::addColumn<QStringList>("inlines");
        QTest::addColumn<QStringList>("display");
        QTest::newRow("inline formula") << "The area is $\\pi r^2$ here." << QList<int>{0}
                                        << QStringList{"\\pi r^2"} << QStringList{};
        QTest::newRow("display formula splits the paragraph")
            << "Roots:\n\n$$x = \\frac{-b}{2a}$$\n\nthen more." << QList<int>{0, 1, 0}
            << QStringList{} << QStringList{"x = \\frac{-b}{2a}"};
        // Double dollar signs break a paragraph even without blank lines around them, so one line
        // of text gives three blocks.
        QTest::newRow("display inside a paragraph")
            << "Before $$a^2 + b^2 = c^2$$ after" << QList<int>{0, 1, 0} << QStringList{}
            << QStringList{"a^2 + b^2 = c^2"};
        // The table stays one rich text block, with its formula as an image inside the cell.
        QTest::newRow("formula in a table cell")
            << "| x | y |\n|---|---|\n| $x^2$ | 4 |" << QList<int>{0} << QStringList{"x^2"}
            << QStringList{};
        QTest::newRow("dollar amounts without a closing sign stay text")
            << "It costs $5 only." << QList<int>{0} << QStringList{} << QStringList{};
    }
    void blocks() {
        QFETCH(QString, markdown);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, inlines);
        QFETCH(QStringList, display);
        const QList<MarkdownBlock> blocks = MarkdownBlocks::parse(markdown, {});
        QList<int> gotKinds;
        QStringList gotInline;
        QStringList gotDisplay;
        // Sorts the results into three lists. Kinds keep the order of the blocks, while inline
        // formulas from all text blocks run together in one list.
        for (const MarkdownBlock& block : blocks) {
            gotKinds << (block.kind == Kind::Formula ? 1 : 0);
            if (block.kind == Kind::Formula)
                gotDisplay << block.latex;
            else
                gotInline << inlineFormulas(block.html);
        }
        QCOMPARE(gotKinds, kinds);
        QCOMPARE(gotInline, inlines);
        QCOMPARE(gotDisplay, display);
    }

    // Inline formulas take the text's colour and size, so they read in both themes.
    void formulasFollowTheLook() {
        const MarkdownLook dark{QColor("#eeeeee"), 19, 400};
        const QString html = MarkdownBlocks::parse("Speed $v = f\\lambda$", dark).first().html;
        // Cuts the address out of the HTML: everything after the first formula prefix, up to the
        // next double quote.
        const auto request =
            FormulaImageProvider::parse(html.section("image://formula/", 1).section('"', 0, 0));
        QVERIFY(request);
        QCOMPARE(request->colour, QColor("#eeeeee"));
        QCOMPARE(request->pixelSize, 19);
    }

    void markupFromTheTextIsNeverPassedThrough() {
        const QString html =
            MarkdownBlocks::parse("<b onclick=x>bold?</b> <img src=http://evil/x.png> "
                                  "[link](http://evil/) &lt;i&gt; **strong**",
                                  {})
                .first()
                .html;
        // Looks for the tag with its attribute, because a plain bold tag is legitimate output for
        // the strong text.
        QVERIFY2(!html.contains("<b onclick"), qPrintable(html));
        QVERIFY2(!html.contains("<img"), qPrintable(html));
        // Only the escaped raw text names the address; the link keeps just its words.
        QVERIFY2(html.count("evil") == 1 && !html.contains("href"), qPrintable(html));
        // An entity written in the text must stay escaped. Decoding it once without escaping it
        // again would turn it into a real italic tag.
        QVERIFY2(html.contains("&lt;i&gt;"), qPrintable(html));
        QVERIFY2(html.contains("<b>strong</b>"), qPrintable(html));
    }

    // What students read: each formula of the seed content goes through MathJax cleanly.
    void everySeedFormulaTypesets() {
        // Loading the engine first gives its own error text if MathJax cannot start, instead of a
        // failure on the first formula.
        MathJaxEngine engine;
        QVERIFY2(engine.load(), qPrintable(engine.errorString()));
        FormulaRenderer renderer;
        const QStringList texts = seedMarkdown();
        // Keeps the test from passing on missing or unreadable seed files, when the loop would
        // have nothing to do.
        QVERIFY(texts.size() >= 20);
        int formulas = 0;
        for (const QString& text : texts) {
            for (const MarkdownBlock& block : MarkdownBlocks::parse(text, {})) {
                const QStringList latex = block.kind == Kind::Formula ? QStringList{block.latex}
                                                                      : inlineFormulas(block.html);
                for (const QString& formula : latex) {
                    // Rendering is asynchronous. Waiting at once handles one formula at a time, so
                    // a failure names the formula that caused it.
                    QFuture<QImage> typeset = renderer.render({.latex = formula});
                    typeset.waitForFinished();
                    const QImage image = typeset.result();
                    QVERIFY2(!image.isNull(), qPrintable(formula));
                    // A formula MathJax rejects can still come back as an image, with the message
                    // stored in its text under kErrorKey. The null check alone would let it
                    // through.
                    QVERIFY2(image.text(FormulaRenderer::kErrorKey).isEmpty(),
                             qPrintable(formula + ": " + image.text(FormulaRenderer::kErrorKey)));
                    ++formulas;
                }
            }
        }
        // Texts may load and still yield no formulas if the parser stops recognising them; the
        // count catches that.
        QVERIFY(formulas > 50);
    }
};

QTEST_MAIN(MarkdownTest)
#include "test_markdown.moc"
