#pragma once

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

} // namespace QuestionTable

// A question's table for QML: the cells row by row, short rows padded with empty cells so the
// grid stays rectangular.
class QuestionTableModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY jsonChanged)
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY jsonChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY jsonChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY jsonChanged)
    Q_PROPERTY(QStringList cells READ cells NOTIFY jsonChanged)

public:
    using QObject::QObject;

    QString json() const { return m_json; }
    void setJson(const QString& json);
    bool hasTable() const { return !m_cells.isEmpty(); }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    QStringList cells() const { return m_cells; }

signals:
    void jsonChanged();

private:
    QString m_json;
    QStringList m_cells;
    int m_rowCount = 0;
    int m_columnCount = 0;
};
