#pragma once
// Future- and stream-valued entries of the object graph: a holder of loading / value / error that
// its watchers follow, built at the first read and rebuilt after `Container::invalidate`.
#include "providers/container.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace veltra {

template <class T>
struct AsyncValue {
    std::optional<T> value;
    std::exception_ptr error;

    static AsyncValue loading() { return {}; }
    static AsyncValue data(T v) { return {std::move(v), nullptr}; }
    static AsyncValue failure(std::exception_ptr e) { return {std::nullopt, std::move(e)}; }

    bool isLoading() const { return !value && !error; }
    bool hasValue() const { return value.has_value(); }
    bool hasError() const { return error != nullptr; }
};

template <class T>
using AsyncValueHolder = StateHolder<AsyncValue<T>>;

// An entry whose object is the holder; its recipe fills the holder as its work goes on.
template <class T>
using AsyncProvider = Provider<AsyncValueHolder<T>>;

// Runs `compute` once per build of the entry and keeps its answer, or its failure, until the
// entry is invalidated. A late answer for a holder already released is dropped.
template <class T>
typename AsyncProvider<T>::Factory futureRecipe(std::function<QCoro::Task<T>(Container&)> compute) {
    return [compute = std::move(compute)](Container& c) {
        auto holder = std::make_shared<AsyncValueHolder<T>>(AsyncValue<T>::loading());
        auto run = [](QCoro::Task<T> task, std::weak_ptr<AsyncValueHolder<T>> target) -> QCoro::Task<> {
            AsyncValue<T> result;
            try {
                result = AsyncValue<T>::data(co_await std::move(task));
            } catch (...) {
                result = AsyncValue<T>::failure(std::current_exception());
            }
            if (auto h = target.lock()) h->set(std::move(result));
        };
        std::weak_ptr<AsyncValueHolder<T>> weak = holder;
        try {
            run(compute(c), weak);
        } catch (...) {
            holder->set(AsyncValue<T>::failure(std::current_exception()));
        }
        return holder;
    };
}

}  // namespace veltra
