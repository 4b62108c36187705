/*
 * Converts Markdown into a list of blocks, rich text as HTML and display formulas as LaTeX, for
 * separate display. parse() runs md4c, whose callbacks feed one Builder in document order: block
 * and span events add tags to a shared HTML buffer, and text events add escaped words. Inside a
 * math span, text goes to a LaTeX buffer instead; leaving the span turns it into an inline image
 * or a block of its own. finish() must come last, since it hands over the HTML still in the
 * buffer.
 */
#include "render/markdown_blocks.h"

#include "render/formula_image_provider.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <md4c.h>

namespace {

// Receives the md4c events for one document and is used once. Each handler returns 0, because any
// other value makes md4c stop parsing.
class Builder {
public:
    explicit Builder(const MarkdownLook& look) : m_look(look) {}

    QList<MarkdownBlock> finish() {
        flush();
        return m_blocks;
    }

    int enterBlock(MD_BLOCKTYPE type, void* detail) {
        switch (type) {
        case MD_BLOCK_H:
            open(QStringLiteral("<h%1>").arg(headingLevel(detail)));
            break;
        case MD_BLOCK_P:
            // Inside a list the paragraph gets no tags, so its text follows the list item
            // directly. leaveBlock() tests the same depth and has to agree, or tags would be left
            // unpaired.
            open(m_listDepth > 0 ? QString() : QStringLiteral("<p>"));
            break;
        case MD_BLOCK_UL:
            // A counter and not a flag, because lists nest: leaving an inner list takes the depth
            // from 2 to 1, and paragraphs after it are still inside the outer one.
            ++m_listDepth;
            open(QStringLiteral("<ul>"));
            break;
        case MD_BLOCK_OL:
            ++m_listDepth;
            // Keeps the number the author wrote, so a list beginning at 3 does not restart at 1.
            open(QStringLiteral("<ol start=\"%1\">")
                     .arg(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start));
            break;
        case MD_BLOCK_LI:
            open(QStringLiteral("<li>"));
            break;
        case MD_BLOCK_QUOTE:
            open(QStringLiteral("<blockquote>"));
            break;
        case MD_BLOCK_CODE:
            open(QStringLiteral("<pre>"));
            break;
        case MD_BLOCK_TABLE:
            open(QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\">"));
            break;
        case MD_BLOCK_TR:
            open(QStringLiteral("<tr>"));
            break;
        case MD_BLOCK_TH:
            open(QStringLiteral("<th>"));
            break;
        case MD_BLOCK_TD:
            open(QStringLiteral("<td>"));
            break;
        case MD_BLOCK_HR:
            // A rule has no end tag, so leaveBlock() lets this type fall to its default.
            open(QStringLiteral("<hr/>"));
            break;
        default:
            break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type, void* detail) {
        switch (type) {
        case MD_BLOCK_H:
            m_html += QStringLiteral("</h%1>").arg(headingLevel(detail));
            break;
        case MD_BLOCK_P:
            m_html += m_listDepth > 0 ? QString() : QStringLiteral("</p>");
            break;
        case MD_BLOCK_UL:
            --m_listDepth;
            m_html += QStringLiteral("</ul>");
            break;
        case MD_BLOCK_OL:
            --m_listDepth;
            m_html += QStringLiteral("</ol>");
            break;
        case MD_BLOCK_LI:
            m_html += QStringLiteral("</li>");
            break;
        case MD_BLOCK_QUOTE:
            m_html += QStringLiteral("</blockquote>");
            break;
        case MD_BLOCK_CODE:
            m_html += QStringLiteral("</pre>");
            break;
        case MD_BLOCK_TABLE:
            m_html += QStringLiteral("</table>");
            break;
        case MD_BLOCK_TR:
            m_html += QStringLiteral("</tr>");
            break;
        case MD_BLOCK_TH:
            m_html += QStringLiteral("</th>");
            break;
        case MD_BLOCK_TD:
            m_html += QStringLiteral("</td>");
            break;
        default:
            break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type) {
        switch (type) {
        case MD_SPAN_EM:
            m_html += QStringLiteral("<i>");
            break;
        case MD_SPAN_STRONG:
            m_html += QStringLiteral("<b>");
            break;
        case MD_SPAN_CODE:
            m_html += QStringLiteral("<code>");
            break;
        case MD_SPAN_DEL:
            m_html += QStringLiteral("<s>");
            break;
        case MD_SPAN_U:
            m_html += QStringLiteral("<u>");
            break;
        case MD_SPAN_LATEXMATH:
        case MD_SPAN_LATEXMATH_DISPLAY:
            // Starts each formula with an empty buffer; from here until leaveSpan() text()
            // collects LaTeX and leaves the HTML alone.
            m_latex.clear();
            m_inMath = true;
            break;
        default:
            break; // links and pictures keep only their words
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type) {
        switch (type) {
        case MD_SPAN_EM:
            m_html += QStringLiteral("</i>");
            break;
        case MD_SPAN_STRONG:
            m_html += QStringLiteral("</b>");
            break;
        case MD_SPAN_CODE:
            m_html += QStringLiteral("</code>");
            break;
        case MD_SPAN_DEL:
            m_html += QStringLiteral("</s>");
            break;
        case MD_SPAN_U:
            m_html += QStringLiteral("</u>");
            break;
        case MD_SPAN_LATEXMATH:
            m_inMath = false;
            // The source goes into an HTML attribute, so it is escaped there; a quote or ampersand
            // in it would otherwise break the tag. The LaTeX itself was collected unescaped.
            m_html += QStringLiteral("<img src=\"%1\" style=\"vertical-align: middle\"/>")
                          .arg(MarkdownBlocks::formulaSource(m_latex.trimmed(), m_look, false)
                                   .toHtmlEscaped());
            break;
        case MD_SPAN_LATEXMATH_DISPLAY:
            m_inMath = false;
            displayFormula(m_latex.trimmed());
            break;
        default:
            break;
        }
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size) {
        // md4c passes a pointer into its input without a terminating zero, so the size must be
        // given.
        const QString piece = QString::fromUtf8(data, qsizetype(size));
        if (m_inMath) {
            // A line break inside a formula becomes a space, which keeps a command and the letter
            // on the next line apart: `\pi` followed by `r` must not become `\pir`.
            m_latex += type == MD_TEXT_SOFTBR || type == MD_TEXT_BR ? QStringLiteral(" ") : piece;
            return 0;
        }
        switch (type) {
        case MD_TEXT_BR:
            m_html += QStringLiteral("<br/>");
            break;
        case MD_TEXT_SOFTBR:
            m_html += QLatin1Char(' ');
            break;
        case MD_TEXT_NULLCHAR:
            m_html += QChar(0xFFFD);
            break;
        case MD_TEXT_ENTITY:
            // Decoded first and escaped again afterwards, so an entity for `<` shows as that sign
            // and cannot open a tag.
            m_html += entity(piece).toHtmlEscaped();
            break;
        default:
            m_html += piece.toHtmlEscaped();
            break;
        }
        return 0;
    }

private:
    // Shifts by two and holds the result between 3 and 6: level 1 gives 3, level 4 gives 6, and
    // level 5 would give 7 but is held at 6.
    static int headingLevel(void* detail) {
        // The note's card title is the top level; its headings sit below it.
        return qBound(3, int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level) + 2, 6);
    }

    // md4c reports entities as written, without translating them. Numeric ones are computed, a few
    // names are looked up, and an unknown name is returned unchanged, so the reader sees it as
    // typed.
    static QString entity(const QString& text) {
        if (text.startsWith(QLatin1String("&#"))) {
            bool ok = false;
            const bool hex =
                text.size() > 2 && (text[2] == QLatin1Char('x') || text[2] == QLatin1Char('X'));
            // Drops the prefix and the closing semicolon: `&#65;` leaves 65 and `&#x41;` leaves
            // 41, read as hexadecimal, and both give the letter A.
            const uint code = text.mid(hex ? 3 : 2).chopped(1).toUInt(&ok, hex ? 16 : 10);
            // Zero, surrogate values and numbers beyond U+10FFFF are not usable characters; they
            // give the replacement character, as does a number too large for toUInt().
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t point = code;
                return QString::fromUcs4(&point, 1);
            }
            return QString(QChar(0xFFFD));
        }
        static const QHash<QString, QString> named = {
            {QStringLiteral("&amp;"), QStringLiteral("&")},
            {QStringLiteral("&lt;"), QStringLiteral("<")},
            {QStringLiteral("&gt;"), QStringLiteral(">")},
            {QStringLiteral("&quot;"), QStringLiteral("\"")},
            {QStringLiteral("&nbsp;"), QString(QChar(0xA0))},
            {QStringLiteral("&times;"), QString(QChar(0xD7))},
            {QStringLiteral("&divide;"), QString(QChar(0xF7))},
            {QStringLiteral("&deg;"), QString(QChar(0xB0))},
        };
        return named.value(text, text);
    }

    void open(const QString& tag) { m_html += tag; }

    // A display formula ends the rich text so far; what follows starts a new block, reopening
    // the paragraph it interrupted.
    void displayFormula(const QString& latex) {
        // The text before the formula must enter the list first, or the blocks would be out of
        // order.
        flush();
        m_blocks << MarkdownBlock{MarkdownBlock::Kind::Formula, {}, latex};
    }

    void flush() {
        static const QRegularExpression emptyMarkup(QStringLiteral("^(<[^>]*>)*$"));
        if (!emptyMarkup.match(m_html).hasMatch())
            m_blocks << MarkdownBlock{MarkdownBlock::Kind::RichText, m_html, {}};
        // Cleared whether or not a block was added, so the next block never repeats this text.
        m_html.clear();
    }

    MarkdownLook m_look;
    QList<MarkdownBlock> m_blocks;
    QString m_html;
    QString m_latex;
    bool m_inMath = false;
    // How many lists are open at this point; above zero, paragraphs get no tags.
    int m_listDepth = 0;
};

} // namespace

namespace MarkdownBlocks {

QString formulaSource(const QString& latex, const MarkdownLook& look, bool display) {
    // A display formula is set two pixels larger than the text: a look of 16 gives 18, while an
    // inline formula stays at 16.
    return FormulaImageProvider::source({.latex = latex,
                                         .pixelSize = display ? look.pixelSize + 2 : look.pixelSize,
                                         .weight = look.weight,
                                         .colour = look.colour,
                                         .scale = 1});
}

QList<MarkdownBlock> parse(const QString& markdown, const MarkdownLook& look) {
    Builder builder(look);
    // Zeroed first, so the optional callbacks not set below stay null.
    MD_PARSER parser{};
    parser.abi_version = 0;
    // Raw HTML is switched off and so arrives as ordinary text, which text() escapes. With the
    // underline flag md4c reads `_word_` as underlined and leaves italics to asterisks.
    parser.flags = MD_FLAG_LATEXMATHSPANS | MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH |
                   MD_FLAG_NOHTML | MD_FLAG_UNDERLINE;
    // md4c is a C library and takes plain function pointers, so these lambdas capture nothing; the
    // builder comes back through the last argument, as given to md_parse().
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
        return static_cast<Builder*>(self)->enterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
        return static_cast<Builder*>(self)->leaveBlock(type, detail);
    };
    parser.enter_span = [](MD_SPANTYPE type, void*, void* self) {
        return static_cast<Builder*>(self)->enterSpan(type);
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* self) {
        return static_cast<Builder*>(self)->leaveSpan(type);
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size, void* self) {
        return static_cast<Builder*>(self)->text(type, data, size);
    };
    // Held in a variable because md4c reads from this buffer during the whole parse. The size
    // passed on is in bytes, not characters.
    const QByteArray utf8 = markdown.toUtf8();
    // On failure the partly built blocks are dropped and the whole input is shown as one block of
    // escaped plain text.
    if (md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder) != 0)
        return {MarkdownBlock{MarkdownBlock::Kind::RichText, markdown.toHtmlEscaped(), {}}};
    return builder.finish();
}

} // namespace MarkdownBlocks
