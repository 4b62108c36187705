#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <utility>

// A JSON object that keeps its keys in the order they were added, for the records whose service
// form lists its keys in a fixed order (QJsonObject sorts them).
class OrderedJson {
public:
    void insert(const QString& key, const QJsonValue& value);
    QStringList keys() const;
    QJsonValue value(const QString& key) const;
    QJsonObject toObject() const;
    // Compact UTF-8 text with the keys in order.
    QByteArray toJson() const;

private:
    QList<std::pair<QString, QJsonValue>> m_entries;
};
