// The formula half of the question-text markup: which lines are formulas, where a formula line
// ends, and how a stored formula line becomes the LaTeX MathJax reads.
#include "render/text_markup.h"

#include <QSet>
#include <array>

namespace {

constexpr QChar kBackslash = QLatin1Char('\\');

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Backslash pairs that LaTeX reads as one symbol or one space: braces, the double bar, the
// spaces `\;` `\:` `\!`, and characters that are markup on their own.
bool isControlSymbol(QChar c) {
    return QStringView(u"{}|;:!#$&_").contains(c);
}

qsizetype underscoreRun(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && text.at(end) == QLatin1Char('_'))
        ++end;
    return end - from;
}

// Commands that begin with n and that a new line would hardly begin with: what follows the
// n is no word or variable name a stored line starts with.
const QSet<QString>& plainNCommands() {
    static const QSet<QString> names = {"neq",
                                        "nabla",
                                        "notin",
                                        "not",
                                        "notag",
                                        "nleq",
                                        "ngeq",
                                        "nleqslant",
                                        "ngeqslant",
                                        "nleqq",
                                        "ngeqq",
                                        "ngtr",
                                        "nsubseteq",
                                        "nsupseteq",
                                        "nsubseteqq",
                                        "nsupseteqq",
                                        "nparallel",
                                        "nshortparallel",
                                        "nshortmid",
                                        "nrightarrow",
                                        "nleftarrow",
                                        "nRightarrow",
                                        "nLeftarrow",
                                        "nleftrightarrow",
                                        "nLeftrightarrow",
                                        "ncong",
                                        "nprec",
                                        "npreceq",
                                        "nsucc",
                                        "nsucceq",
                                        "nvdash",
                                        "nvDash",
                                        "nVdash",
                                        "nVDash",
                                        "natural",
                                        "nearrow",
                                        "nwarrow",
                                        "nolimits",
                                        "nonumber",
                                        "newline",
                                        "ntriangleleft",
                                        "ntriangleright",
                                        "ntrianglelefteq",
                                        "ntrianglerighteq"};
    return names;
}

// Commands whose rest is a variable or a word a new line may well begin with: `\nu` against
// `u = 3`, `\ne` against `e^{x}`, `\nless` against "less than".
const QSet<QString>& ambiguousNCommands() {
    static const QSet<QString> names = {"nu",   "ne",    "ni",   "neg",
                                        "nmid", "nless", "nsim", "nexists"};
    return names;
}

// Characters after which a command begins inside a formula and a stored line hardly ends.
bool opensTerm(QChar c) {
    return QStringView(u" ([{=+-<>&|").contains(c);
}

// The underline a blank of `length` underscores is typeset as, about as wide as the typed blank.
QString blank(qsizetype length) {
    return QStringLiteral("\\underline{\\hspace{%1em}}").arg(0.5 * double(length));
}

} // namespace

namespace TextMarkup {

bool hasFormulaToken(const QString& line) {
    static const std::array<QLatin1String, 11> tokens = {
        QLatin1String("^"),       QLatin1String("\\,"),       QLatin1String("\\int"),
        QLatin1String("\\frac"),  QLatin1String("\\left"),    QLatin1String("\\right"),
        QLatin1String("\\begin"), QLatin1String("\\sqrt"),    QLatin1String("\\binom"),
        QLatin1String("\\lim"),   QLatin1String("\\underset")};
    for (QLatin1String token : tokens) {
        if (line.contains(token))
            return true;
    }
    for (qsizetype i = line.indexOf(QLatin1Char('_')); i >= 0;
         i = line.indexOf(QLatin1Char('_'), i)) {
        const qsizetype run = underscoreRun(line, i);
        if (run == 1)
            return true;
        i += run;
    }
    return false;
}

bool continuesFormula(const QString& before, const QString& after) {
    qsizetype letters = 0;
    while (letters < after.size() && isAsciiLetter(after.at(letters)))
        ++letters;
    const QString name = QLatin1Char('n') + after.left(letters);
    if (plainNCommands().contains(name))
        return hasFormulaToken(before + QLatin1String("\\n") + after);
    // `h\nu` stays cut: "v = u + at" and a next line "u = 0" are written the same way.
    return ambiguousNCommands().contains(name) && !before.isEmpty() && opensTerm(before.back()) &&
           hasFormulaToken(before);
}

QString rewriteFormula(const QString& line) {
    static const QLatin1String placeholder("@@@");
    QString text = line;
    text.replace(QLatin1String("\\\\,"), placeholder);

    QString out;
    out.reserve(text.size() + 16);
    int setDepth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == kBackslash) {
            if (isAsciiLetter(next)) {
                out.append(c);
            } else if (next == QLatin1Char(',')) {
                // A thin space asked for stays one, in a set too.
                out.append(QLatin1String("\\,"));
                ++i;
            } else if (isControlSymbol(next)) {
                out.append(c).append(next);
                setDepth += next == QLatin1Char('{') ? 1 : next == QLatin1Char('}') ? -1 : 0;
                ++i;
            }
            // Any other backslash is dropped.
        } else if (c == QLatin1Char(',')) {
            out.append(setDepth > 0 ? QStringLiteral(",") : QStringLiteral("\\,"));
        } else if (c == QLatin1Char('_') && underscoreRun(text, i) > 1) {
            const qsizetype run = underscoreRun(text, i);
            out.append(blank(run));
            i += run - 1;
        } else {
            out.append(c);
        }
    }
    out.replace(placeholder, QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return out;
}

} // namespace TextMarkup
