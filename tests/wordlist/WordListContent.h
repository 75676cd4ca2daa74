#pragma once

#include "source/TopicFolder.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// Every entry of the committed topic folder, read once; empty if the folder is refused.
[[nodiscard]] const std::vector<TopicFolderEntry>& bundledEntries();

// Success when the folder could be read, else the refusals: a check starts with
// ASSERT_TRUE(bundledListReadable()) so that a refused folder fails it once, with the reasons.
[[nodiscard]] ::testing::AssertionResult bundledListReadable();

// The alternatives of a term, as written separated by ", ": "letsoho, seatla" gives both.
[[nodiscard]] std::vector<std::string_view> alternatives(std::string_view term);

// An English term without its sense in brackets ("aunt (father's sister)" gives "aunt"), and the sense.
[[nodiscard]] std::string_view withoutSense(std::string_view english);
[[nodiscard]] std::string_view senseOf(std::string_view english);

// The verb a pointer entry for an irregular English form names: "went (past of to go)" gives "to go";
// empty for any other entry.
[[nodiscard]] std::string_view pointedVerb(std::string_view english);

// ASCII lower case, for rules that do not care whether a term starts a proper noun.
[[nodiscard]] std::string lowerCase(std::string_view text);

// A table of exceptions kept beside the tests: one "KEY: REASON" a line, "#" comments and blank lines
// skipped. Each must give its reason, and one that no check asks for any more is reported, so the
// table only ever lists what the list really needs.
class ListedExceptions {
public:
    explicit ListedExceptions(const std::string& fileName);
    ListedExceptions(const ListedExceptions&) = delete;
    ListedExceptions& operator=(const ListedExceptions&) = delete;
    // Reports the exceptions that were never used.
    ~ListedExceptions();

    // True when `key` is listed.
    [[nodiscard]] bool covers(const std::string& key);
    [[nodiscard]] bool lists(const std::string& key) const { return m_used.contains(key); }

private:
    std::string m_fileName;
    std::map<std::string, bool> m_used;
};
