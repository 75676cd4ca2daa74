#pragma once

#include "wordlist/LargeArray.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

class OutputFile;

// A ".dict.dz" file: gzip with dictzip's random-access table, which StarDict programs and dictd read
// directly. The text is compressed in chunks of 58,315 bytes, each ending with a full flush so that a
// reader can start at any chunk; the header, which lists every chunk's compressed size, is written
// when the text is complete, so the compressed chunks wait in memory until then.
class DictzipFile {
public:
    DictzipFile();
    ~DictzipFile();
    DictzipFile(const DictzipFile&) = delete;
    DictzipFile& operator=(const DictzipFile&) = delete;

    void write(std::string_view text);
    // Bytes of text written so far: the offset the next article starts at.
    [[nodiscard]] std::size_t size() const { return m_size; }
    // Writes header, chunks and trailer to `file`. Throws std::length_error for text past what the
    // table can describe (about 1.9 GB).
    void finishInto(OutputFile& file);

private:
    void compressChunk(int flush);

    z_stream m_stream {};
    std::string m_chunk; // text not yet compressed
    // Grows in place, without the copy a string makes of itself to grow: tens of megabytes for a large
    // list, which would otherwise be held twice for a moment.
    LargeArray<char> m_compressed;
    std::string m_out; // room for one chunk's compressed bytes
    std::vector<std::uint16_t> m_chunkSizes;
    std::uint32_t m_crc = 0;
    std::size_t m_size = 0;
};
