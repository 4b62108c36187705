/*
 * Reads LaTeX by recursive descent, moving the cursor m_i over the text m_s. sequence() collects
 * items until a stop; item() tries a big operator, then a function, then a base with its scripts,
 * and base() passes commands to command(), whose arguments come back through argument() and
 * sequence(). A sequence leaves its stop unread, so its caller must consume it: the closing brace,
 * the \right or the cell separator. Stops that nobody waits for are stepped over by all().
 */
#include "render/formula_speech_reader.h"

#include "render/formula_speech_words.h"

#include <QRegularExpression>
#include <QStringList>

namespace Words = FormulaSpeechWords;

namespace FormulaSpeech {

// The whole formula; top-level line breaks and stray closers separate its parts.
QString Reader::all(Mode mode) {
    QStringList parts;
    while (true) {
        const QString part = sequence(mode).text;
        if (!part.isEmpty())
            parts << part;
        if (atEnd())
            break;
        // The sequence ended at a stop that no construct claimed; without stepping over it the
        // next pass would read nothing and the loop would not end.
        skipStop();
    }
    return parts.join(QLatin1String("; "));
}

bool Reader::startsWith(QLatin1String text) const {
    return QStringView(m_s).mid(m_i).startsWith(text);
}

void Reader::skipSpaces() {
    while (!atEnd() && peek().isSpace())
        ++m_i;
}

// The name after a backslash: its letters, or the one character that follows.
QString Reader::commandName() {
    const qsizetype start = m_i;
    while (!atEnd() && isLetter(peek()))
        ++m_i;
    // No letters means a one-character command such as \{ or \, and a backslash at the very end
    // yields an empty name.
    if (m_i == start && !atEnd())
        ++m_i;
    return m_s.mid(start, m_i - start);
}

// A command ahead (`\right`, `\end`, `\lim`) whose name is exactly `name`.
bool Reader::commandAhead(QLatin1String name) const {
    if (peek() != QLatin1Char('\\') || !QStringView(m_s).mid(m_i + 1).startsWith(name))
        return false;
    // The letter check keeps longer names apart: \rightarrow must not pass for \right, which would
    // end a sequence, nor \limits for \lim.
    return !isLetter(peek(1 + name.size()));
}

bool Reader::atStop() const {
    const QChar c = peek();
    return atEnd() || c == QLatin1Char('}') || c == QLatin1Char('&') ||
           startsWith(QLatin1String("\\\\")) || commandAhead(QLatin1String("right")) ||
           commandAhead(QLatin1String("end"));
}

// Steps over what ended a sequence that nothing above it was waiting for.
void Reader::skipStop() {
    // Away from the end of the text this moves the cursor by at least one character, which the
    // loops in all() and environment() rely on to finish. \right takes its delimiter along and
    // \end its name, so neither is spoken.
    if (atEnd())
        return;
    if (commandAhead(QLatin1String("right"))) {
        m_i += 6;
        delimiter();
    } else if (commandAhead(QLatin1String("end"))) {
        m_i += 4;
        rawArgument();
    } else {
        m_i += startsWith(QLatin1String("\\\\")) ? 2 : 1;
    }
}

// The text of a `{…}` group as written, or of one character.
QString Reader::rawArgument() {
    skipSpaces();
    if (peek() != QLatin1Char('{')) {
        return atEnd() ? QString() : QString(m_s.at(m_i++));
    }
    int depth = 0;
    const qsizetype start = m_i + 1;
    for (; !atEnd(); ++m_i) {
        // The opening brace itself brings the depth to 1, and the scan stops where it returns to
        // 0: {a{b}c} gives a{b}c. An unclosed group runs to the end of the text.
        depth += peek() == QLatin1Char('{') ? 1 : peek() == QLatin1Char('}') ? -1 : 0;
        if (depth == 0)
            break;
    }
    const QString text = m_s.mid(start, m_i - start);
    if (!atEnd())
        ++m_i;
    return text;
}

QString Reader::optionalArgument() {
    skipSpaces();
    if (peek() != QLatin1Char('['))
        return {};
    const qsizetype close = m_s.indexOf(QLatin1Char(']'), m_i);
    // Without a closing bracket the rest of the text is the argument, and the cursor is held at
    // the end rather than one past it.
    const qsizetype end = close < 0 ? m_s.size() : close;
    const QString text = m_s.mid(m_i + 1, end - m_i - 1);
    m_i = std::min(m_s.size(), end + 1);
    return text;
}

QString Reader::delimiter() {
    skipSpaces();
    if (peek() == QLatin1Char('\\')) {
        ++m_i;
        const QString name = commandName();
        // One-character names keep their backslash, so that \| and | stay different delimiters and
        // delimited() can recognise \{. Longer names come back without it.
        return name.size() == 1 ? QLatin1Char('\\') + name : name;
    }
    return atEnd() ? QString() : QString(m_s.at(m_i++));
}

// A `{…}` group or one token.
Spoken Reader::argument(Mode mode) {
    skipSpaces();
    // A missing argument is empty and consumes nothing: in {x^} the brace must remain for the
    // group that is waiting for it.
    if (atStop())
        return {};
    if (peek() == QLatin1Char('{')) {
        ++m_i;
        Spoken inner = sequence(mode);
        while (!atEnd() && peek() != QLatin1Char('}'))
            skipStop();
        if (!atEnd())
            ++m_i;
        return inner;
    }
    // A lone token is read without its scripts. In x_a^b the argument of the underscore is just a,
    // and ^b is left for the loop in scripts() to attach to x.
    return base(mode).value_or(Spoken{});
}

Spoken Reader::sequence(Mode mode) {
    QStringList parts;
    QString pendingCloser;
    int pieces = 0;
    bool simple = true;
    while (!atStop()) {
        const std::optional<Spoken> piece = item(mode);
        // Silent pieces, such as spacing or a label, neither count towards simplicity nor bring
        // out the pending closer. Skipping them cannot stall the loop, because item() has consumed
        // something whenever it did not reach a stop.
        if (!piece || piece->text.isEmpty())
            continue;
        // A closer is spoken once another piece follows: e^{x+1} y becomes "e to the power x plus
        // 1, end power, y", while e^{x+1} alone ends without it.
        if (!pendingCloser.isEmpty())
            parts.last() += QLatin1String(", ") + pendingCloser + QLatin1Char(',');
        parts << piece->text;
        pendingCloser = piece->closer;
        simple = piece->simple;
        ++pieces;
    }
    // x+1 makes three pieces and so is not simple, which callers use to choose wording like "all
    // over". A closer still pending is handed up, as more may follow outside this sequence.
    return {parts.join(QLatin1Char(' ')), pieces <= 1 && simple, pendingCloser};
}

std::optional<Spoken> Reader::item(Mode mode) {
    skipSpaces();
    if (atStop())
        return std::nullopt;
    if (commandAhead(QLatin1String("lim")) || isBigOperator()) {
        ++m_i;
        return bigOperator(commandName());
    }
    // function() puts the cursor back when the command is not a function, so base() can read the
    // same command from its backslash.
    if (const std::optional<Spoken> fn = function())
        return fn;
    const std::optional<Spoken> first = base(mode);
    // Scripts are read even without a base, so {}^{14}C gives "14 C". This also consumes a leading
    // ^ or _, which base() refuses.
    return scripts(first.value_or(Spoken{}), mode);
}

bool Reader::isBigOperator() const {
    for (const char* name : {"int", "iint", "iiint", "oint", "sum", "prod"}) {
        if (commandAhead(QLatin1String(name)))
            return true;
    }
    return false;
}

// A base: group, number, letters, command or character; nothing for `^`/`_` without one.
std::optional<Spoken> Reader::base(Mode mode) {
    skipSpaces();
    const QChar c = peek();
    if (atEnd() || c == QLatin1Char('^') || c == QLatin1Char('_'))
        return std::nullopt;
    if (c == QLatin1Char('{'))
        return argument(mode);
    if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit())) {
        const qsizetype start = m_i;
        // A dot belongs to the number only when a digit follows: 3.14 is one word, while the full
        // stop in "x = 2." is left over and read as silence.
        while (!atEnd() && (peek().isDigit() || (peek() == QLatin1Char('.') && peek(1).isDigit())))
            ++m_i;
        return Spoken{m_s.mid(start, m_i - start)};
    }
    if (isLetter(c)) {
        // In Math mode adjacent letters are separate variables, so ab is "a b".
        if (mode == Mode::Math)
            return Spoken{QString(m_s.at(m_i++))};
        // Upright letters: one word per element symbol or unit (NaCl → "Na Cl").
        QString word(m_s.at(m_i++));
        while (!atEnd() && isLetter(peek())) {
            if (peek().isUpper())
                word += QLatin1Char(' ');
            word += m_s.at(m_i++);
        }
        return Spoken{word};
    }
    ++m_i;
    if (c == QLatin1Char('\\'))
        return command(commandName(), mode);
    // An empty text is dropped by sequence(), which makes these characters silent. A comma is kept
    // as a pause, and speak() tidies the spaces around it.
    if (c == QLatin1Char('~') || c == QLatin1Char('.') || c == QLatin1Char(';'))
        return Spoken{};
    if (c == QLatin1Char(','))
        return Spoken{QStringLiteral(",")};
    // Inside set braces a colon or bar introduces the condition, as in \{x : x > 0\}; elsewhere
    // each has its usual reading.
    if (m_setDepth > 0 && (c == QLatin1Char(':') || c == QLatin1Char('|')))
        return Spoken{QStringLiteral("such that")};
    return Spoken{Words::character(c)};
}

bool Reader::degreesAhead() {
    static const QRegularExpression degrees(QStringLiteral(R"(\s*(\\circ|\{\s*\\circ\s*\}))"));
    const QRegularExpressionMatch match = degrees.match(
        m_s, m_i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // The cursor moves only on a match, so any other superscript is still there for argument() to
    // read.
    if (match.hasMatch())
        m_i = match.capturedEnd();
    return match.hasMatch();
}

Spoken Reader::scripts(Spoken spoken, Mode mode) {
    std::optional<Spoken> sub;
    std::optional<Spoken> sup;
    bool degrees = false;
    for (skipSpaces(); peek() == QLatin1Char('_') || peek() == QLatin1Char('^'); skipSpaces()) {
        const bool isSub = m_s.at(m_i++) == QLatin1Char('_');
        if (isSub)
            sub = argument(mode);
        else if (!(degrees = degreesAhead()))
            sup = argument(mode);
    }
    // Words are put together in a fixed order, whatever the order in the source: x^2_1 and x_1^2
    // both become "x sub 1 squared". Upright text leaves out "sub", so H_2 is "H 2".
    QStringList words{spoken.text};
    if (sub)
        words << (mode == Mode::Upright || spoken.text.isEmpty() ? sub->text : "sub " + sub->text);
    if (degrees)
        words << QStringLiteral("degrees");
    if (sup)
        words << power(*sup, mode, spoken.text.isEmpty());
    // Returned untouched so that the base keeps its own simplicity and closer.
    if (!sub && !sup && !degrees)
        return spoken;
    // [F(x)]_a^b: F evaluated between the bounds.
    if (sub && sup && spoken.text.endsWith(QLatin1String("close square bracket")))
        return {spoken.text + ", evaluated from " + sub->text + " to " + sup->text, false, {}};
    words.removeAll(QString());
    return {words.join(QLatin1Char(' ')), false, sup && !sup->simple ? "end power" : QString()};
}

QString Reader::power(const Spoken& sup, Mode mode, bool bare) {
    if (sup.text == QLatin1String("2"))
        return QStringLiteral("squared");
    if (sup.text == QLatin1String("3"))
        return QStringLiteral("cubed");
    if (sup.text == QLatin1String("prime") || bare)
        return sup.text;
    // A charge: Fe^{3+} is "Fe 3 plus".
    if (mode == Mode::Upright &&
        (sup.text.endsWith(QLatin1String("plus")) || sup.text.endsWith(QLatin1String("minus"))))
        return sup.text;
    // Reached by exponents without a short form: x^{-1} is "x to the power minus 1".
    return "to the power " + sup.text;
}

// Integrals, sums, products and limits with their bounds: "the integral from 0 to 1 of".
Spoken Reader::bigOperator(const QString& name) {
    std::optional<Spoken> lower;
    std::optional<Spoken> upper;
    for (skipSpaces();
         peek() == QLatin1Char('_') || peek() == QLatin1Char('^') ||
         commandAhead(QLatin1String("limits")) || commandAhead(QLatin1String("nolimits"));
         skipSpaces()) {
        // \limits and \nolimits affect only where the bounds are printed, so they are stepped over
        // wherever they stand among the bounds.
        if (peek() == QLatin1Char('\\')) {
            ++m_i;
            commandName();
            continue;
        }
        const bool isLower = m_s.at(m_i++) == QLatin1Char('_');
        (isLower ? lower : upper) = argument(Mode::Math);
    }
    if (name == QLatin1String("lim"))
        return limit(lower);
    const QString what = name == QLatin1String("sum")     ? QStringLiteral("the sum")
                         : name == QLatin1String("prod")  ? QStringLiteral("the product")
                         : name == QLatin1String("iint")  ? QStringLiteral("the double integral")
                         : name == QLatin1String("iiint") ? QStringLiteral("the triple integral")
                         : name == QLatin1String("oint")  ? QStringLiteral("the contour integral")
                                                          : QStringLiteral("the integral");
    QString text = what;
    if (lower)
        text += " from " + lower->text;
    if (upper)
        text += " to " + upper->text;
    // The operand is not read here. It follows as the next pieces of the same sequence, after the
    // "of".
    return {text + " of", false, {}};
}

Spoken Reader::limit(const std::optional<Spoken>& approach) {
    return {approach ? "the limit as " + approach->text + " of" : QStringLiteral("the limit of"),
            false,
            {}};
}

// sin, log, … with a power (sine squared, inverse sine) or a base (log base 2 of).
std::optional<Spoken> Reader::function() {
    if (peek() != QLatin1Char('\\'))
        return std::nullopt;
    const qsizetype start = m_i;
    ++m_i;
    const QString name = commandName();
    const QString words = Words::function(name);
    if (words.isNull()) {
        // Back to the backslash, since item() goes on to base() with the same command.
        m_i = start;
        return std::nullopt;
    }
    std::optional<Spoken> base;
    std::optional<Spoken> sup;
    for (skipSpaces(); peek() == QLatin1Char('_') || peek() == QLatin1Char('^'); skipSpaces()) {
        const bool isBase = m_s.at(m_i++) == QLatin1Char('_');
        (isBase ? base : sup) = argument(Mode::Math);
    }
    QString text = words;
    // \sin^{-1} is the inverse function and not a reciprocal, so the exponent becomes a word in
    // front: "inverse sine". Other exponents follow the name, then the base: \log_2^3 is "log
    // cubed base 2 of".
    if (sup && sup->text == QLatin1String("minus 1"))
        text = "inverse " + text;
    else if (sup)
        text += QLatin1Char(' ') + power(*sup, Mode::Math, false);
    if (base)
        text += " base " + base->text + " of";
    return Spoken{text, false, {}};
}

} // namespace FormulaSpeech
