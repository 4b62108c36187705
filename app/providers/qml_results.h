#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <qcoro/qcorotask.h>

// What the holders hand QML: records as lists of gadgets, a missing list as null.
template <class Record> QVariant toQml(const QList<Record>& list) {
    QVariantList values;
    values.reserve(list.size());
    for (const Record& record : list)
        values << QVariant::fromValue(record);
    return values;
}

template <class Record> QVariant toQml(const std::optional<QList<Record>>& list) {
    return list ? toQml(*list) : QVariant();
}

inline QVariant toQml(int count) {
    return count;
}

// The result of a holder's coroutine, for a QCoro::QmlTask.
template <class T> QCoro::Task<QVariant> forQml(QCoro::Task<T> task) {
    co_return toQml(co_await std::move(task));
}

// QML hands records back as lists of gadgets.
template <class Record> QList<Record> fromQml(const QVariantList& values) {
    QList<Record> list;
    list.reserve(values.size());
    for (const QVariant& value : values)
        list << value.value<Record>();
    return list;
}
