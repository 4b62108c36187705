/*
 * Turns LaTeX into spoken English: speak() runs a Reader over the text and tidies the punctuation,
 * while command() picks the words for each backslash command the reader meets. The construct
 * methods pull their arguments from the shared cursor m_i, so they must read them in source order.
 * Each returns a Spoken: the words, whether they are simple enough to need no marking off, and a
 * closer such as "end root" that is said when more follows. m_setDepth tells nested reads that
 * they are inside set braces.
 */
#include "render/formula_speech.h"

#include "render/formula_speech_reader.h"
#include "render/formula_speech_words.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace Words = FormulaSpeechWords;

namespace {

// Environments whose rows are numbered aloud and whose size is announced. The others, array
// included, are read as plain rows parted by semicolons.
const QSet<QString>& matrixEnvironments() {
    static const QSet<QString> names = {"matrix",  "pmatrix", "bmatrix",    "Bmatrix",
                                        "vmatrix", "Vmatrix", "smallmatrix"};
    return names;
}

} // namespace

// The constructs of the reader: commands with arguments, delimiters, environments, chemistry.
namespace FormulaSpeech {

// Entered with the cursor just past the name. The order of the tests matters: names that take
// arguments are caught before the symbol lookup at the end, which would leave the arguments to be
// read as separate pieces.
Spoken Reader::command(const QString& name, Mode mode) {
    if (name == QLatin1String("frac") || name == QLatin1String("dfrac") ||
        name == QLatin1String("tfrac") || name == QLatin1String("cfrac"))
        return fraction();
    if (name == QLatin1String("sqrt"))
        return root();
    if (name == QLatin1String("left"))
        return delimited();
    if (name == QLatin1String("begin"))
        return environment();
    if (name == QLatin1String("ce"))
        return chemistry();
    if (name == QLatin1String("not"))
        return negated();
    if (name == QLatin1String("binom") || name == QLatin1String("dbinom") ||
        name == QLatin1String("tbinom")) {
        const Spoken n = argument(mode);
        const Spoken k = argument(mode);
        return {n.text + " choose " + k.text, false, k.simple ? QString() : "end choose"};
    }
    static const QSet<QString> texts = {"text",   "mbox",       "textrm", "textit", "textbf",
                                        "textsf", "textnormal", "textup", "texttt", "operatorname"};
    // The group is taken as written and not parsed, so that words stay words: \text{if} is "if"
    // and not "i f".
    if (texts.contains(name)) {
        const QString words = rawArgument().simplified();
        return {words, !words.contains(QLatin1Char(' ')), {}};
    }
    // Tested before the general "math" prefix below, which would keep the caller's mode:
    // \mathrm{cm} is to be "cm", while Math mode would spell it "c m".
    if (name == QLatin1String("mathrm") || name == QLatin1String("rm") ||
        name == QLatin1String("mathup"))
        return argument(Mode::Upright);
    if (name.startsWith(QLatin1String("math")) || name == QLatin1String("boldsymbol") ||
        name == QLatin1String("bm") || name == QLatin1String("boxed") ||
        name == QLatin1String("fbox") || name == QLatin1String("overbrace") ||
        name == QLatin1String("underbrace") || name == QLatin1String("displaylines"))
        return argument(mode);
    if (name == QLatin1String("color")) {
        rawArgument();
        return {};
    }
    if (name == QLatin1String("textcolor")) {
        rawArgument();
        return argument(mode);
    }
    // Their arguments are lengths, names or invisible content. They are consumed here because the
    // reader would otherwise speak them as part of the formula.
    for (const char* skipped :
         {"label", "hspace", "vspace", "phantom", "hphantom", "vphantom", "kern", "mspace"}) {
        if (name == QLatin1String(skipped)) {
            rawArgument();
            return {};
        }
    }
    if (name == QLatin1String("tag"))
        return {"equation " + rawArgument(), false, {}};
    if (name == QLatin1String("underline")) {
        const Spoken inner = argument(mode);
        return inner.text.isEmpty() ? Spoken{QStringLiteral("blank")}
                                    : Spoken{inner.text + " underlined", false, {}};
    }
    static const QHash<QString, QString> accents = {
        {"vec", "vector %1"},       {"overrightarrow", "vector %1"},
        {"bar", "%1 bar"},          {"overline", "%1 bar"},
        {"hat", "%1 hat"},          {"widehat", "%1 hat"},
        {"dot", "%1 dot"},          {"ddot", "%1 double dot"},
        {"tilde", "%1 tilde"},      {"widetilde", "%1 tilde"},
        {"cancel", "%1 cancelled"}, {"bcancel", "%1 cancelled"},
        {"xcancel", "%1 cancelled"}};
    if (const auto accent = accents.constFind(name); accent != accents.cend())
        return {accent->arg(argument(mode).text), false, {}};
    if (name == QLatin1String("underset") || name == QLatin1String("overset") ||
        name == QLatin1String("stackrel")) {
        // The mark stands first in the source, so it is read before the body although it is spoken
        // after it.
        const Spoken mark = argument(mode);
        skipSpaces();
        if (name == QLatin1String("underset") &&
            (commandAhead(QLatin1String("lim")) || startsWith(QLatin1String("{\\lim}")))) {
            rawArgument();
            return limit(mark);
        }
        const Spoken body = argument(mode);
        return {body.text + (name == QLatin1String("underset") ? " with " + mark.text + " below"
                                                               : " with " + mark.text + " above"),
                false,
                {}};
    }
    if (name == QLatin1String("xrightarrow") || name == QLatin1String("xleftarrow")) {
        optionalArgument();
        const Spoken over = argument(mode);
        return {(name == QLatin1String("xrightarrow") ? "yields with " : "left arrow with ") +
                    over.text,
                false,
                {}};
    }
    // A bare \{ is counted here, while delimited() counts \left\{ for itself. The name still goes
    // on to the symbol lookup below. The closing side is clamped at zero, so a stray \} cannot
    // push the depth negative.
    if (name == QLatin1String("{"))
        ++m_setDepth;
    if (name == QLatin1String("}"))
        m_setDepth = std::max(0, m_setDepth - 1);
    if (m_setDepth > 0 && name == QLatin1String("mid"))
        return {QStringLiteral("such that")};
    if (Words::isSilent(name))
        return {};
    // A null string means the table does not know the command, which is then spoken by its own
    // name.
    const QString symbol = Words::symbol(name);
    return {symbol.isNull() ? name : symbol};
}

Spoken Reader::fraction() {
    const Spoken numerator = argument(Mode::Math);
    const Spoken denominator = argument(Mode::Math);
    // A derivative: "d y by d x".
    static const QRegularExpression differential(QStringLiteral(R"(^d( \S+)?$)"));
    // \frac{dy}{dx} arrives as "d y" and "d x" and matches; a lone d is accepted above the line,
    // as in \frac{d}{dx}, but not below it, so \frac{d}{d} stays an ordinary fraction.
    if (differential.match(numerator.text).hasMatch() &&
        differential.match(denominator.text).hasMatch() && denominator.text.size() > 1)
        return {numerator.text + " by " + denominator.text, false, {}};
    // "All over" tells the listener that the whole numerator is divided: \frac{a+b}{c} is "a plus
    // b, all over c". A compound denominator leaves "end fraction" as the closer, so \frac{1}{x+1}
    // y becomes "1 over x plus 1, end fraction, y".
    const QString over =
        numerator.simple ? QStringLiteral(" over ") : QStringLiteral(", all over ");
    return {numerator.text + over + denominator.text, false,
            denominator.simple ? QString() : QStringLiteral("end fraction")};
}

Spoken Reader::root() {
    // No index, an empty one and 2 all mean the square root. Any index but 3 is read by a Reader
    // of its own, so \sqrt[n]{x} gives "the n-th root of x".
    const QString index = optionalArgument().trimmed();
    const Spoken radicand = argument(Mode::Math);
    QString what = QStringLiteral("the square root of ");
    if (index == QLatin1String("3"))
        what = QStringLiteral("the cube root of ");
    else if (!index.isEmpty() && index != QLatin1String("2"))
        what = "the " + Reader(index).all(Mode::Math) + "-th root of ";
    return {what + radicand.text, false, radicand.simple ? QString() : QStringLiteral("end root")};
}

Spoken Reader::delimited() {
    const QString open = delimiter();
    if (open == QLatin1String("\\{"))
        ++m_setDepth;
    // An inner \left pair consumes its own \right while this runs, so a \right found afterwards
    // belongs to this opener. If the sequence stopped at something else, the closing delimiter
    // stays empty and the stop is left to the caller.
    const Spoken inner = sequence(Mode::Math);
    QString close;
    if (commandAhead(QLatin1String("right"))) {
        m_i += 6;
        close = delimiter();
    }
    if (open == QLatin1String("\\{"))
        m_setDepth = std::max(0, m_setDepth - 1);
    QStringList words{Words::opening(open), inner.text};
    const QString end = Words::closing(close);
    // The end of an absolute value or a norm is said only when more follows.
    const bool closerOnlyIfNeeded = end.startsWith(QLatin1String("end "));
    if (!closerOnlyIfNeeded)
        words << end;
    words.removeAll(QString());
    return {words.join(QLatin1Char(' ')), false, closerOnlyIfNeeded ? end : QString()};
}

// Rows and cells; a matrix is "the 2 by 2 matrix, row 1: a, b; row 2: c, d, end matrix".
Spoken Reader::environment() {
    const QString name = rawArgument().trimmed();
    // These take a second argument, the column layout or count, which must not be read as the
    // first cell.
    if (name == QLatin1String("array") || name == QLatin1String("alignat") ||
        name == QLatin1String("tabular"))
        rawArgument();
    QList<QStringList> rows{{}};
    while (!atEnd()) {
        // Each pass reads one cell up to the next stop. An & continues the row, a double backslash
        // opens a new one, and \end is consumed with its name. skipStop() moves forward each time,
        // so a missing \end finishes at the end of the text.
        rows.last() << sequence(Mode::Math).text;
        if (commandAhead(QLatin1String("end"))) {
            m_i += 4;
            rawArgument();
            break;
        }
        if (startsWith(QLatin1String("\\\\")))
            rows.append(QStringList());
        skipStop();
    }
    // A double backslash before \end leaves an empty last row, which would make a 2 by 2 matrix be
    // announced as 3 by 2.
    while (!rows.isEmpty() && rows.last().join(QString()).trimmed().isEmpty())
        rows.removeLast();
    const bool matrix = matrixEnvironments().contains(name);
    QStringList spokenRows;
    qsizetype columns = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        columns = std::max(columns, rows.at(r).size());
        const QString cells = rows.at(r).join(matrix ? QLatin1String(", ") : QLatin1String(" "));
        spokenRows << (matrix ? QStringLiteral("row %1: %2").arg(r + 1).arg(cells) : cells);
    }
    if (!matrix)
        return {spokenRows.join(QLatin1String("; ")), false, {}};
    const QString kind = name.startsWith(QLatin1Char('v')) ? QStringLiteral("determinant")
                                                           : QStringLiteral("matrix");
    const QString size = QStringLiteral("%1 by %2").arg(rows.size()).arg(columns);
    // The three texts are filled in together, so a percent sign and digit inside a cell is not
    // replaced in turn.
    return {QStringLiteral("the %1 %2, %3").arg(size, kind, spokenRows.join(QLatin1String("; "))),
            false, "end " + kind};
}

// mhchem: its arrows made into commands, then read upright (2H2O → "2 H 2 O").
Spoken Reader::chemistry() {
    QString equation = rawArgument();
    // The longer arrows go first, since "<->" contains both "->" and "<-". The spaces keep a
    // command apart from the letters after it: without them "->B" would become the single name
    // \rightarrowB.
    equation.replace(QLatin1String("<=>"), QLatin1String(" \\rightleftharpoons "));
    equation.replace(QLatin1String("<->"), QLatin1String(" \\leftrightarrow "));
    equation.replace(QLatin1String("->"), QLatin1String(" \\rightarrow "));
    equation.replace(QLatin1String("<-"), QLatin1String(" \\leftarrow "));
    return {Reader(equation).all(Mode::Upright), false, {}};
}

// \not= and \not\in: "is not equal to", "is not in".
Spoken Reader::negated() {
    skipSpaces();
    if (peek() == QLatin1Char('=')) {
        ++m_i;
        return {QStringLiteral("is not equal to")};
    }
    // Only the next base is negated. If its words begin with "is ", those three characters are cut
    // and "is not " put in their place; with nothing to negate, the result is "not".
    const std::optional<Spoken> next = base(Mode::Math);
    const QString words = next ? next->text : QString();
    if (words.startsWith(QLatin1String("is ")))
        return {"is not " + words.mid(3)};
    return {words.isEmpty() ? QStringLiteral("not") : "not " + words};
}

QString speak(const QString& latex) {
    QString words = Reader(latex).all(Mode::Math);
    // Joining pieces with spaces and adding closers leaves marks such as "end fraction, , y". The
    // space before a comma goes first, then a run of marks shrinks to one comma, giving "end
    // fraction, y".
    static const QRegularExpression spaceBeforeComma(QStringLiteral(R"(\s+([,;]))"));
    static const QRegularExpression repeatedCommas(QStringLiteral(R"([,;](\s*[,;])+)"));
    words.replace(spaceBeforeComma, QStringLiteral("\\1"));
    words.replace(repeatedCommas, QStringLiteral(","));
    words = words.simplified();
    while (words.endsWith(QLatin1Char(',')) || words.endsWith(QLatin1Char(';')))
        words.chop(1);
    return words;
}

} // namespace FormulaSpeech
