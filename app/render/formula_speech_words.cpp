/*
 * Turns LaTeX command names, single characters and delimiters into the English words spoken for
 * them. The words sit in constant tables, each built on first use, and the public lookups only
 * read them, so the calls share no changing state and can come in any order. A command name that
 * is not listed gives a null string, while an unlisted character comes back as itself. Delimiters
 * have two lookups of their own, because one sign can be said differently before and after what it
 * encloses.
 */
#include "render/formula_speech_words.h"

#include <QHash>
#include <QSet>

namespace {

// Keys are command names without the backslash and are matched exactly, case included: `Delta`
// gives "capital delta", `delta` gives "delta". Relations carry their own verb, so the words for
// `a \leq b` join up as "a is less than or equal to b". No name here is also in functions() or in
// the silent set, so the order in which a caller asks the three cannot change the result; a new
// entry should keep that true.
const QHash<QString, QString>& symbols() {
    // Built on the first call and shared afterwards; the language guarantees a single build even
    // when several threads arrive together. Nothing changes the table later, so the returned
    // reference stays good while the program runs.
    static const QHash<QString, QString> words = {
        // Operators.
        {"times", "times"},
        {"cdot", "times"},
        {"ast", "times"},
        {"div", "divided by"},
        {"pm", "plus or minus"},
        {"mp", "minus or plus"},
        {"setminus", "minus"},
        {"cup", "union"},
        {"cap", "intersection"},
        {"circ", "composed with"},
        {"oplus", "direct sum"},
        // Relations.
        {"leq", "is less than or equal to"},
        {"le", "is less than or equal to"},
        {"leqslant", "is less than or equal to"},
        {"geq", "is greater than or equal to"},
        {"ge", "is greater than or equal to"},
        {"geqslant", "is greater than or equal to"},
        {"neq", "is not equal to"},
        {"ne", "is not equal to"},
        {"lt", "is less than"},
        {"gt", "is greater than"},
        {"ll", "is much less than"},
        {"gg", "is much greater than"},
        {"approx", "is approximately equal to"},
        {"simeq", "is approximately equal to"},
        {"equiv", "is equivalent to"},
        {"cong", "is congruent to"},
        {"sim", "is similar to"},
        {"propto", "is proportional to"},
        {"in", "is in"},
        {"notin", "is not in"},
        {"ni", "contains"},
        {"subset", "is a subset of"},
        {"subseteq", "is a subset of or equal to"},
        {"supset", "is a superset of"},
        {"supseteq", "is a superset of or equal to"},
        {"perp", "is perpendicular to"},
        {"parallel", "is parallel to"},
        {"mid", "divides"},
        {"nmid", "does not divide"},
        // Arrows.
        {"to", "goes to"},
        {"rightarrow", "yields"},
        {"longrightarrow", "yields"},
        {"leftarrow", "left arrow"},
        {"longleftarrow", "left arrow"},
        {"rightleftharpoons", "is in equilibrium with"},
        {"leftrightharpoons", "is in equilibrium with"},
        {"leftrightarrow", "left right arrow"},
        {"Rightarrow", "implies"},
        {"implies", "implies"},
        {"Longrightarrow", "implies"},
        {"Leftarrow", "is implied by"},
        {"Leftrightarrow", "if and only if"},
        {"iff", "if and only if"},
        {"uparrow", "up arrow"},
        {"downarrow", "down arrow"},
        {"mapsto", "maps to"},
        // Logic and sets.
        {"forall", "for all"},
        {"exists", "there exists"},
        {"neg", "not"},
        {"lnot", "not"},
        {"land", "and"},
        {"wedge", "and"},
        {"lor", "or"},
        {"vee", "or"},
        {"therefore", "therefore"},
        {"because", "because"},
        {"emptyset", "the empty set"},
        {"varnothing", "the empty set"},
        // Other symbols.
        {"infty", "infinity"},
        {"partial", "partial"},
        {"nabla", "del"},
        {"angle", "angle"},
        {"measuredangle", "angle"},
        {"triangle", "triangle"},
        {"square", "square"},
        {"degree", "degrees"},
        {"prime", "prime"},
        {"%", "percent"},
        {"$", "dollar"},
        {"#", "number"},
        {"&", "and"},
        {"_", "underscore"},
        {"|", "double vertical bar"},
        {"{", "open brace"},
        {"}", "close brace"},
        {"ldots", "dot dot dot"},
        {"cdots", "dot dot dot"},
        {"dots", "dot dot dot"},
        {"vdots", "dot dot dot"},
        {"ddots", "dot dot dot"},
        {"hbar", "h bar"},
        {"ell", "l"},
        {"deg", "degrees"},
        // Greek letters.
        {"alpha", "alpha"},
        {"beta", "beta"},
        {"gamma", "gamma"},
        {"delta", "delta"},
        {"epsilon", "epsilon"},
        {"varepsilon", "epsilon"},
        {"zeta", "zeta"},
        {"eta", "eta"},
        {"theta", "theta"},
        {"vartheta", "theta"},
        {"iota", "iota"},
        {"kappa", "kappa"},
        {"lambda", "lambda"},
        {"mu", "mu"},
        {"nu", "nu"},
        {"xi", "xi"},
        {"pi", "pi"},
        {"varpi", "pi"},
        {"rho", "rho"},
        {"varrho", "rho"},
        {"sigma", "sigma"},
        {"varsigma", "sigma"},
        {"tau", "tau"},
        {"upsilon", "upsilon"},
        {"phi", "phi"},
        {"varphi", "phi"},
        {"chi", "chi"},
        {"psi", "psi"},
        {"omega", "omega"},
        {"Gamma", "capital gamma"},
        {"Delta", "capital delta"},
        {"Theta", "capital theta"},
        {"Lambda", "capital lambda"},
        {"Xi", "capital xi"},
        {"Pi", "capital pi"},
        {"Sigma", "capital sigma"},
        {"Upsilon", "capital upsilon"},
        {"Phi", "capital phi"},
        {"Psi", "capital psi"},
        {"Omega", "capital omega"},
    };
    return words;
}

// Kept apart from symbols() because a function name can take a power or a base that changes the
// wording, as in "sine squared" or "log base 2 of", so a caller must be able to tell the two kinds
// apart. Different names may share words: `log` and `lg` both give "log", and `csc` and `cosec`
// both give "cosecant".
const QHash<QString, QString>& functions() {
    static const QHash<QString, QString> words = {
        {"sin", "sine"},
        {"cos", "cosine"},
        {"tan", "tangent"},
        {"cot", "cotangent"},
        {"sec", "secant"},
        {"csc", "cosecant"},
        {"cosec", "cosecant"},
        {"arcsin", "arc sine"},
        {"arccos", "arc cosine"},
        {"arctan", "arc tangent"},
        {"sinh", "hyperbolic sine"},
        {"cosh", "hyperbolic cosine"},
        {"tanh", "hyperbolic tangent"},
        {"log", "log"},
        {"lg", "log"},
        {"ln", "natural log"},
        {"exp", "exponential"},
        {"det", "determinant"},
        {"max", "maximum"},
        {"min", "minimum"},
        {"gcd", "greatest common divisor"},
        {"dim", "dimension"},
        {"arg", "argument"},
    };
    return words;
}

// Covers signs typed directly instead of as commands, so the same meaning can be listed in both
// tables: the character U+2264 and the command `leq` have the same words. A key is one QChar, a
// single UTF-16 unit, so a character that needs a surrogate pair cannot be listed here. The hyphen
// and the true minus sign U+2212 are separate keys with the same word.
const QHash<QChar, QString>& characters() {
    static const QHash<QChar, QString> words = {
        {u'+', "plus"},
        {u'-', "minus"},
        {u'\u2212', "minus"},
        {u'=', "equals"},
        {u'<', "is less than"},
        {u'>', "is greater than"},
        {u'/', "divided by"},
        {u'*', "times"},
        {u'!', "factorial"},
        {u'\'', "prime"},
        {u':', "to"},
        {u'|', "vertical bar"},
        {u'(', "open bracket"},
        {u')', "close bracket"},
        {u'[', "open square bracket"},
        {u']', "close square bracket"},
        {u'\u00b0', "degrees"},
        {u'\u00d7', "times"},
        {u'\u00f7', "divided by"},
        {u'\u00b1', "plus or minus"},
        {u'\u2264', "is less than or equal to"},
        {u'\u2265', "is greater than or equal to"},
        {u'\u2260', "is not equal to"},
        {u'\u2248', "is approximately equal to"},
        {u'\u221e', "infinity"},
        {u'\u2192', "yields"},
        {u'\u21cc', "is in equilibrium with"},
        {u'\u221a', "square root"},
        {u'\u03c0', "pi"},
        {u'\u03b8', "theta"},
        {u'\u03bb', "lambda"},
        {u'\u03bc', "mu"},
        {u'\u03a9', "capital omega"},
        {u'\u03c1', "rho"},
        {u'\u0394', "capital delta"},
    };
    return words;
}

} // namespace

namespace FormulaSpeechWords {

// value() answers a default-built QString for an unknown name, which is the null string callers
// test for. An entry with empty words would therefore look almost the same as a missing one.
QString symbol(const QString& command) {
    return symbols().value(command);
}

// Finds only the bare name of the function; a power, a base or an argument that follows is left to
// the caller.
QString function(const QString& command) {
    return functions().value(command);
}

// Separates "known, but says nothing" from "unknown", which a null string from symbol() or
// function() could not do. The names are those after a backslash, so `!` here is the negative
// space `\!`, whereas a plain `!` goes through character() and reads "factorial"; the same split
// holds for `:` and `>`. For sizing commands such as `big`, only the command is silent: the answer
// says nothing about the delimiter after it.
bool isSilent(const QString& command) {
    static const QSet<QString> silent = {",",
                                         ";",
                                         ":",
                                         "!",
                                         ">",
                                         " ",
                                         "quad",
                                         "qquad",
                                         "enspace",
                                         "thinspace",
                                         "negthinspace",
                                         "displaystyle",
                                         "textstyle",
                                         "scriptstyle",
                                         "limits",
                                         "nolimits",
                                         "nonumber",
                                         "notag",
                                         "big",
                                         "Big",
                                         "bigg",
                                         "Bigg",
                                         "bigl",
                                         "bigr",
                                         "Bigl",
                                         "Bigr",
                                         "biggl",
                                         "biggr",
                                         "Biggl",
                                         "Biggr",
                                         "hline",
                                         "newline",
                                         "middle",
                                         "strut",
                                         "cr"};
    return silent.contains(command);
}

// The second argument of value() is the fallback, so letters and digits need no entries: `x` gives
// "x" and `7` gives "7", while `+` gives "plus".
QString character(QChar c) {
    return characters().value(c, QString(c));
}

// The delimiter comes in one of three spellings: a plain character such as `(`, a word command
// without its backslash such as `langle`, or an escaped sign with its backslash kept. The
// backslash is what tells the norm bar `\|` from the absolute value bar `|`.
QString opening(const QString& delimiter) {
    // In LaTeX a dot after `\left` or `\right` stands for an invisible delimiter, so it must not
    // be spoken.
    if (delimiter == QLatin1String("."))
        return {};
    // This has to come before the character lookup at the end, which would read the same bar as
    // "vertical bar".
    if (delimiter == QLatin1String("|") || delimiter == QLatin1String("vert"))
        return QStringLiteral("the absolute value of");
    if (delimiter == QLatin1String("\\|") || delimiter == QLatin1String("Vert"))
        return QStringLiteral("the norm of");
    if (delimiter == QLatin1String("\\{") || delimiter == QLatin1String("lbrace"))
        return QStringLiteral("open brace");
    if (delimiter == QLatin1String("langle"))
        return QStringLiteral("open angle bracket");
    // Reached by plain signs: `(` gives "open bracket" and `[` gives "open square bracket". Only
    // the first character is looked up, so each spelling longer than one character needs its own
    // case above. front() may not be called on an empty text, hence the check.
    return character(delimiter.isEmpty() ? QChar() : delimiter.front());
}

// The counterpart of opening(), with the same spellings. A bar looks the same on both sides, so
// only the choice of function tells whether it begins or ends the absolute value: `|` gives "the
// absolute value of" there and "end absolute value" here.
QString closing(const QString& delimiter) {
    if (delimiter == QLatin1String("."))
        return {};
    if (delimiter == QLatin1String("|") || delimiter == QLatin1String("vert"))
        return QStringLiteral("end absolute value");
    if (delimiter == QLatin1String("\\|") || delimiter == QLatin1String("Vert"))
        return QStringLiteral("end norm");
    // Only the right-hand spellings are matched, as opening() matches only the left-hand ones; a
    // pair added to one function needs its partner in the other.
    if (delimiter == QLatin1String("\\}") || delimiter == QLatin1String("rbrace"))
        return QStringLiteral("close brace");
    if (delimiter == QLatin1String("rangle"))
        return QStringLiteral("close angle bracket");
    return character(delimiter.isEmpty() ? QChar() : delimiter.front());
}

} // namespace FormulaSpeechWords
