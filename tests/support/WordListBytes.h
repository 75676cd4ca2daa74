#pragma once

#include "wordlist/ByteSource.h"
#include "wordlist/EntryLine.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Word list file bytes as the dictionary stores them: the heading as it stands, then each entry line
// ("English,Sesotho") scrambled with fillers chosen by its line number, every line ending in CR LF.
class WordListBytes {
public:
    explicit WordListBytes(std::string_view heading)
    {
        m_bytes.append(heading);
        m_bytes += "\r\n";
    }

    WordListBytes& add(std::string_view entryLine)
    {
        m_bytes += EntryLine::scramble(entryLine, ++m_lineNumber);
        m_bytes += "\r\n";
        return *this;
    }

    [[nodiscard]] const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::uint32_t m_lineNumber = 1; // the heading's
};

template <typename EntryLines>
[[nodiscard]] std::string wordListBytes(std::string_view heading, const EntryLines& entryLines)
{
    WordListBytes bytes(heading);
    for (const auto& line : entryLines)
        bytes.add(line);
    return bytes.bytes();
}

[[nodiscard]] inline std::string wordListBytes(
    std::string_view heading, std::initializer_list<std::string_view> entryLines)
{
    return wordListBytes<std::initializer_list<std::string_view>>(heading, entryLines);
}

// The store the dictionary makes of these word list file bytes.
inline WordStore loadWordListBytes(std::string_view bytes)
{
    WordStore store;
    MemorySource source(bytes);
    WordListLoader::load(store, source);
    return store;
}
