#include "exports/DictdExport.h"
#include "exports/DictzipFile.h"
#include "exports/ExportFolder.h"
#include "exports/Glossary.h"
#include "exports/StarDictExport.h"
#include "exports/TsvExport.h"
#include "files/OutputPlace.h"
#include "messages/RefusedLine.h"

#include "support/TemporaryFolder.h"
#include "support/WordStores.h"
#include "wordlist/IoError.h"
#include "wordlist/WordStore.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

WordStore storeOf(const EntryPairs& entries) { return ::storeOf("Test list", entries); }

const DictionaryInfo info { "test", "Test list (English-Sesotho)", "A test.", "https://example.org", "CC-BY-SA-4.0",
    "2026-12-15" };

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A gzip file's text, read as any gzip reader does.
std::string gunzip(const std::string& bytes)
{
    z_stream stream {};
    EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
    std::string text;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        char buffer[65536];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - stream.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
    return text;
}

// Every look-up form of a glossary with its article's lines, "headword  translation" for another
// headword's.
std::vector<std::pair<std::string, std::vector<std::string>>> articlesOf(const Glossary& glossary)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> articles;
    glossary.forEachArticle([&articles](std::string_view form, std::span<const ArticleLine> lines) {
        std::vector<std::string> texts;
        for (const ArticleLine& line : lines)
            texts.push_back(line.headword.empty() ? std::string(line.translation)
                                                  : std::string(line.headword) + "  " + std::string(line.translation));
        articles.emplace_back(form, texts);
    });
    return articles;
}

// The export folder for a dictionary folder of the test's own.
ExportFolder folderAt(const std::filesystem::path& target, const std::vector<std::string>& names)
{
    return ExportFolder(OutputPlaces::find(target), target, names, names);
}

void swapIn(ExportFolder& folder)
{
    ExportFolder* folders[] = { &folder };
    std::filesystem::path concerned;
    ExportFolder::swapIn(folders, concerned);
}

// A dictionary written into a folder of the test's own and swapped in, as export does it.
template <typename Write>
void writeInto(const std::filesystem::path& target, const std::vector<std::string>& names, Write write)
{
    ExportFolder folder = folderAt(target, names);
    write(folder);
    swapIn(folder);
}

}

// Every form a reader would type leads to one article with every entry it belongs to: the term, the
// term without its note in brackets, each alternative of a comma list and the verb without "to "; the
// form's own entries come first, then each longer headword's with that headword, each translation once.
TEST(Glossary, OneArticlePerLookUpForm)
{
    const WordStore store = storeOf({ { "dog", "ntja" }, { "aunt (mother's sister)", "mmangwane" },
        { "aunt (father's sister)", "rakgadi" }, { "dog", "mpja" }, { "you (plural)", "lona" }, { "dog", "ntja" },
        { "you", "wena" }, { "to walk", "ho tsamaya" }, { "Dog", "Ntja" }, { "yes, please", "ee" } });
    const Glossary english(store, Column::English, { "StarDict" }, FormOrder::StarDict);
    using Articles = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(articlesOf(english),
        (Articles { { "aunt", { "aunt (father's sister)  rakgadi", "aunt (mother's sister)  mmangwane" } },
            { "aunt (father's sister)", { "rakgadi" } }, { "aunt (mother's sister)", { "mmangwane" } },
            { "Dog", { "Ntja" } }, { "dog", { "ntja", "mpja" } }, { "please", { "yes, please  ee" } },
            { "to walk", { "ho tsamaya" } }, { "walk", { "to walk  ho tsamaya" } }, { "yes", { "yes, please  ee" } },
            { "yes, please", { "ee" } }, { "you", { "wena", "you (plural)  lona" } },
            { "you (plural)", { "lona" } } }));

    const Glossary sesotho(store, Column::Sesotho, { "DICT" }, FormOrder::Dictd);
    EXPECT_EQ(articlesOf(sesotho),
        (Articles { { "ee", { "yes, please" } }, { "ho tsamaya", { "to walk" } }, { "lona", { "you (plural)" } },
            { "mmangwane", { "aunt (mother's sister)" } }, { "mpja", { "dog" } }, { "Ntja", { "Dog" } },
            { "ntja", { "dog" } }, // by the lower case the server folds to, then as written
            { "rakgadi", { "aunt (father's sister)" } }, { "tsamaya", { "ho tsamaya  to walk" } },
            { "wena", { "you" } } }));
}

// A term's look-up forms: each alternative of a comma list, without notes in brackets or extra spaces,
// without the infinitive's "to " or "ho ", and a stem without its leading hyphen.
TEST(Glossary, LookupForms)
{
    struct Case {
        std::string term;
        Column column;
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        { "dog", Column::English, { "dog" } },
        { "hwetla, lehwetla", Column::Sesotho, { "hwetla, lehwetla", "hwetla", "lehwetla" } },
        { "you (plural)", Column::English, { "you (plural)", "you" } },
        { "(to) go  home", Column::English, { "(to) go  home", "go home" } },
        { "ho tjha, ho tjha (fire)", Column::Sesotho, { "ho tjha, ho tjha (fire)", "ho tjha", "tjha" } },
        { "to walk, to stroll", Column::English, { "to walk, to stroll", "to walk", "to stroll", "walk", "stroll" } },
        { "ho walk", Column::English, { "ho walk" } },
        { "to ", Column::English, { "to ", "to" } },
        { "odd (bracket", Column::English, { "odd (bracket" } },
        { "(note)", Column::English, { "(note)" } },
        { "-ntle", Column::Sesotho, { "-ntle", "ntle" } },
        { "-a bona, -bona", Column::Sesotho, { "-a bona, -bona", "-a bona", "-bona", "a bona", "bona" } },
        { "-", Column::Sesotho, { "-" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupForms(c.term, c.column), c.forms) << c.term;
}

// An article line tells a longer headword and its translation apart with a dash, each cut after 80
// characters; so a line of 10,000 alternatives, each with an article of its own, makes a DICT database
// of a size in step with the line's, not with its square.
TEST(Glossary, ArticleLinesAreBounded)
{
    const std::string longTerm(100, 'a');
    struct Case {
        ArticleLine line;
        std::string text;
    };
    const Case cases[] = {
        { { "", "ho tsamaya" }, "ho tsamaya" },
        { { "to walk", "ho tsamaya" }, "to walk \u2014 ho tsamaya" },
        { { longTerm, "caf\xE9" }, std::string(80, 'a') + "\u2026 \u2014 caf\xC3\xA9" },
        { { "x", longTerm }, "x \u2014 " + std::string(80, 'a') + "\u2026" },
        { { "", longTerm }, longTerm },
    };
    for (const Case& c : cases) {
        std::string text;
        appendArticleLine(text, c.line);
        EXPECT_EQ(text, c.text);
    }

    std::string alternatives;
    for (int i = 0; i < 10'000; ++i)
        alternatives += (i ? ", lentswe" : "lentswe") + std::to_string(i);
    const WordStore store = storeOf({ { "word", alternatives } });
    const TemporaryFolder temporary;
    writeInto(temporary.folder() / "test", DictdExport::fileNames("test"), [&](ExportFolder& folder) {
        DictdExport::write(Glossary(store, Column::Sesotho, { "DICT" }, FormOrder::Dictd), info, folder);
    });
    const std::size_t text = gunzip(temporary.read("test/test.dict.dz")).size();
    const std::size_t index = temporary.read("test/test.index").size();
    EXPECT_LT(text + index, 20 * alternatives.size()) << text << " + " << index << " bytes for " << alternatives.size();
}

// Terms a dictionary format cannot hold are refused with their line and the term, cut after 80
// characters; entries with an empty term are left out and their lines reported.
TEST(Glossary, RefusesWhatTheFormatCannotHold)
{
    struct Case {
        std::string english;
        std::string sesotho;
        TermLimits limits;
        std::string reason; // empty: accepted
    };
    const TermLimits starDict { "StarDict", 255 };
    const TermLimits dictd { .formatName = "DICT", .refuseServerWords = true };
    const Case cases[] = {
        { std::string(255, 'a'), "ntja", starDict, "" },
        { std::string(256, 'a'), "ntja", starDict,
            "\"" + std::string(80, 'a')
                + "... (256 bytes)\" is 256 bytes long in UTF-8; a StarDict headword holds at most 255" },
        { std::string(128, '\xE9'), "ntja", starDict, "is 256 bytes long in UTF-8" },
        { "dog", "nt\tja", starDict, "Sesotho term \"nt\\x09ja\" holds a control character" },
        { "do\ng", "ntja", dictd, "English term \"do\\x0Ag\" holds a control character, which a DICT dictionary" },
        { "d\x81og", "ntja", starDict, "English term \"d\\x81og\" holds a control character" },
        { "dog", "ntja\x9D", dictd, "Sesotho term \"ntja\\x9D\" holds a control character" },
        { "00-database-plugin", "/tmp/x.so", dictd,
            "English term \"00-database-plugin\" would be read by a DICT server" },
        { "00DATABASE-case-sensitive", "x", dictd, "would be read by a DICT server as one of its own settings" },
        { "cat, 00 Data-Base short", "x", dictd, "would be read by a DICT server" },
        { "(note) 00-database-url", "x", dictd, "would be read by a DICT server" },
        { "00-database-plugin", "x", starDict, "" },
        { "007 database", "x", dictd, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english + " " + c.reason);
        const WordStore store = storeOf({ { "cat", "katse" }, { c.english, c.sesotho } });
        try {
            const Glossary glossary(store, Column::English, c.limits, FormOrder::StarDict);
            EXPECT_EQ(c.reason, "");
        } catch (const RefusedLine& refused) {
            EXPECT_EQ(refused.lineNumber(), 3u);
            EXPECT_NE(c.reason, "");
            EXPECT_NE(refused.reason().find(c.reason), std::string::npos) << refused.reason();
        }
    }

    const WordStore withEmptyTerms = storeOf({ { "", "ntja" }, { "cat", "katse" }, { "dog", "" } });
    const Glossary glossary(withEmptyTerms, Column::Sesotho, { "DICT" }, FormOrder::Dictd);
    EXPECT_EQ(glossary.leftOutLines(), (std::vector<std::size_t> { 2, 4 }));
    EXPECT_EQ(articlesOf(glossary),
        (std::vector<std::pair<std::string, std::vector<std::string>>> { { "katse", { "cat" } } }));
}

// The StarDict files: an index of every form in StarDict's order (ASCII case folded, then bytes) whose
// offsets and sizes point at the articles in the dictzipped text, and a description with the word
// count, the index's size, the licence and the date.
TEST(StarDictExport, IndexArticlesAndDescription)
{
    const TemporaryFolder temporary;
    const WordStore store = storeOf({ { "dog", "ntja" }, { "banana", "panana" }, { "Banana", "Panana" },
        { "caf\xE9", "khefi" }, { "you (plural)", "lona" }, { "you", "wena" }, { "cafe", "khefi" } });
    writeInto(temporary.folder() / "test", StarDictExport::fileNames("test"), [&](ExportFolder& folder) {
        StarDictExport::write(Glossary(store, Column::English, { "StarDict", 255 }, FormOrder::StarDict), info, folder);
    });
    EXPECT_EQ(temporary.names("test"), (std::set<std::string> { "test.ifo", "test.idx", "test.dict.dz" }));

    const std::string idx = temporary.read("test/test.idx");
    const std::string dict = gunzip(temporary.read("test/test.dict.dz"));
    std::vector<std::pair<std::string, std::string>> articles;
    for (std::size_t pos = 0; pos < idx.size();) {
        const std::size_t end = idx.find('\0', pos);
        const std::uint32_t offset = bigEndian32(idx, end + 1);
        const std::uint32_t size = bigEndian32(idx, end + 5);
        ASSERT_LE(offset + size, dict.size());
        articles.emplace_back(idx.substr(pos, end - pos), dict.substr(offset, size));
        pos = end + 9;
    }
    const std::vector<std::pair<std::string, std::string>> expected { { "Banana", "Panana" }, { "banana", "panana" },
        { "cafe", "khefi" }, { "caf\xC3\xA9", "khefi" }, { "dog", "ntja" }, { "you", "wena\nyou (plural) \u2014 lona" },
        { "you (plural)", "lona" } };
    EXPECT_EQ(articles, expected);
    EXPECT_EQ(temporary.read("test/test.ifo"),
        "StarDict's dict ifo file\nversion=2.4.2\nbookname=Test list (English-Sesotho)\nwordcount=7\nidxfilesize="
            + std::to_string(idx.size())
            + "\nwebsite=https://example.org\ndescription=A test. Licence of the word list: CC-BY-SA-4.0.\n"
              "date=2026.12.15\nsametypesequence=m\n");
}

// The DICT index holds every look-up form folded to lower case, sorted by bytes as the server searches
// it, the database's own entries among them; the info entry has no headword line, and the alphabet
// lists the folded characters of the forms.
TEST(DictdExport, IndexInServerOrder)
{
    const TemporaryFolder temporary;
    const WordStore store = storeOf({ { "dog", "ntja" },
        { "\xC9"
          "clair",
            "\x9Aokolata" },
        { "Dog", "Ntja" }, { "autumn", "hwetla, lehwetla" }, { "to walk", "ho tsamaya" } });
    writeInto(temporary.folder() / "test", DictdExport::fileNames("test"), [&](ExportFolder& folder) {
        DictdExport::write(Glossary(store, Column::Sesotho, { "DICT" }, FormOrder::Dictd), info, folder);
    });
    const std::string index = temporary.read("test/test.index");
    const std::string dict = gunzip(temporary.read("test/test.dict.dz"));

    std::vector<std::string> keys;
    for (std::size_t pos = 0; pos < index.size(); pos = index.find('\n', pos) + 1)
        keys.push_back(index.substr(pos, index.find('\t', pos) - pos));
    EXPECT_EQ(keys,
        (std::vector<std::string> { "00-database-allchars", "00-database-alphabet", "00-database-info",
            "00-database-short", "00-database-url", "00-database-utf8", "ho tsamaya", "hwetla", "hwetla, lehwetla",
            "lehwetla", "ntja", "ntja", "tsamaya", "\xC5\xA1okolata" }));
    EXPECT_NE(index.find("\tNtja\n"), std::string::npos) << index;
    EXPECT_NE(dict.find("hwetla, lehwetla\n    autumn\n"), std::string::npos);
    EXPECT_NE(dict.find("tsamaya\n    ho tsamaya \u2014 to walk\n"), std::string::npos);
    EXPECT_NE(dict.find("00-database-short\n    Test list (English-Sesotho)\n"), std::string::npos);
    EXPECT_NE(dict.find("00-database-utf8\n00-database-allchars\n ,aehjklmnostwy\xC5\xA1\n"), std::string::npos)
        << dict;
    const std::size_t infoLine = index.find("00-database-info\t");
    const std::string infoText = [&] {
        std::string fields = index.substr(infoLine + 17, index.find('\n', infoLine) - infoLine - 17);
        const std::size_t tab = fields.find('\t');
        auto number = [](std::string_view digits) {
            std::size_t value = 0;
            for (const char c : digits)
                value = value * 64
                    + std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c);
            return value;
        };
        return dict.substr(number(fields.substr(0, tab)), number(fields.substr(tab + 1)));
    }();
    EXPECT_EQ(infoText, "A test.\nLicence of the word list: CC-BY-SA-4.0\nMade on 2026-12-15\nhttps://example.org\n");
}

TEST(DictdExport, NumbersAndCaseFolding)
{
    EXPECT_EQ(DictdExport::base64Number(0), "A");
    EXPECT_EQ(DictdExport::base64Number(63), "/");
    EXPECT_EQ(DictdExport::base64Number(64), "BA");
    EXPECT_EQ(DictdExport::base64Number(4096 * 64 + 27), "BAAb");
    EXPECT_EQ(DictdExport::foldCase("\xC3\x89"
                                    "CLAIR \xC5\xA0"
                                    "A \xC5\xB8 \xC3\x97 \xE2\x82\xAC"),
        "\xC3\xA9"
        "clair \xC5\xA1"
        "a \xC3\xBF \xC3\x97 \xE2\x82\xAC");
}

// A dictzip file is a gzip file any reader inflates whole, whose header lists each chunk's compressed
// size, so a reader can inflate any chunk alone.
TEST(DictzipFile, ChunksReadAlone)
{
    const TemporaryFolder temporary;
    std::string text;
    for (int i = 0; text.size() < 200'000; ++i)
        text += "line " + std::to_string(i * 7919 % 10007) + "\n";
    writeInto(temporary.folder() / "dz", { "t.dict.dz" }, [&](ExportFolder& folder) {
        DictzipFile dict;
        dict.write(text.substr(0, 1000));
        dict.write(text.substr(1000));
        EXPECT_EQ(dict.size(), text.size());
        OutputFile file = folder.create("t.dict.dz");
        dict.finishInto(file);
        file.finish();
    });
    const std::string bytes = temporary.read("dz/t.dict.dz");
    EXPECT_EQ(gunzip(bytes), text);

    const auto u16 = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(
            static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    ASSERT_EQ(bytes.substr(0, 4), "\x1F\x8B\x08\x04");
    ASSERT_EQ(bytes.substr(12, 2), "RA");
    EXPECT_EQ(u16(16), 1u); // version
    const std::size_t chunkSize = u16(18);
    const std::size_t chunks = u16(20);
    EXPECT_EQ(chunkSize, 58315u);
    EXPECT_EQ(chunks, (text.size() + chunkSize - 1) / chunkSize);
    EXPECT_EQ(u16(10), 10 + 2 * chunks); // the extra field's length
    std::size_t at = 12 + u16(10);
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
        const std::size_t size = u16(22 + 2 * chunk);
        z_stream stream {};
        ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
        std::string out(chunkSize, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        inflate(&stream, Z_SYNC_FLUSH);
        out.resize(out.size() - stream.avail_out);
        inflateEnd(&stream);
        EXPECT_EQ(out, text.substr(chunk * chunkSize, chunkSize)) << "chunk " << chunk;
        at += size;
    }
}

// A folder in place is replaced only when it holds nothing but the files this export writes; one of
// another format or with other files stays, and a refused or abandoned export leaves no hidden folder.
TEST(ExportFolder, ReplacesOnlyItsOwnFolder)
{
    const TemporaryFolder temporary;
    const std::vector<std::string> names = DictdExport::fileNames("d");
    std::filesystem::create_directory(temporary.folder() / "d");
    temporary.write("d/d.index", "old index");
    temporary.write("d/d.dict", "old text");
    writeInto(temporary.folder() / "d", names, [](ExportFolder& folder) {
        OutputFile file = folder.create("d.index");
        file.write("new index");
        file.finish();
    });
    EXPECT_EQ(temporary.names(), std::set<std::string> { "d" });
    EXPECT_EQ(temporary.names("d"), std::set<std::string> { "d.index" });
    EXPECT_EQ(temporary.read("d/d.index"), "new index");

    {
        ExportFolder abandoned = folderAt(temporary.folder() / "d", names);
        OutputFile file = abandoned.create("d.index");
        file.write("newer index");
    }
    EXPECT_EQ(temporary.names(), std::set<std::string> { "d" });
    EXPECT_EQ(temporary.read("d/d.index"), "new index");

    temporary.write("d/notes.txt", "mine");
    try {
        const ExportFolder refused = folderAt(temporary.folder() / "d", names);
        ADD_FAILURE() << "a folder with other files was taken";
    } catch (const IoError& error) {
        EXPECT_STREQ(error.what(), "holds \"notes.txt\", which this export does not write: the folder is not replaced");
    }
    EXPECT_THROW(folderAt(temporary.folder() / "d", StarDictExport::fileNames("d")), IoError);
    temporary.write("file", "x");
    EXPECT_THROW(folderAt(temporary.folder() / "file", names), IoError);
    EXPECT_EQ(temporary.names(), (std::set<std::string> { "d", "file" }));
    EXPECT_EQ(temporary.read("d/notes.txt"), "mine");
}

// What dictionary programs write beside a dictionary (index caches) never blocks a new export and goes
// with the old dictionary; the hidden folders of exports that ended without cleaning up go too, while a
// hidden folder holding a file of the user's stays. While an export writes, its hidden folder is no
// dictionary to a program scanning for .ifo files. A file that reaches the folder after the export
// started stops the swap: the old folder, that file and nothing of the export's own remain.
TEST(ExportFolder, ClientCachesLeftoversAndLateFiles)
{
    const TemporaryFolder temporary;
    const std::vector<std::string> names = StarDictExport::fileNames("d");
    const auto write = [](ExportFolder& folder) {
        for (const std::string name : { "d.idx", "d.dict.dz" }) {
            OutputFile file = folder.create(name);
            file.write("new");
            file.finish();
        }
        OutputFile ifo = folder.create("d.ifo", ExportFolder::Marker::AtSwap);
        ifo.write("new");
        ifo.finish();
    };
    writeInto(temporary.folder() / "d", names, write);
    for (const std::string cache : { "d.idx.oft", "d.syn.oft", "d.idx.clt", "d.idx.2.clt" })
        temporary.write("d/" + cache, "cache");
    // Two hidden folders of killed exports, one of them holding a file of the user's.
    for (const std::string leftover : { ".d.Ab12Cd", ".d.Xy34Zw" }) {
        std::filesystem::create_directory(temporary.folder() / leftover);
        temporary.write(leftover + "/d.idx", "old");
        temporary.write(leftover + "/d.ifo.part", "old");
    }
    temporary.write(".d.Xy34Zw/notes.txt", "mine");

    ExportFolder folder = folderAt(temporary.folder() / "d", names);
    std::set<std::string> hidden = temporary.names();
    hidden.erase("d");
    hidden.erase(".d.Xy34Zw");
    ASSERT_EQ(hidden.size(), 1u);
    write(folder);
    EXPECT_EQ(temporary.names(*hidden.begin()), (std::set<std::string> { "d.idx", "d.dict.dz", "d.ifo.part" }));
    swapIn(folder);
    EXPECT_EQ(temporary.names(), (std::set<std::string> { "d", ".d.Xy34Zw" }));
    EXPECT_EQ(temporary.names("d"), (std::set<std::string> { "d.idx", "d.dict.dz", "d.ifo" }));
    EXPECT_EQ(temporary.names(".d.Xy34Zw"), std::set<std::string> { "notes.txt" });

    const std::set<std::string> before = temporary.names("d");
    {
        ExportFolder late = folderAt(temporary.folder() / "d", names);
        write(late);
        temporary.write("d/notes.txt", "mine");
        try {
            swapIn(late);
            ADD_FAILURE() << "a folder that got a file of the user's was replaced";
        } catch (const IoError& error) {
            EXPECT_STREQ(error.what(), "holds \"notes.txt\", which this export does not write: the folder is not replaced");
        }
    }
    EXPECT_EQ(temporary.names(), (std::set<std::string> { "d", ".d.Xy34Zw" }));
    std::set<std::string> withNotes = before;
    withNotes.insert("notes.txt");
    EXPECT_EQ(temporary.names("d"), withNotes);
    EXPECT_EQ(temporary.read("d/notes.txt"), "mine");
}

// TSV: the header row, then every entry in list order as UTF-8; a term with a TAB, a line end or a double
// quote is quoted with its quotes doubled, and empty terms stay as empty fields.
TEST(TsvExport, RowsAndQuoting)
{
    const WordStore store
        = storeOf({ { "caf\xE9", "khefi" }, { "a\tb", "say \"hi\"" }, { "line\nend", "" }, { "dog", "ntja" } });
    EXPECT_EQ(TsvExport::write(store),
        "English\tSesotho\ncaf\xC3\xA9\tkhefi\n\"a\tb\"\t\"say \"\"hi\"\"\"\n\"line\nend\"\t\ndog\tntja\n");
}
