#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// What went wrong, ready to be shown to the user. Where a file or a line is
// known, the message already names it; the fields let tests and callers look.
struct Error {
    std::string message;
    std::string file;
    int line = 0;
};

// Success, or the first error. Errors are values inside the core: the windows
// decide how to show them.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose
    static Status failure(std::string message) { return Status(Error{std::move(message), {}, 0}); }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Asking a success for its error throws rather than reading undefined memory.
    const Error& error() const { return error_.value(); }
    const std::string& message() const { return error_.value().message; }

private:
    std::optional<Error> error_;
};

// A value, or the error that stopped it being made.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}       // NOLINT: implicit on purpose
    Result(Error error) : error_(std::move(error)) {}   // NOLINT: implicit on purpose
    static Result failure(std::string message) { return Result(Error{std::move(message), {}, 0}); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Reading the value of a failure throws (std::bad_optional_access), so a
    // missed check is a caught error, never a read of whatever the memory holds.
    T& value() { return value_.value(); }
    const T& value() const { return value_.value(); }
    T& operator*() { return value_.value(); }
    const T& operator*() const { return value_.value(); }
    T* operator->() { return &value_.value(); }
    const T* operator->() const { return &value_.value(); }
    const Error& error() const { return error_; }
    const std::string& message() const { return error_.message; }

private:
    std::optional<T> value_;
    Error error_;
};

}  // namespace platform
