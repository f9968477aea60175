// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <utility>

namespace platform {

// What a call that gives a value or fails returns: the value, or the failed
// Result that stands in its place.
template <typename T> class [[nodiscard]] Expected
{
public:
    Expected(T value) : value_(std::move(value)) {}
    // failure: a Result that failed.
    Expected(Result failure) : result_(std::move(failure)) { Q_ASSERT(result_.failed()); }

    bool failed() const { return result_.failed(); }
    // Success, or the failure; to hand on to a caller that gives no value.
    const Result &result() const { return result_; }
    // Why there is no value; empty when there is one.
    const QString &text() const { return result_.text(); }
    // Only when it did not fail.
    const T &value() const &
    {
        Q_ASSERT(!failed());
        return value_;
    }
    T value() &&
    {
        Q_ASSERT(!failed());
        return std::move(value_);
    }

private:
    T value_{};
    Result result_;
};

} // namespace platform
