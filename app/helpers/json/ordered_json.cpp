/*
 * Stores an object as a list of key and value pairs in which each key occurs once, found by linear
 * search; the text form walks that list in order, while the QJsonObject form gives the order up.
 */
#include "helpers/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// QJsonDocument only writes arrays and objects; a one-element array gives the value's text.
QByteArray valueText(const QJsonValue& value) {
    // The text ab becomes ["ab"]; cutting the first and last byte leaves "ab", quotes and escapes
    // included.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

void OrderedJson::insert(const QString& key, const QJsonValue& value) {
    // A key already present keeps its place and only takes the new value.
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QStringList OrderedJson::keys() const {
    QStringList result;
    for (const auto& entry : m_entries)
        result << entry.first;
    return result;
}

QJsonValue OrderedJson::value(const QString& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject OrderedJson::toObject() const {
    QJsonObject object;
    for (const auto& entry : m_entries)
        object.insert(entry.first, entry.second);
    return object;
}

QByteArray OrderedJson::toJson() const {
    QByteArray text = "{";
    for (const auto& entry : m_entries) {
        if (text.size() > 1)
            text += ',';
        text += valueText(entry.first) + ':' + valueText(entry.second);
    }
    return text + '}';
}
