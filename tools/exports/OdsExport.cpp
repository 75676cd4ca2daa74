#include "OdsExport.h"

#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"

#include "text/Cp1252.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::string_view mimeType = "application/vnd.oasis.opendocument.spreadsheet";

constexpr std::string_view manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

constexpr std::string_view contentStart = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body><office:spreadsheet><table:table table:name="Lerutapho">
)";

constexpr std::string_view contentEnd = "</table:table></office:spreadsheet></office:body></office:document-content>\n";

// A term as the text of a cell: a run of spaces is one space and a count (a reader would fold it into
// one, and drop it at either end), TAB and a line end are elements of their own. Other control
// characters, which XML cannot hold, were refused before.
void appendCellText(std::string& xml, std::string_view term)
{
    for (std::size_t i = 0; i < term.size();) {
        const auto byte = static_cast<unsigned char>(term[i]);
        if (byte == ' ') {
            const std::size_t run = std::min(term.find_first_not_of(' ', i), term.size()) - i;
            if (i == 0 || i + run == term.size()) {
                xml += "<text:s text:c=\"" + std::to_string(run) + "\"/>";
            } else {
                xml += ' ';
                if (run > 1)
                    xml += "<text:s text:c=\"" + std::to_string(run - 1) + "\"/>";
            }
            i += run;
            continue;
        }
        ++i;
        switch (byte) {
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '&': xml += "&amp;"; break;
        case '"': xml += "&quot;"; break;
        case '\t': xml += "<text:tab/>"; break;
        case '\r':
            if (i < term.size() && term[i] == '\n')
                ++i;
            xml += "<text:line-break/>";
            break;
        case '\n': xml += "<text:line-break/>"; break;
        default:
            if (byte < 0x80)
                xml += static_cast<char>(byte);
            else
                Cp1252::appendUtf8(xml, Cp1252::toUnicode(byte));
        }
    }
}

// A byte XML cannot hold in any form: the C0 controls but TAB and the line ends, DEL, and the five
// bytes code page 1252 leaves unassigned, which stand for the C1 controls.
bool isUnwritable(unsigned char byte)
{
    return (Cp1252::isAsciiControl(byte) && byte != '\t' && byte != '\n' && byte != '\r') || Cp1252::isUnassigned(byte);
}

void appendRow(std::string& xml, std::string_view english, std::string_view sesotho)
{
    xml += "<table:table-row>";
    for (const std::string_view term : { english, sesotho }) {
        xml += "<table:table-cell office:value-type=\"string\"><text:p>";
        appendCellText(xml, term);
        xml += "</text:p></table:table-cell>";
    }
    xml += "</table:table-row>\n";
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A member's text compressed as it is made, a piece at a time, so that the whole text is never held.
class DeflatedText {
public:
    DeflatedText()
    {
        if (deflateInit2(&m_stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
        m_crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    }
    ~DeflatedText() { deflateEnd(&m_stream); }
    DeflatedText(const DeflatedText&) = delete;
    DeflatedText& operator=(const DeflatedText&) = delete;

    void write(std::string_view text) { compress(text, Z_NO_FLUSH); }
    void finish() { compress({}, Z_FINISH); }

    [[nodiscard]] std::uint32_t crc() const { return m_crc; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] const std::string& compressed() const { return m_compressed; }

private:
    void compress(std::string_view text, int flush)
    {
        m_size += text.size();
        m_crc = static_cast<std::uint32_t>(
            crc32_z(m_crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<z_size_t>(text.size())));
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        m_stream.avail_in = static_cast<uInt>(text.size());
        std::array<char, 1 << 16> out {};
        for (;;) {
            m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
            m_stream.avail_out = static_cast<uInt>(out.size());
            const int result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("compression failed");
            m_compressed.append(out.data(), out.size() - m_stream.avail_out);
            if (flush == Z_FINISH ? result == Z_STREAM_END : (m_stream.avail_in == 0 && m_stream.avail_out != 0))
                break;
        }
    }

    z_stream m_stream {};
    std::uint32_t m_crc = 0;
    std::size_t m_size = 0;
    std::string m_compressed;
};

// A zip archive of a few members; the first one stored as it is, as the format asks of its mimetype.
class ZipArchive {
public:
    // A member stored as it is.
    void add(std::string_view name, std::string_view data)
    {
        const auto crc = static_cast<std::uint32_t>(
            crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), data.size()));
        add(name, data, data.size(), crc, false);
    }
    // A member compressed already.
    void add(std::string_view name, const DeflatedText& text)
    {
        add(name, text.compressed(), text.size(), text.crc(), true);
    }

    void add(std::string_view name, std::string_view stored, std::size_t size, std::uint32_t crc, bool compress)
    {
        if (size >= std::numeric_limits<std::uint32_t>::max() || stored.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too large for a spreadsheet file (4 GiB)");
        const auto offset = static_cast<std::uint32_t>(m_bytes.size());
        std::string common;
        appendLittleEndian(common, 20, 2); // version needed: 2.0
        appendLittleEndian(common, 0, 2); // flags
        appendLittleEndian(common, compress ? 8 : 0, 2); // deflate or stored
        appendLittleEndian(common, 0, 2); // time
        appendLittleEndian(common, (1 << 5) | 1, 2); // date: 1980-01-01, so that one list makes one file
        appendLittleEndian(common, crc, 4);
        appendLittleEndian(common, static_cast<std::uint32_t>(stored.size()), 4);
        appendLittleEndian(common, static_cast<std::uint32_t>(size), 4);
        appendLittleEndian(common, static_cast<std::uint32_t>(name.size()), 2);
        appendLittleEndian(common, 0, 2); // no extra field

        appendLittleEndian(m_bytes, 0x04034b50, 4);
        m_bytes += common;
        m_bytes += name;
        m_bytes += stored;

        appendLittleEndian(m_directory, 0x02014b50, 4);
        appendLittleEndian(m_directory, 20, 2); // made by: 2.0
        m_directory += common;
        appendLittleEndian(m_directory, 0, 2); // no comment
        appendLittleEndian(m_directory, 0, 2); // disk
        appendLittleEndian(m_directory, 0, 2); // internal attributes
        appendLittleEndian(m_directory, 0, 4); // external attributes
        appendLittleEndian(m_directory, offset, 4);
        m_directory += name;
        ++m_count;
    }

    [[nodiscard]] std::string finish()
    {
        if (m_bytes.size() + m_directory.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too large for a spreadsheet file (4 GiB)");
        const auto offset = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes += m_directory;
        appendLittleEndian(m_bytes, 0x06054b50, 4);
        appendLittleEndian(m_bytes, 0, 2);
        appendLittleEndian(m_bytes, 0, 2);
        appendLittleEndian(m_bytes, m_count, 2);
        appendLittleEndian(m_bytes, m_count, 2);
        appendLittleEndian(m_bytes, static_cast<std::uint32_t>(m_directory.size()), 4);
        appendLittleEndian(m_bytes, offset, 4);
        appendLittleEndian(m_bytes, 0, 2);
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
    std::string m_directory;
    std::uint32_t m_count = 0;
};

}

std::string OdsExport::write(const WordStore& store)
{
    DeflatedText content;
    std::string rows(contentStart);
    appendRow(rows, "English", "Sesotho");
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        for (const Column column : { Column::English, Column::Sesotho }) {
            const std::string_view term = store.cell(column, row);
            if (std::any_of(term.begin(), term.end(), [](char c) { return isUnwritable(static_cast<unsigned char>(c)); }))
                throw RefusedLine(WordStore::lineNumberOf(row),
                    std::string(column == Column::English ? "English" : "Sesotho") + " term \""
                        + TerminalText::fromWordList(term, TerminalText::termLength)
                        + "\" holds a control character, which a spreadsheet file cannot hold");
        }
        appendRow(rows, store.cell(Column::English, row), store.cell(Column::Sesotho, row));
        if (rows.size() >= (1 << 16)) {
            content.write(rows);
            rows.clear();
        }
    }
    rows += contentEnd;
    content.write(rows);
    content.finish();
    DeflatedText manifestText;
    manifestText.write(manifest);
    manifestText.finish();
    ZipArchive archive;
    archive.add("mimetype", mimeType);
    archive.add("META-INF/manifest.xml", manifestText);
    archive.add("content.xml", content);
    return archive.finish();
}
