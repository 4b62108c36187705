#include "render/display_line.h"

QString DisplayLine::styledText() const {
    QString html;
    for (const TextSpan& span : spans) {
        // Styled text folds whitespace like HTML; keep line breaks and runs of spaces as typed.
        QString piece = span.text.toHtmlEscaped();
        piece.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        piece.replace(QLatin1String("  "), QLatin1String("&nbsp; "));
        switch (span.style) {
        case TextSpan::Style::Plain:
            html += piece;
            break;
        case TextSpan::Style::Underline:
            html += QLatin1String("<u>") + piece + QLatin1String("</u>");
            break;
        case TextSpan::Style::Italic:
            html += QLatin1String("<i>") + piece + QLatin1String("</i>");
            break;
        }
    }
    return html;
}
