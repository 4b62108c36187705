#pragma once

#include <QFont>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace QuestionTable {

using Rows = QList<QStringList>;

// The rows of a `q_table` value: a JSON array of arrays, each cell shown by its string form and
// re-read as UTF-8. Nothing for an empty value or one that is not an array of arrays.
std::optional<Rows> processJsonTable(const QString& json);

// A cell's text: strings as they are, numbers in their shortest decimal form, the rest as JSON.
QString cellText(const QJsonValue& value);

// The widths of columns sharing `width`, where `needs` is what each column's longest word takes.
// Equal columns when every word fits its share; otherwise a column whose word does not fit gets
// what it needs and the others share the rest equally. When the words need more than `width`
// altogether, equal columns (words then break anywhere). Whole pixels, adding up to `width`
// rounded down.
QList<qreal> columnWidths(const QList<qreal>& needs, qreal width);

} // namespace QuestionTable

// A question's table for QML: the cells row by row, short rows padded with empty cells so the
// grid stays rectangular, and the width of each column when the cells share `width`, written in
// `font` with `padding` on either side.
class QuestionTableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY jsonChanged)
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY jsonChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY jsonChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY jsonChanged)
    Q_PROPERTY(QStringList cells READ cells NOTIFY jsonChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthsChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY widthsChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY widthsChanged)
    Q_PROPERTY(QList<qreal> columnWidths READ columnWidths NOTIFY widthsChanged)

public:
    using QObject::QObject;

    QString json() const { return m_json; }
    void setJson(const QString& json);
    bool hasTable() const { return !m_cells.isEmpty(); }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    QStringList cells() const { return m_cells; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    QList<qreal> columnWidths() const { return m_columnWidths; }

signals:
    void jsonChanged();
    void widthsChanged();

private:
    void updateWidths();

    QString m_json;
    qreal m_width = 0;
    QFont m_font;
    qreal m_padding = 0;
    QList<qreal> m_columnWidths;
    QStringList m_cells;
    int m_rowCount = 0;
    int m_columnCount = 0;
};
