/*
 * Turns a JSON array of arrays into a rectangular list of cells and shares a pixel width among the
 * columns by their longest words. setJson() parses through processJsonTable(), pads the rows and
 * then calls updateWidths(), which measures each word and hands one need per column to
 * columnWidths(). The width, font and padding setters end in the same updateWidths(). The cells
 * and the column count have to agree before it runs, because it finds a cell's column by its
 * position in the flat list.
 */
#include "render/question_table.h"

#include "helpers/logging.h"
#include "render/text_markup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>
#include <numeric>

namespace QuestionTable {

QString cellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // The bound keeps the cast to qint64 in range and exact: 3.0 gives "3" and 2.5 gives
        // "2.5", while 1e15 itself takes the general form and reads "1e+15".
        const double number = value.toDouble();
        // Whole numbers read as integers ("3", not "3.0"), as the service wrote them.
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// All or nothing: one row that is not an array drops the whole table. A valid `[]` is different
// from an empty value, as it answers a list without rows rather than nothing.
std::optional<Rows> processJsonTable(const QString& json) {
    if (json.trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        Log::debug(QStringLiteral("not a JSON array: ") + error.errorString(),
                   QStringLiteral("UtilsHelper - processJsonTable"));
        return std::nullopt;
    }
    Rows rows;
    for (const QJsonValue& row : document.array()) {
        if (!row.isArray()) {
            Log::debug(QStringLiteral("a row is not an array"),
                       QStringLiteral("UtilsHelper - processJsonTable"));
            return std::nullopt;
        }
        // Each cell is re-read by itself after parsing, so a cell holding a character above 255
        // stays as it is while its neighbours are still decoded.
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(TextMarkup::reReadAsUtf8(cellText(cell)));
        rows.append(cells);
    }
    return rows;
}

// For needs 60, 28, 5 and width 100 the first share is 33.3, so 60 is fixed. The other two then
// share 40, and 28 does not fit 20, so it is fixed too. The last column gets the remaining 12.
QList<qreal> columnWidths(const QList<qreal>& needs, qreal width) {
    const qsizetype count = needs.size();
    if (count == 0)
        return {};
    const qreal total = std::accumulate(needs.begin(), needs.end(), qreal(0));
    // The second call has needs of zero, which fit, so it takes the equal shares below and goes no
    // deeper. This relies on a width that is not negative; updateWidths() only passes positive
    // ones.
    if (total > width)
        return columnWidths(QList<qreal>(count, 0), width);
    // Columns whose word does not fit the equal share of what is left take what they need, until
    // every other column's word fits. Since the needs fit `width`, some column is always left.
    QList<bool> fixed(count, false);
    qreal share = width / qreal(count);
    for (bool changed = true; changed;) {
        changed = false;
        // Counted afresh in every round, since fixing a column lowers the share of the others and
        // may leave another word without room.
        qreal left = width;
        qsizetype free = count;
        for (qsizetype i = 0; i < count; ++i) {
            if (fixed[i]) {
                left -= needs[i];
                --free;
            }
        }
        share = left / qreal(free);
        for (qsizetype i = 0; i < count; ++i) {
            if (!fixed[i] && needs[i] > share) {
                fixed[i] = true;
                changed = true;
            }
        }
    }
    // Whole pixels, as the grid places its cells: the pixels rounding down leaves go one each to
    // the first columns.
    QList<qreal> widths(count);
    qreal used = 0;
    // Three equal columns in 100 pixels round down to 33 each, which uses 99; the pixel left makes
    // them 34, 33, 33.
    for (qsizetype i = 0; i < count; ++i) {
        widths[i] = std::floor(fixed[i] ? needs[i] : share);
        used += widths[i];
    }
    for (qsizetype i = 0; used + 1 <= std::floor(width) && i < count; ++i, ++used)
        widths[i] += 1;
    return widths;
}

} // namespace QuestionTable

namespace {

// As Qt Quick lays text out: with the font's design metrics, not hinted ones.
qreal wordWidth(const QString& word, const QFont& font) {
    QTextLayout layout(word, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    // Without wrapping the one line holds the whole word, so its natural width is the word's
    // width.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

} // namespace

// The setters emit nothing themselves: updateWidths() emits widthsChanged on both of its paths,
// and that signal also announces width, font and padding.
void QuestionTableModel::setWidth(qreal width) {
    if (width == m_width)
        return;
    m_width = width;
    updateWidths();
}

void QuestionTableModel::setFont(const QFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    updateWidths();
}

void QuestionTableModel::setPadding(qreal padding) {
    if (padding == m_padding)
        return;
    m_padding = padding;
    updateWidths();
}

void QuestionTableModel::updateWidths() {
    // The list still gets a zero for each column, so a lookup by column finds an entry before the
    // width is known.
    if (m_width <= 0) {
        // Nothing to share yet; no text is measured.
        m_columnWidths = QList<qreal>(m_columnCount, 0);
        emit widthsChanged();
        return;
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QList<qreal> needs(m_columnCount, 0);
    // The cells lie row by row in full rows, so the remainder is the column: with 3 columns, cell
    // 4 is in column 1. Without columns there are no cells either, and the remainder is never
    // taken.
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        // A word 41.3 wide with padding 4 needs 42 + 1 + 8 = 51. The extra pixel covers what
        // columnWidths() loses when it rounds a need down. Blank cells have no words and ask for
        // nothing.
        qreal& need = needs[i % m_columnCount];
        for (const QString& word : m_cells[i].split(spaces, Qt::SkipEmptyParts))
            need = std::max(need, std::ceil(wordWidth(word, m_font)) + 1 + 2 * m_padding);
    }
    m_columnWidths = QuestionTable::columnWidths(needs, m_width);
    emit widthsChanged();
}

void QuestionTableModel::setJson(const QString& json) {
    if (json == m_json)
        return;
    // Kept even when parsing fails, so setting the same bad text again does no work. The model is
    // then empty and hasTable() is false.
    m_json = json;
    m_cells.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    if (const auto rows = QuestionTable::processJsonTable(json)) {
        for (const QStringList& row : *rows)
            m_columnCount = std::max(m_columnCount, int(row.size()));
        // A table of empty rows, such as `[[],[]]`, counts as no table: the row count stays 0 as
        // well.
        if (m_columnCount > 0) {
            m_rowCount = int(rows->size());
            // A copy of the row is padded: `[["a","b"],["c"]]` gives 2 columns and the cells a, b,
            // c and an empty one.
            for (QStringList row : *rows) {
                while (row.size() < m_columnCount)
                    row.append(QString());
                m_cells += row;
            }
        }
    }
    // The widths first, so that the grid built for the new cells finds one for each column.
    updateWidths();
    emit jsonChanged();
}
