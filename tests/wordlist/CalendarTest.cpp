#include "WordListContent.h"

#include "files/FileBytes.h"

#include "text/Cp1252.h"
#include "wordlist/IoError.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<std::string_view, 7> englishDays { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
    "Friday", "Saturday" };
constexpr std::array<std::string_view, 12> englishMonths { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };

// The quoted strings of a line, with <Uxxxx> spelled out.
void appendQuoted(std::vector<std::string>& names, std::string_view line)
{
    for (std::size_t open = line.find('"'); open != std::string_view::npos; open = line.find('"')) {
        const std::size_t close = line.find('"', open + 1);
        std::string_view quoted = line.substr(open + 1, close - open - 1);
        std::string name;
        while (!quoted.empty()) {
            const std::size_t end = quoted.find('>');
            if (quoted.starts_with("<U") && end != std::string_view::npos) {
                Cp1252::appendUtf8(
                    name, static_cast<char32_t>(std::stoul(std::string(quoted.substr(2, end - 2)), nullptr, 16)));
                quoted.remove_prefix(end + 1);
            } else {
                name += quoted.front();
                quoted.remove_prefix(1);
            }
        }
        names.push_back(name);
        if (close == std::string_view::npos)
            return;
        line.remove_prefix(close + 1);
    }
}

// The strings of one keyword of a glibc locale file's LC_TIME section ("day", "mon"), which may run
// over lines ending in "/".
std::vector<std::string> localeList(std::string_view locale, std::string_view keyword)
{
    std::vector<std::string> names;
    bool inTime = false;
    bool inList = false;
    while (!locale.empty()) {
        const std::size_t end = locale.find('\n');
        const std::string_view line = locale.substr(0, end);
        locale.remove_prefix(end == std::string_view::npos ? locale.size() : end + 1);
        if (line.starts_with("LC_TIME"))
            inTime = true;
        else if (line.starts_with("END LC_TIME"))
            return names;
        if (!inTime)
            continue;
        if (!inList && line.starts_with(keyword) && line.size() > keyword.size()
            && (line[keyword.size()] == ' ' || line[keyword.size()] == '\t'))
            inList = true;
        if (inList) {
            appendQuoted(names, line);
            if (!line.ends_with('/'))
                return names;
        }
    }
    return names;
}

}

// The locale reader takes a list over several lines and spells out <Uxxxx> characters.
TEST(Calendar, ReadsLocaleLists)
{
    const std::string locale = "LC_CTYPE\nEND LC_CTYPE\nLC_TIME\nabday \"S\";\"M\"\n"
                               "day   \"Sontaha\";/\n      \"<U004D>antaha\"\nEND LC_TIME\n";
    EXPECT_EQ(localeList(locale, "day"), (std::vector<std::string> { "Sontaha", "Mantaha" }));
    EXPECT_EQ(localeList(locale, "mon"), std::vector<std::string>());
}

// Every day and month is listed under its capitalised English name with the Sesotho name of Debian's
// locale data, or with a variant in calendar-variants.txt; no name is missing or written in lower case.
TEST(Calendar, DaysAndMonthsAgreeWithTheLocale)
{
    ASSERT_TRUE(bundledListReadable());
    std::string locale;
    try {
        locale = FileBytes::readAll(LERUTAPHO_SESOTHO_LOCALE);
    } catch (const IoError& error) {
        FAIL() << LERUTAPHO_SESOTHO_LOCALE << ": " << error.what() << " (install the package locales)";
    }
    const std::vector<std::string> days = localeList(locale, "day");
    const std::vector<std::string> months = localeList(locale, "mon");
    ASSERT_EQ(days.size(), englishDays.size());
    ASSERT_EQ(months.size(), englishMonths.size());

    ListedExceptions variants("calendar-variants.txt");
    const auto check = [&variants](std::string_view english, const std::string& sesotho) {
        bool listed = false;
        const TopicFolderEntry* lowerCaseEntry = nullptr;
        for (const TopicFolderEntry& entry : bundledEntries()) {
            if (lowerCase(entry.english) == lowerCase(english) && entry.english != english)
                lowerCaseEntry = &entry;
            if (entry.english != english)
                continue;
            listed = true;
            for (const std::string_view name : alternatives(entry.sesotho)) {
                const std::string variant = std::string(english) + " = " + std::string(name);
                if (name != sesotho && !variants.covers(variant))
                    ADD_FAILURE() << entry.place << ": " << english << " is \"" << sesotho << "\" in the locale, not \""
                                  << name << "\"; a variant in real use goes in calendar-variants.txt as \"" << variant
                                  << ": REASON\"";
            }
        }
        // "may" and "march" are English words of their own, so a lower-case entry counts only when the
        // name itself is missing.
        if (!listed && lowerCaseEntry)
            ADD_FAILURE() << lowerCaseEntry->place << ": write \"" << english << "\" with a capital, not \""
                          << lowerCaseEntry->english << "\"";
        else if (!listed)
            ADD_FAILURE() << english << " (" << sesotho << ") is missing from the list";
    };
    for (std::size_t i = 0; i < englishDays.size(); ++i)
        check(englishDays[i], days[i]);
    for (std::size_t i = 0; i < englishMonths.size(); ++i)
        check(englishMonths[i], months[i]);
}
