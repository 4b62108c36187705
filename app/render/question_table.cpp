#include "render/question_table.h"

#include "helpers/logging.h"
#include "render/text_markup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace QuestionTable {

QString cellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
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
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(TextMarkup::reReadAsUtf8(cellText(cell)));
        rows.append(cells);
    }
    return rows;
}

} // namespace QuestionTable

void QuestionTableModel::setJson(const QString& json) {
    if (json == m_json)
        return;
    m_json = json;
    m_cells.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    if (const auto rows = QuestionTable::processJsonTable(json)) {
        for (const QStringList& row : *rows)
            m_columnCount = std::max(m_columnCount, int(row.size()));
        if (m_columnCount > 0) {
            m_rowCount = int(rows->size());
            for (QStringList row : *rows) {
                while (row.size() < m_columnCount)
                    row.append(QString());
                m_cells += row;
            }
        }
    }
    emit jsonChanged();
}
