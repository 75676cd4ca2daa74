#include "WordListContent.h"

#include "files/FileBytes.h"
#include "source/SourceForm.h"

#include "wordlist/IoError.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct BundledList {
    std::vector<TopicFolderEntry> entries;
    std::string refusal;
};

const BundledList& bundledList()
{
    static const BundledList list = [] {
        try {
            return BundledList { TopicFolder::entries(LERUTAPHO_WORDS_DIR), {} };
        } catch (const RefusedTopics& refused) {
            return BundledList { {}, refused.what() };
        }
    }();
    return list;
}

}

const std::vector<TopicFolderEntry>& bundledEntries() { return bundledList().entries; }

::testing::AssertionResult bundledListReadable()
{
    if (bundledList().refusal.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the topic folder is refused:\n" << bundledList().refusal;
}

std::vector<std::string_view> alternatives(std::string_view term)
{
    std::vector<std::string_view> all;
    for (;;) {
        const std::size_t separator = term.find(", ");
        all.push_back(term.substr(0, separator));
        if (separator == std::string_view::npos)
            return all;
        term.remove_prefix(separator + 2);
    }
}

std::string_view withoutSense(std::string_view english) { return english.substr(0, english.find(" (")); }

std::string_view senseOf(std::string_view english)
{
    const std::size_t bracket = english.find(" (");
    return bracket == std::string_view::npos ? std::string_view() : english.substr(bracket + 1);
}

std::string_view pointedVerb(std::string_view english)
{
    const std::string_view sense = senseOf(english);
    for (const std::string_view kind :
        { "(past of ", "(past participle of ", "(past and past participle of ", "(present of " }) {
        if (sense.starts_with(kind) && sense.ends_with(')') && sense.substr(kind.size()).starts_with("to "))
            return sense.substr(kind.size(), sense.size() - kind.size() - 1);
    }
    return {};
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

ListedExceptions::ListedExceptions(const std::string& fileName)
    : m_fileName(fileName)
{
    std::string text;
    try {
        text = FileBytes::readAll(std::filesystem::path(LERUTAPHO_CONTENT_TABLES_DIR) / fileName);
    } catch (const IoError& error) {
        ADD_FAILURE() << fileName << ": " << error.what();
        return;
    }
    std::size_t lineNumber = 0;
    for (const std::string_view textLine : SourceForm::lines(text)) {
        const std::string line(textLine);
        ++lineNumber;
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos || colon == 0 || line.find_first_not_of(' ', colon + 2) == std::string::npos) {
            ADD_FAILURE() << fileName << ":" << lineNumber << ": not \"KEY: REASON\": " << line;
            continue;
        }
        if (!m_used.emplace(line.substr(0, colon), false).second)
            ADD_FAILURE() << fileName << ":" << lineNumber << ": listed twice: " << line.substr(0, colon);
    }
}

ListedExceptions::~ListedExceptions()
{
    for (const auto& [key, used] : m_used) {
        if (!used)
            ADD_FAILURE() << m_fileName << ": \"" << key << "\" is no longer needed: remove it";
    }
}

bool ListedExceptions::covers(const std::string& key)
{
    const auto found = m_used.find(key);
    if (found == m_used.end())
        return false;
    found->second = true;
    return true;
}
