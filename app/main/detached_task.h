#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// Starts a coroutine that nobody awaits. A failure that escapes it would otherwise vanish with
// the task; here it is printed and reported (ErrorReporter), labelled with `where`
// ("Class - operation").
void startDetached(QCoro::Task<> task, QString where);

template <class T> void startDetached(QCoro::Task<T> task, QString where) {
    startDetached(
        [](QCoro::Task<T> inner) -> QCoro::Task<> { co_await std::move(inner); }(std::move(task)),
        std::move(where));
}
