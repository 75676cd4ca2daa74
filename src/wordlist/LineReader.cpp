#include "LineReader.h"

#include "ByteSource.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char endOfFile = 26;
constexpr std::size_t chunkSize = 256 * 1024;
}

LineReader::LineReader(ByteSource& source)
    : m_source(source)
    , m_buffer(std::min(chunkSize, source.sizeHint().value_or(chunkSize) + 1))
{
}

bool LineReader::refill()
{
    if (m_sourceDone)
        return false;
    m_pos = 0;
    m_end = m_source.read(m_buffer);
    if (m_end == 0) {
        m_sourceDone = true;
        return false;
    }
    // Cut the data at a byte 26 once, here, so the line scan only ever looks for CR.
    if (const void* stop = std::memchr(m_buffer.data(), endOfFile, m_end)) {
        m_end = static_cast<std::size_t>(static_cast<const char*>(stop) - m_buffer.data());
        m_sourceDone = true;
    }
    return m_end > 0;
}

// Done lazily, before the next read, so that a view handed out by readLine is not overwritten by
// the refill a look at the next byte may need.
void LineReader::skipLineFeedAfterCarriageReturn()
{
    if (!m_afterCarriageReturn)
        return;
    m_afterCarriageReturn = false;
    if (m_pos == m_end && !refill())
        return;
    if (m_buffer[m_pos] == lineFeed)
        ++m_pos;
}

bool LineReader::atEnd()
{
    skipLineFeedAfterCarriageReturn();
    return m_pos == m_end && !refill();
}

std::string_view LineReader::readLine()
{
    skipLineFeedAfterCarriageReturn();
    bool spansChunks = false;
    m_longLine.truncate(0);
    for (;;) {
        if (m_pos == m_end && !refill())
            break;
        const char* start = m_buffer.data() + m_pos;
        const std::size_t available = m_end - m_pos;
        const auto* cr = static_cast<const char*>(std::memchr(start, carriageReturn, available));
        const std::size_t length = cr ? static_cast<std::size_t>(cr - start) : available;
        m_pos += length;
        if (cr) {
            ++m_pos;
            m_afterCarriageReturn = true;
            if (!spansChunks)
                return { start, length };
            m_longLine.append(start, length);
            break;
        }
        m_longLine.append(start, length);
        spansChunks = true;
    }
    return { m_longLine.data(), m_longLine.size() };
}
