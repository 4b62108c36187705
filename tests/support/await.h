#pragma once

#include <QEventLoop>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <variant>

// Runs a coroutine to its end from a test (a nested event loop; tests only). Unlike
// QCoro::waitFor, a failure inside the coroutine is thrown here instead of leaving the loop
// running forever.
namespace test_await {

template <class T> using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
QCoro::Task<> runCapturing(QCoro::Task<T> task, std::optional<Slot<T>>& result,
                           std::exception_ptr& failure, QEventLoop& loop, bool& done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result.emplace();
        } else {
            result.emplace(co_await std::move(task));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace test_await

template <class T> T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<test_await::Slot<T>> result;
    test_await::runCapturing(std::move(task), result, failure, loop, done);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}
