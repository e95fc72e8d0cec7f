// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <utility>
#include <variant>

// Why a reader or a store could not do its work. Callers branch on the code;
// the message is for people (a log line or a box) and may be translated, so
// nothing ever compares it.
enum class ErrorCode {
    NotFound, // nothing stands under the name
    NotRegularFile, // a folder, a FIFO, a device, a socket
    Link, // a symbolic link where none may be (a loop, a dangling one, one out of the folder)
    Unreadable, // it is there, but opening or reading it failed
    TooLarge, // more than the reader will take (bytes, pixels, frames)
    CutShort, // the file ends before its own header says it does
    Damaged, // not in the format it claims, or inconsistent
    Unsupported, // a format or a variant of it this program does not read
    NotText, // a text was expected and this is not one
    OutOfRange, // a number outside what the caller allows
    WriteFailed, // writing, renaming or removing failed; the old file stays
    Database, // the record's database refused or failed
    Cancelled, // the caller stopped the work before it was done
    Exists, // the name is taken already
    NotPermitted, // the account may not do this (a pupil asking for the teacher's view)
};

struct Failure {
    ErrorCode code;
    QString message;
};

// A value, or the failure that stands in its place. std::expected is C++23;
// this is the small part of it the program uses.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) { }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const Failure &failure() const { return std::get<1>(m_state); }
    ErrorCode code() const { return failure().code; }
    const QString &message() const { return failure().message; }

private:
    std::variant<T, Failure> m_state;
};

// Success with nothing to hand back.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)), m_ok(false) { }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }

    const Failure &failure() const { return m_failure; }
    ErrorCode code() const { return m_failure.code; }
    const QString &message() const { return m_failure.message; }

private:
    Failure m_failure {ErrorCode::Unreadable, {}};
    bool m_ok = true;
};
