// Checks the Windows version record field by field, as compiled by the MinGW resource compiler into a .res file.
// The program itself cannot run here, so the compiled bytes are what we can hold to the record it must carry.
#include <BuildInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string g_resPath;

constexpr std::uint16_t resourceTypeVersion = 16; // RT_VERSION
constexpr std::uint32_t fixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t fileTypeApplication = 1; // VFT_APP
constexpr std::uint16_t languageAfrikaansSouthAfrica = 0x0436;
constexpr std::uint16_t codePageWestern = 1252;

// Bounds-checked little-endian reads: a damaged file must fail a test, not read past the buffer.
class Bytes {
public:
    explicit Bytes(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }

    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }

    [[nodiscard]] std::uint16_t word(std::size_t at) const
    {
        require(at, 2);
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }

    [[nodiscard]] std::uint32_t dword(std::size_t at) const { return word(at) | std::uint32_t { word(at + 2) } << 16; }

    [[nodiscard]] std::vector<std::uint8_t> slice(std::size_t at, std::size_t length) const
    {
        require(at, length);
        return { m_bytes.begin() + static_cast<std::ptrdiff_t>(at),
            m_bytes.begin() + static_cast<std::ptrdiff_t>(at + length) };
    }

    // A NUL-terminated UTF-16 key; the keys of a version record are ASCII, so each unit becomes one char.
    [[nodiscard]] std::string key(std::size_t at, std::size_t& end) const
    {
        std::string text;
        for (std::uint16_t unit = word(at); unit != 0; unit = word(at)) {
            text += unit < 0x80 ? static_cast<char>(unit) : '?';
            at += 2;
        }
        end = at + 2;
        return text;
    }

private:
    void require(std::size_t at, std::size_t length) const
    {
        if (at > m_bytes.size() || length > m_bytes.size() - at)
            throw std::runtime_error("the record is cut short at byte " + std::to_string(at));
    }

    std::vector<std::uint8_t> m_bytes;
};

constexpr std::size_t alignedToDword(std::size_t offset) { return (offset + 3) & ~std::size_t { 3 }; }

// One block of the version record: VS_VERSIONINFO, StringFileInfo, a string table, a string, VarFileInfo, a var.
struct VersionNode {
    std::string key;
    std::uint16_t type = 0; // 1 for text values, 0 for binary
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;

    [[nodiscard]] const VersionNode* child(const std::string& name) const
    {
        for (const VersionNode& node : children)
            if (node.key == name)
                return &node;
        return nullptr;
    }

    [[nodiscard]] std::string text() const
    {
        std::string result;
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
            const auto unit = static_cast<std::uint16_t>(value[i] | value[i + 1] << 8);
            if (unit == 0)
                break;
            result += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return result;
    }
};

VersionNode readNode(const Bytes& bytes, std::size_t at)
{
    const std::size_t length = bytes.word(at);
    const std::size_t valueLength = bytes.word(at + 2);
    VersionNode node;
    node.type = bytes.word(at + 4);
    std::size_t cursor = 0;
    node.key = bytes.key(at + 6, cursor);
    cursor = alignedToDword(cursor);
    // A text value's length counts UTF-16 units, a binary value's counts bytes.
    const std::size_t valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
    node.value = bytes.slice(cursor, valueBytes);
    cursor = alignedToDword(cursor + valueBytes);
    const std::size_t end = at + length;
    if (length < 6 || end > bytes.size())
        throw std::runtime_error("block \"" + node.key + "\" has a bad length");
    while (cursor < end) {
        node.children.push_back(readNode(bytes, cursor));
        cursor = alignedToDword(cursor + bytes.word(cursor));
    }
    return node;
}

struct VersionResource {
    std::uint16_t name = 0;
    std::uint16_t language = 0;
    VersionNode root;
};

// A .res file is a run of resources, each a header (type, name, language, ...) and its data, DWORD-aligned.
std::vector<VersionResource> readVersionResources(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    const Bytes bytes(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));

    std::vector<VersionResource> found;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const std::size_t dataSize = bytes.dword(at);
        const std::size_t headerSize = bytes.dword(at + 4);
        if (headerSize < 8)
            throw std::runtime_error("resource header at byte " + std::to_string(at) + " is too short");
        // Type and name are each either 0xFFFF and a number, or a string; a version record is numbered.
        std::optional<std::uint16_t> type;
        std::optional<std::uint16_t> name;
        std::size_t cursor = at + 8;
        for (std::optional<std::uint16_t>* field : { &type, &name }) {
            if (bytes.word(cursor) == 0xFFFF) {
                *field = bytes.word(cursor + 2);
                cursor += 4;
            } else {
                (void)bytes.key(cursor, cursor);
            }
        }
        cursor = alignedToDword(cursor);
        const std::uint16_t language = bytes.word(cursor + 6);
        if (type == resourceTypeVersion && dataSize > 0) {
            const Bytes data(bytes.slice(at + headerSize, dataSize));
            found.push_back({ name.value_or(0), language, readNode(data, 0) });
        }
        at = alignedToDword(at + headerSize + dataSize);
    }
    return found;
}

const VersionResource& record()
{
    static const std::vector<VersionResource> resources = readVersionResources(g_resPath);
    if (resources.size() != 1)
        throw std::runtime_error("expected one version record, found " + std::to_string(resources.size()));
    return resources.front();
}

struct FixedInfo {
    std::uint32_t signature, fileVersionHigh, fileVersionLow, productVersionHigh, productVersionLow, fileFlags,
        fileType;
};

FixedInfo fixedInfo()
{
    const std::vector<std::uint8_t>& value = record().root.value;
    if (value.size() != 52)
        throw std::runtime_error("VS_FIXEDFILEINFO has " + std::to_string(value.size()) + " bytes, not 52");
    const Bytes bytes(value);
    return { bytes.dword(0), bytes.dword(8), bytes.dword(12), bytes.dword(16), bytes.dword(20), bytes.dword(28),
        bytes.dword(36) };
}

// The build's version "a.b.c.d" as the record stores its numbers: a and b in the high word, c and d in the low.
struct VersionNumbers {
    std::uint32_t high, low;
};

VersionNumbers buildVersion()
{
    std::istringstream text(BuildInfo::version);
    std::uint32_t part[4] = {};
    char dot = 0;
    text >> part[0] >> dot >> part[1] >> dot >> part[2] >> dot >> part[3];
    if (!text)
        throw std::runtime_error(std::string("the build's version is not a.b.c.d: ") + BuildInfo::version);
    return { part[0] << 16 | part[1], part[2] << 16 | part[3] };
}

// The record is resource number 1 and is itself tagged Afrikaans (South Africa).
TEST(VersionRecord, IsResourceOneInAfrikaans)
{
    EXPECT_EQ(record().name, 1);
    EXPECT_EQ(record().language, languageAfrikaansSouthAfrica);
    EXPECT_EQ(record().root.key, "VS_VERSION_INFO");
}

// The numeric part carries the build's version as both file and product version; a plain application, no flags.
TEST(VersionRecord, NumericPartIsTheBuildsVersionOfAnApplication)
{
    const FixedInfo info = fixedInfo();
    const VersionNumbers version = buildVersion();
    EXPECT_EQ(info.signature, fixedInfoSignature);
    EXPECT_EQ(info.fileVersionHigh, version.high) << "file version " << BuildInfo::version;
    EXPECT_EQ(info.fileVersionLow, version.low) << "file version " << BuildInfo::version;
    EXPECT_EQ(info.productVersionHigh, version.high) << "product version " << BuildInfo::version;
    EXPECT_EQ(info.productVersionLow, version.low) << "product version " << BuildInfo::version;
    EXPECT_EQ(info.fileFlags, 0U);
    EXPECT_EQ(info.fileType, fileTypeApplication);
}

// The text part has one string table, Afrikaans (South Africa) in code page 1252, and the translation says the same.
TEST(VersionRecord, LanguageIsAfrikaansWithCodePage1252)
{
    const VersionNode* strings = record().root.child("StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->children.size(), 1U);
    EXPECT_EQ(strings->children.front().key, "043604E4");

    const VersionNode* vars = record().root.child("VarFileInfo");
    ASSERT_NE(vars, nullptr);
    const VersionNode* translation = vars->child("Translation");
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->value.size(), 4U);
    const Bytes pair(translation->value);
    EXPECT_EQ(pair.word(0), languageAfrikaansSouthAfrica);
    EXPECT_EQ(pair.word(2), codePageWestern);
}

// Every descriptive field is present and empty; the file version text is the build's version and the product
// version text the build's own text for it; nothing else is in the table.
TEST(VersionRecord, TextFieldsArePresentWithExactValues)
{
    struct Field {
        const char* key;
        const char* value;
    };
    const Field expected[] = {
        { "CompanyName", "" },
        { "FileDescription", "" },
        { "FileVersion", BuildInfo::version },
        { "InternalName", "" },
        { "LegalCopyright", "" },
        { "LegalTrademarks", "" },
        { "OriginalFilename", "" },
        { "ProductName", "" },
        { "ProductVersion", BuildInfo::productVersionText },
        { "Comments", "" },
    };
    const VersionNode* strings = record().root.child("StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_FALSE(strings->children.empty());
    const VersionNode& table = strings->children.front();

    for (const Field& field : expected) {
        SCOPED_TRACE(field.key);
        const VersionNode* string = table.child(field.key);
        if (string == nullptr) {
            ADD_FAILURE() << "missing";
            continue;
        }
        EXPECT_EQ(string->type, 1) << "not stored as text";
        EXPECT_EQ(string->text(), field.value);
    }
    for (const VersionNode& string : table.children) {
        const bool known = std::any_of(
            std::begin(expected), std::end(expected), [&](const Field& field) { return string.key == field.key; });
        EXPECT_TRUE(known) << "unexpected field " << string.key;
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The .res file to check comes after GoogleTest's own options; listing the tests needs none.
    if (argc > 1)
        g_resPath = argv[1];
    return RUN_ALL_TESTS();
}
