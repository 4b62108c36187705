#include "render/text_markup.h"

#include <QStringDecoder>
#include <array>

namespace {

constexpr QChar kBackslash = QLatin1Char('\\');

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The four hexadecimal digits at `from`, or -1 when there are fewer.
int fourHexDigits(const QString& text, qsizetype from) {
    if (from + 4 > text.size())
        return -1;
    int code = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const int digit = hexValue(text.at(i));
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

QString piece(const QStringList& pieces, qsizetype index) {
    return pieces.value(index);
}

} // namespace

namespace TextMarkup {

QString removeQuote(const QString& text) {
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

QString reReadAsUtf8(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 255)
            return text;
        bytes.append(char(c.unicode()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? text : decoded;
}

QString halveBackslashes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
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

QStringList splitLines(const QString& text) {
    return text.split(QLatin1String("\\n"));
}

QStringList prepare(const QString& text) {
    return splitLines(decodeUnicodeEscapes(halveBackslashes(reReadAsUtf8(removeQuote(text)))));
}

bool isFormulaSubject(int subjectId) {
    return subjectId == 2 || subjectId == 3 || subjectId == 12 || subjectId == 18;
}

bool isEmphasisSubject(int subjectId) {
    return subjectId == 8 || subjectId == 9;
}

bool hasFormulaToken(const QString& line) {
    static const std::array<QLatin1String, 12> tokens = {
        QLatin1String("_"),       QLatin1String("^"),       QLatin1String("\\,"),
        QLatin1String("\\int"),   QLatin1String("\\frac"),  QLatin1String("\\left"),
        QLatin1String("\\right"), QLatin1String("\\begin"), QLatin1String("\\sqrt"),
        QLatin1String("\\binom"), QLatin1String("\\lim"),   QLatin1String("\\underset")};
    for (QLatin1String token : tokens) {
        if (line.contains(token))
            return true;
    }
    return false;
}

QString rewriteFormula(const QString& line) {
    static const QLatin1String placeholder("@@@");
    QString text = line;
    text.replace(QLatin1String("\\\\,"), placeholder);

    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool letterFollows = i + 1 < text.size() && isAsciiLetter(text.at(i + 1));
        if (text.at(i) != kBackslash || letterFollows)
            kept.append(text.at(i));
    }

    kept.replace(QLatin1Char(','), QLatin1String("\\,"));
    kept.replace(placeholder, QLatin1String("\\\\"));
    kept.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return kept;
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

    QList<TextSpan> spans{{piece(pieces, 0), TextSpan::Style::Plain}};
    if (underlined)
        spans.append({piece(byUnderline, 1), TextSpan::Style::Underline});
    if (italic)
        spans.append({piece(byItalic, 1), TextSpan::Style::Italic});
    spans.append({piece(pieces, 2), TextSpan::Style::Plain});
    return spans;
}

} // namespace TextMarkup
