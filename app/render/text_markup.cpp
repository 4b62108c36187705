/*
 * Cleans stored texts, splits them into lines and cuts emphasis lines into spans. prepare() runs
 * the cleaning steps in a fixed order and ends in splitLines(), where the subject decides whether
 * a `\n` may belong to a formula. The functions share no state; each takes a text and answers a
 * new one, so they can also be used singly.
 */
#include "render/text_markup.h"

#include "helpers/utils_helper.h"

#include <QStringDecoder>

namespace {

constexpr QChar kBackslash = QLatin1Char('\\');

// The four hexadecimal digits at `from`, or -1 when there are fewer.
int fourHexDigits(const QString& text, qsizetype from) {
    if (from + 4 > text.size())
        return -1;
    int code = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const int digit = UtilsHelper::hexDigitValue(text.at(i));
        if (digit < 0)
            return -1;
        // For `00e9` the code runs 0, 0, 14, 233, which is é.
        code = code * 16 + digit;
    }
    return code;
}

// An index past the end gives an empty string, so a line with a single marker yields empty spans
// instead of reading out of range.
QString piece(const QStringList& pieces, qsizetype index) {
    return pieces.value(index);
}

} // namespace

namespace TextMarkup {

QString removeQuote(const QString& text) {
    // The length test keeps a lone quote from counting as both the opening and the closing one;
    // `""` becomes empty.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

QString reReadAsUtf8(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        // Such a character cannot stand for one byte, so the whole text is taken as decoded
        // already.
        if (c.unicode() > 255)
            return text;
        bytes.append(char(c.unicode()));
    }
    // Stateless makes a sequence cut off at the end an error instead of something to finish in a
    // later call. The characters C3 A9 become é, while a lone E9 is not valid and leaves the text
    // unchanged.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? text : decoded;
}

QString halveBackslashes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        // Skips the second of a pair, so three backslashes become two and four also become two.
        if (text.at(i) == kBackslash && i + 1 < text.size() && text.at(i + 1) == kBackslash)
            ++i;
    }
    return out;
}

QString decodeUnicodeEscapes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == kBackslash && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('u')) {
            const int code = fourHexDigits(text, i + 2);
            if (code >= 0) {
                out.append(QChar(char16_t(code)));
                i += 5;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

QStringList splitLines(const QString& text, int subjectId) {
    // The separator is a backslash and the letter n, not a line feed. Splitting gives at least one
    // piece, so first() below is always valid.
    const QStringList pieces = text.split(QLatin1String("\\n"));
    if (!isFormulaSubject(subjectId))
        return pieces;
    QStringList lines{pieces.first()};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // The whole line so far is passed, so several commands can follow each other. `r \neq 1`
        // arrives as `r ` and `eq 1`, and the lost `\n` is put back between them.
        if (continuesFormula(lines.last(), pieces.at(i)))
            lines.last() += QLatin1String("\\n") + pieces.at(i);
        else
            lines.append(pieces.at(i));
    }
    return lines;
}

QStringList prepare(const QString& text, int subjectId) {
    // The order matters. UTF-8 comes before the escapes, since an escape giving a character above
    // 255 would stop the re-reading of the whole text. Halving comes before the escapes and the
    // split, so that a doubled backslash before u or n works like a single one.
    return splitLines(decodeUnicodeEscapes(halveBackslashes(reReadAsUtf8(removeQuote(text)))),
                      subjectId);
}

bool isFormulaSubject(int subjectId) {
    return subjectId == 2 || subjectId == 3 || subjectId == 12 || subjectId == 18;
}

bool isEmphasisSubject(int subjectId) {
    return subjectId == 8 || subjectId == 9;
}

bool hasEmphasisMarkers(const QString& line) {
    return line.contains(QLatin1String("%%")) || line.contains(QLatin1String("@@"));
}

QList<TextSpan> emphasisSpans(const QString& line) {
    const bool underlined = line.contains(QLatin1String("%%"));
    const bool italic = line.contains(QLatin1String("@@"));
    const QStringList byUnderline = line.split(QLatin1String("%%"));
    const QStringList byItalic = line.split(QLatin1String("@@"));
    const QStringList& pieces = underlined ? byUnderline : byItalic;

    // `Pick %%one%% word` gives `Pick `, then `one` underlined, then ` word`.
    QList<TextSpan> spans{{piece(pieces, 0), TextSpan::Style::Plain}};
    if (underlined)
        spans.append({piece(byUnderline, 1), TextSpan::Style::Underline});
    if (italic)
        spans.append({piece(byItalic, 1), TextSpan::Style::Italic});
    spans.append({piece(pieces, 2), TextSpan::Style::Plain});
    return spans;
}

} // namespace TextMarkup
