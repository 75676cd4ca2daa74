#pragma once

#include <stdexcept>
#include <string>

// The one error the word list reader raises: an input/output failure with the dictionary's own
// numeric code (2 file missing, 3 bad name, 4 too many open files, 5 access refused, otherwise the
// system's error number) and the message that goes with it.
class IoError : public std::runtime_error {
public:
    explicit IoError(int code);

    // The error for an operating system error number (errno): the reasons the dictionary names get
    // their codes, any other is reported as "I/O error N" with the system's number, even where that
    // number equals one of the named codes.
    [[nodiscard]] static IoError fromErrno(int errnoValue);

    [[nodiscard]] int code() const { return m_code; }

    // The text of the start-up error box: the message, with a full stop added when its last
    // character sorts after "." (every message here ends in a letter or a digit).
    [[nodiscard]] std::string boxText() const;

    [[nodiscard]] static std::string messageFor(int code);

protected:
    // For a more precise message than the code's own, e.g. from the maintainer tool.
    IoError(int code, const std::string& message);

private:
    int m_code;
};

// The full stop rule of the error boxes, shared by every box the program shows.
[[nodiscard]] std::string withFullStop(const std::string& message);
