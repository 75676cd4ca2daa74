#include "DictzipFile.h"

#include "ExportFolder.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace {

// dictzip's own chunk size: a chunk compresses to less than 64 KiB even when nothing shrinks.
constexpr std::size_t chunkBytes = 58315;
// The extra field (up to 65,535 bytes) holds 10 bytes of its own and 2 per chunk.
constexpr std::size_t mostChunks = (std::numeric_limits<std::uint16_t>::max() - 10) / 2;

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}

DictzipFile::DictzipFile()
{
    // Raw deflate: the gzip header and trailer are written here, with the chunk table in the header. The
    // fastest level: the default one took as long as all the rest of a large export, for 15 % less size.
    if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    m_chunk.reserve(chunkBytes);
    m_crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
}

DictzipFile::~DictzipFile() { deflateEnd(&m_stream); }

void DictzipFile::write(std::string_view text)
{
    m_size += text.size();
    while (!text.empty()) {
        const std::size_t taken = std::min(text.size(), chunkBytes - m_chunk.size());
        m_chunk.append(text.substr(0, taken));
        text.remove_prefix(taken);
        if (m_chunk.size() == chunkBytes)
            compressChunk(Z_FULL_FLUSH);
    }
}

void DictzipFile::compressChunk(int flush)
{
    if (m_chunkSizes.size() == mostChunks)
        throw std::length_error("too large for a dictzip file, whose table holds 32,762 chunks");
    const std::size_t before = m_compressed.size();
    // The check sum over a whole chunk at once: far faster than over each article as it comes.
    m_crc = static_cast<std::uint32_t>(
        crc32_z(m_crc, reinterpret_cast<const Bytef*>(m_chunk.data()), static_cast<z_size_t>(m_chunk.size())));
    m_stream.next_in = reinterpret_cast<Bytef*>(m_chunk.data());
    m_stream.avail_in = static_cast<uInt>(m_chunk.size());
    do {
        const std::size_t room = deflateBound(&m_stream, m_stream.avail_in) + 64;
        if (m_out.size() < room)
            m_out.resize(room);
        m_stream.next_out = reinterpret_cast<Bytef*>(m_out.data());
        m_stream.avail_out = static_cast<uInt>(room);
        const int result = deflate(&m_stream, flush);
        m_compressed.append(m_out.data(), room - m_stream.avail_out);
        if (result == Z_STREAM_ERROR)
            throw std::runtime_error("compression failed");
        if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_out != 0)
            break;
    } while (true);
    if (flush != Z_FINISH)
        m_chunkSizes.push_back(static_cast<std::uint16_t>(m_compressed.size() - before));
    m_chunk.clear();
}

void DictzipFile::finishInto(OutputFile& file)
{
    if (!m_chunk.empty())
        compressChunk(Z_FULL_FLUSH);
    // The end of the deflate stream follows the last chunk; readers never need its size.
    compressChunk(Z_FINISH);

    std::string header = "\x1F\x8B\x08\x04"; // gzip, deflate, an extra field
    appendLittleEndian(header, 0, 4); // no time: the same text gives the same file
    header += '\x04'; // the fastest compression: a list of a million entries compresses in a fraction of the time
    header += '\x03'; // Unix
    const auto tableSize = static_cast<std::uint32_t>(6 + 2 * m_chunkSizes.size());
    appendLittleEndian(header, tableSize + 4, 2);
    header += "RA";
    appendLittleEndian(header, tableSize, 2);
    appendLittleEndian(header, 1, 2); // table version
    appendLittleEndian(header, chunkBytes, 2);
    appendLittleEndian(header, static_cast<std::uint32_t>(m_chunkSizes.size()), 2);
    for (const std::uint16_t size : m_chunkSizes)
        appendLittleEndian(header, size, 2);
    file.write(header);
    file.write(std::string_view(m_compressed.data(), m_compressed.size()));
    std::string trailer;
    appendLittleEndian(trailer, m_crc, 4);
    appendLittleEndian(trailer, static_cast<std::uint32_t>(m_size & 0xFFFFFFFF), 4);
    file.write(trailer);
}
