#pragma once

#include <QString>
#include <optional>

// The reader behind FormulaSpeech::speak; shared by its grammar (formula_speech_reader.cpp) and
// its constructs (formula_speech.cpp).
namespace FormulaSpeech {

// What one piece of a formula says. A piece that is not `simple` (one number, letter or symbol)
// is read as a whole: "a plus b, all over c". `closer` is said after it only when more of the
// formula follows, so the listener knows where a root or a power ends.
struct Spoken {
    Spoken() = default;
    Spoken(QString words, bool isSimple = true, QString end = {})
        : text(std::move(words)), simple(isSimple), closer(std::move(end)) {}

    QString text;
    bool simple = true;
    QString closer;
};

// Math: letters are variables, spoken one by one. Upright (`\mathrm`, `\ce`): letters are
// element symbols and units, subscripts are counts.
enum class Mode { Math, Upright };

inline bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Reads LaTeX left to right, one construct at a time, into words.
class Reader {
public:
    explicit Reader(QString latex) : m_s(std::move(latex)) {}

    // The whole formula; top-level line breaks and stray closers separate its parts.
    QString all(Mode mode);

private:
    bool atEnd() const { return m_i >= m_s.size(); }
    QChar peek(qsizetype ahead = 0) const {
        return m_i + ahead < m_s.size() ? m_s.at(m_i + ahead) : QChar();
    }
    bool startsWith(QLatin1String text) const;
    void skipSpaces();
    // The name after a backslash: its letters, or the one character that follows.
    QString commandName();
    // A command ahead (`\right`, `\end`, `\lim`) whose name is exactly `name`.
    bool commandAhead(QLatin1String name) const;
    bool atStop() const;
    // Steps over what ended a sequence that nothing above it was waiting for.
    void skipStop();

    // The text of a `{…}` group as written, or of one character.
    QString rawArgument();
    QString optionalArgument();
    QString delimiter();

    // A `{…}` group or one token.
    Spoken argument(Mode mode);

    Spoken sequence(Mode mode);

    std::optional<Spoken> item(Mode mode);

    bool isBigOperator() const;

    // A base: group, number, letters, command or character; nothing for `^`/`_` without one.
    std::optional<Spoken> base(Mode mode);

    bool degreesAhead();

    Spoken scripts(Spoken spoken, Mode mode);

    static QString power(const Spoken& sup, Mode mode, bool bare);

    // Integrals, sums, products and limits with their bounds: "the integral from 0 to 1 of".
    Spoken bigOperator(const QString& name);
    static Spoken limit(const std::optional<Spoken>& approach);

    // sin, log, … with a power (sine squared, inverse sine) or a base (log base 2 of).
    std::optional<Spoken> function();

    Spoken command(const QString& name, Mode mode);
    Spoken fraction();
    Spoken root();
    Spoken delimited();
    Spoken environment();
    Spoken chemistry();
    Spoken negated();

    QString m_s;
    qsizetype m_i = 0;
    int m_setDepth = 0; // inside `\{ … \}`, where `:` and `|` read "such that"
};

} // namespace FormulaSpeech
