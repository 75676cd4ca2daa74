#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A line the tool will not convert, with the reason in words for the maintainer who has to mend it.
// Lines are counted from 1, the heading being line 1, in the source form and the word list file alike.
class RefusedLine : public std::runtime_error {
public:
    RefusedLine(std::size_t lineNumber, const std::string& reason);

    [[nodiscard]] std::size_t lineNumber() const { return m_lineNumber; }
    [[nodiscard]] const std::string& reason() const { return m_reason; }

private:
    std::size_t m_lineNumber;
    std::string m_reason;
};
