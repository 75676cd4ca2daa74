#pragma once

#include "LargeArray.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ByteSource;

// Cuts a word list's bytes into lines. A CR ends a line and an LF straight after it belongs to that
// line end; an LF anywhere else is an ordinary byte. A byte 26 (Ctrl-Z) ends the file: nothing after
// it is read. Lines have no length limit.
class LineReader {
public:
    explicit LineReader(ByteSource& source);

    // True when no line remains: no bytes are left, or the next byte is 26.
    [[nodiscard]] bool atEnd();

    // The next line without its line end. The view stays valid until the next call on this reader.
    std::string_view readLine();

private:
    bool refill();
    void skipLineFeedAfterCarriageReturn();

    ByteSource& m_source;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_sourceDone = false;
    bool m_afterCarriageReturn = false;
    // A line that spans chunks is gathered here; a line of megabytes fills huge pages.
    LargeArray<char> m_longLine;
};
