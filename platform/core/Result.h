// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

namespace platform {

// What a call that can fail gives back: nothing when it worked, why not when
// it did not, in words for the user. Not to be dropped unread: a failure no
// one looks at is a failure reported as success.
class [[nodiscard]] Result
{
public:
    // Success.
    Result() = default;
    // The text is shown as it is; it may be empty where nothing said why.
    static Result failure(QString text)
    {
        Result result;
        result.failed_ = true;
        result.text_ = std::move(text);
        return result;
    }

    bool failed() const { return failed_; }
    // Why it failed; empty after success.
    const QString &text() const { return text_; }

    bool operator==(const Result &) const = default;

private:
    bool failed_ = false;
    QString text_;
};

} // namespace platform
