#pragma once

#include <stdexcept>
#include <string>

// The failures the dictionary names in its own words. Each has the numeric code the dictionary
// shows; any other failure is System, whose code is the system's error number.
enum class IoErrorKind {
    FileNotFound, // 2
    InvalidFilename, // 3
    TooManyOpenFiles, // 4
    AccessDenied, // 5
    ReadBeyondEnd, // 100
    DiskFull, // 101
    InvalidNumericInput, // 106
    System,
};

// The one error the word list reader raises: an input/output failure of a named kind, or of the
// system's own with its error number, and the message that goes with it.
class IoError : public std::runtime_error {
public:
    // The error with the dictionary's numeric code: a named kind's code, or otherwise the number of a
    // System error.
    explicit IoError(int code);

    // The error for an operating system error number (errno): the reasons the dictionary names get
    // their kinds, any other is System, reported as "I/O error N" with the system's number, even where
    // that number equals one of the named codes (EIO is 5, and is not "File access denied").
    [[nodiscard]] static IoError fromErrno(int errnoValue);

    // Memory ran out: "I/O error 12" on every system, also where the runtime numbers ENOMEM otherwise
    // (WebAssembly's is 48).
    [[nodiscard]] static IoError outOfMemory();

    [[nodiscard]] IoErrorKind kind() const { return m_kind; }

    // The system's error number the error came from (kept for every kind), or 0 where the system
    // reported none.
    [[nodiscard]] int systemError() const { return m_systemError; }

    // The number the dictionary shows: the kind's code, or the system's error number for System.
    [[nodiscard]] int code() const;

    // The text of the start-up error box: the message, with a full stop added when its last
    // character sorts after "." (every message here ends in a letter or a digit).
    [[nodiscard]] std::string boxText() const;

protected:
    // For a more precise message than the kind's own, e.g. from the maintainer tool.
    IoError(IoErrorKind kind, const std::string& message);

private:
    IoError(IoErrorKind kind, int systemError, const std::string& message);

    IoErrorKind m_kind;
    int m_systemError;
};

// The full stop rule of the error boxes, shared by every box the program shows.
[[nodiscard]] std::string withFullStop(const std::string& message);
