#include "WordListCheck.h"

#include "messages/TerminalText.h"

#include "text/Cp1252.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string_view>
#include <utility>

namespace {

using Kind = WordListFinding::Kind;

// A control character, or one of the five bytes the code page leaves unassigned: none of them can be
// typed as a query.
bool cannotBeTyped(unsigned char byte) { return Cp1252::isAsciiControl(byte) || Cp1252::isUnassigned(byte); }

// A term as the maintainer reads it: UTF-8, on one line of the report, a very long one cut short.
std::string shown(std::string_view bytes) { return TerminalText::fromWordList(bytes, TerminalText::termLength); }

void addTermWarnings(
    std::vector<WordListFinding>& findings, std::size_t lineNumber, std::string_view term, std::string_view language)
{
    const std::string name = std::string(language) + " term";
    if (term.starts_with(' '))
        findings.push_back({ Kind::Warning, lineNumber, name + " starts with a space" });
    if (term.ends_with(' '))
        findings.push_back({ Kind::Warning, lineNumber, name + " ends with a space" });
    if (std::any_of(term.begin(), term.end(), [](char c) { return cannotBeTyped(static_cast<unsigned char>(c)); }))
        findings.push_back({ Kind::Warning, lineNumber, name + " holds a control character that cannot be typed" });
}

}

bool WordListReport::isClean() const
{
    return std::none_of(
        findings.begin(), findings.end(), [](const WordListFinding& f) { return f.kind != Kind::Warning; });
}

namespace WordListCheck {

WordListReport examine(const WordStore& store)
{
    WordListReport report;
    report.hasHeading = store.rowCount() > 0;
    report.heading = store.heading();
    report.entryCount = store.entryCount();
    report.caption = WordListLoader::summaryCaption(store);

    std::map<std::pair<std::string_view, std::string_view>, std::size_t> firstLineOfEntry;
    std::map<std::string_view, std::size_t> firstLineOfEnglish;
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        const std::size_t lineNumber = WordStore::lineNumberOf(row);
        const std::string_view english = store.cell(Column::English, row);
        const std::string_view sesotho = store.cell(Column::Sesotho, row);

        const auto [entry, newEntry] = firstLineOfEntry.try_emplace({ english, sesotho }, lineNumber);
        if (!newEntry) {
            report.findings.push_back(
                { Kind::DuplicateEntry, lineNumber, "repeats line " + std::to_string(entry->second) });
            continue;
        }

        if (english.empty() && sesotho.empty())
            report.findings.push_back({ Kind::NeverFound, lineNumber, "both terms are empty: no search lists it" });
        else if (english.empty())
            report.findings.push_back(
                { Kind::NeverFound, lineNumber, "empty English term: an English search never lists it" });
        else if (sesotho.empty())
            report.findings.push_back(
                { Kind::NeverFound, lineNumber, "empty Sesotho term: a Sesotho search never lists it" });

        if (!english.empty()) {
            const auto [first, newEnglish] = firstLineOfEnglish.try_emplace(english, lineNumber);
            if (!newEnglish)
                report.findings.push_back(
                    { Kind::Warning, lineNumber, "English term also on line " + std::to_string(first->second) });
        }
        addTermWarnings(report.findings, lineNumber, english, "English");
        addTermWarnings(report.findings, lineNumber, sesotho, "Sesotho");
    }
    return report;
}

void print(const WordListReport& report, const WordStore& store, std::ostream& out)
{
    out << "Heading: " << (report.hasHeading ? shown(report.heading) : "(none: the file holds no line)") << '\n';
    out << "Entries: " << report.entryCount << '\n';
    out << "Caption: " << shown(report.caption) << '\n';

    struct Section {
        Kind kind;
        std::string_view title;
    };
    constexpr std::array<Section, 3> sections { {
        { Kind::DuplicateEntry, "Duplicate entries" },
        { Kind::NeverFound, "Never found" },
        { Kind::Warning, "Warnings" },
    } };
    for (const Section& section : sections) {
        const auto count = std::count_if(report.findings.begin(), report.findings.end(),
            [&section](const WordListFinding& f) { return f.kind == section.kind; });
        out << section.title << ": " << count << '\n';
        for (const WordListFinding& finding : report.findings) {
            if (finding.kind != section.kind)
                continue;
            const std::size_t row = WordStore::rowOfLine(finding.lineNumber);
            out << "  line " << finding.lineNumber << ": \"" << shown(store.cell(Column::English, row)) << ','
                << shown(store.cell(Column::Sesotho, row)) << "\": " << finding.what << '\n';
        }
    }
}

}
