#include "WordListContent.h"

#include "files/FileBytes.h"

#include "wordlist/IoError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

// How entries are written, rule by rule. Each rule is a function over entries that returns its
// complaints, so that a small fixture shows it catching a hand-made fault and the bundled list is held
// to it with its exception table.

namespace {

using Entries = std::vector<TopicFolderEntry>;
using Complaints = std::vector<std::string>;

TopicFolderEntry entry(std::string english, std::string sesotho, std::string topic = "misc")
{
    return { "data/words/" + topic + ".txt:1", std::move(english), std::move(sesotho) };
}

// The topic of an entry: the file name of its place without ".txt" and the line number.
std::string topicOf(const TopicFolderEntry& e)
{
    const std::size_t colon = e.place.rfind(':');
    const std::string file = std::filesystem::path(e.place.substr(0, colon)).filename().string();
    return file.ends_with(".txt") ? file.substr(0, file.size() - 4) : file;
}

std::string_view firstWord(std::string_view term) { return term.substr(0, term.find(' ')); }

bool exempt(ListedExceptions* exceptions, const std::string& key) { return exceptions && exceptions->covers(key); }

// A form that needs a concord, prefix or subject before it starts with "-" (-ntle, -a hao,
// -tshwanetse ho). Once a form is written so, it is never written bare: neither as a whole alternative
// nor as the first word of one ("ntle haholo" beside "-ntle"). First words shorter than three letters
// ("a" of "-a hao") are too common to compare. Exceptions are keyed by the bare alternative.
Complaints bareBoundForms(const Entries& entries, ListedExceptions* exceptions = nullptr)
{
    // Bare form -> the entry that has it bound, for whole forms and for their first words.
    std::map<std::string, std::string, std::less<>> bound;
    std::map<std::string, std::string, std::less<>> boundFirst;
    for (const TopicFolderEntry& e : entries) {
        for (const std::string_view alternative : alternatives(e.sesotho)) {
            if (!alternative.starts_with('-'))
                continue;
            const std::string_view form = alternative.substr(1);
            bound.emplace(std::string(form), e.english);
            if (firstWord(form).size() >= 3)
                boundFirst.emplace(std::string(firstWord(form)), e.english);
        }
    }
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        for (const std::string_view alternative : alternatives(e.sesotho)) {
            if (alternative.starts_with('-'))
                continue;
            auto found = bound.find(alternative);
            const auto foundFirst = boundFirst.find(firstWord(alternative));
            const auto* const match = found != bound.end() ? &*found
                : foundFirst != boundFirst.end()           ? &*foundFirst
                                                           : nullptr;
            if (match && !exempt(exceptions, std::string(alternative)))
                complaints.push_back(e.place + ": \"" + std::string(alternative) + "\" (" + e.english
                    + ") is written \"-" + match->first + "\" in \"" + match->second
                    + "\": give it its hyphen, or if it is another word, list \"" + std::string(alternative)
                    + ": REASON\" in hyphen-exceptions.txt");
        }
    }
    return complaints;
}

// The hyphen stands for the concord, so a bound form does not start with a possessive concord as well:
// "-ya kgale" is "-a kgale" (ntho ya kgale, motho wa kgale).
Complaints concordAfterHyphen(const Entries& entries)
{
    static const std::set<std::string_view> possessiveConcords { "wa", "ya", "la", "tsa", "ba", "sa" };
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        for (const std::string_view alternative : alternatives(e.sesotho)) {
            if (!alternative.starts_with('-'))
                continue;
            const std::string_view first = firstWord(alternative.substr(1));
            // "-sa feleng": sa is the negative of a relative there, followed by a verb ending in -ng.
            const bool negativeRelative = first == "sa" && alternative.ends_with("ng");
            if (possessiveConcords.contains(first) && !negativeRelative)
                complaints.push_back(e.place + ": \"" + std::string(alternative) + "\" (" + e.english
                    + ") has a concord after its hyphen; write \"-a "
                    + std::string(alternative.substr(1 + first.size() + 1)) + "\"");
        }
    }
    return complaints;
}

// An English adjective (the topic "adjectives") is given a qualificative: every Sesotho alternative
// starts with "-" (-mpe, -tshohileng, -a nnete, -nang le mona), never a bare noun such as "mona"
// (jealousy). Exceptions are keyed by the English term (the nouns of the topic, such as colour).
Complaints adjectivesAsNouns(const Entries& entries, ListedExceptions* exceptions = nullptr)
{
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        if (topicOf(e) != "adjectives")
            continue;
        for (const std::string_view alternative : alternatives(e.sesotho)) {
            if (!alternative.starts_with('-') && !exempt(exceptions, e.english))
                complaints.push_back(e.place + ": the adjective \"" + e.english + "\" has \"" + std::string(alternative)
                    + "\", not a qualificative \"-...\"; if it is a noun, list \"" + e.english
                    + ": REASON\" in adjective-exceptions.txt");
        }
    }
    return complaints;
}

// English "you", "your" and "yours" stand for one person or several, and Sesotho tells them apart
// (wena, lona; -a hao, -a lona; o, le). An entry with one of them has a sense naming the number, "(one
// person)" or "(to one person)", and its partner for several people ("(several people)", "(to several
// people)") is listed too; a form for several has lona or le (the plural concord, or "with"), and one
// for one person has no lona. Exceptions (a phrase whose Sesotho serves both, such as "thank
// you, ke a leboha") are keyed by the English term.
Complaints youWithoutNumber(const Entries& entries, ListedExceptions* exceptions = nullptr)
{
    static const std::set<std::string_view> youWords { "you", "your", "yours" };
    static const std::string one = "one person";
    static const std::string several = "several people";
    std::set<std::string, std::less<>> english;
    for (const TopicFolderEntry& e : entries)
        english.insert(e.english);

    const auto hasWord = [](std::string_view sesotho, std::string_view word) {
        for (const std::string_view alternative : alternatives(sesotho)) {
            const std::string padded = " " + std::string(alternative) + " ";
            if (padded.find(" " + std::string(word) + " ") != std::string::npos
                || padded.find(" -a " + std::string(word) + " ") != std::string::npos)
                return true;
        }
        return false;
    };
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        const std::string term(withoutSense(e.english));
        bool you = false;
        std::string_view rest = term;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            you = you || youWords.contains(lowerCase(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (!you || exempt(exceptions, e.english))
            continue;
        const std::string sense(senseOf(e.english));
        const std::size_t oneAt = sense.find(one);
        const std::size_t severalAt = sense.find(several);
        if (oneAt == std::string::npos && severalAt == std::string::npos) {
            complaints.push_back(e.place + ": \"" + e.english + "\" does not say whether \"you\" is one person or "
                + "several; give both, bracketed, or if the Sesotho serves both, list \"" + e.english
                + ": REASON\" in you-exceptions.txt");
            continue;
        }
        std::string partner = e.english;
        if (oneAt != std::string::npos)
            partner.replace(term.size() + 1 + oneAt, one.size(), several);
        else
            partner.replace(term.size() + 1 + severalAt, several.size(), one);
        if (!english.contains(partner))
            complaints.push_back(e.place + ": \"" + e.english + "\" has no partner \"" + partner + "\"");
        const bool pluralForm = hasWord(e.sesotho, "lona") || hasWord(e.sesotho, "le");
        if (severalAt != std::string::npos && !pluralForm)
            complaints.push_back(e.place + ": \"" + e.english + "\" has \"" + e.sesotho + "\", without lona or le");
        if (oneAt != std::string::npos && hasWord(e.sesotho, "lona"))
            complaints.push_back(e.place + ": \"" + e.english + "\" has \"" + e.sesotho + "\", a form for several");
    }
    return complaints;
}

// British spelling with an American double: for every entry with a British word of the table (whole
// words, as in "orange (colour)"), the same entry with the American word is listed with the same
// Sesotho, and no American spelling of the table stands without its British original, unless that
// spelling is a British word too (practice, the noun; a gas meter; to tire).
struct SpellingTable {
    std::map<std::string, std::string, std::less<>> american; // British -> American
    std::set<std::string, std::less<>> alsoBritish; // American forms that are British words too
};

std::string respelt(std::string_view english, const SpellingTable& table, bool toAmerican, bool& changed)
{
    std::map<std::string_view, std::string_view> from;
    for (const auto& [british, american] : table.american) {
        if (toAmerican)
            from.emplace(british, american);
        else if (!table.alsoBritish.contains(american))
            from.emplace(american, british);
    }
    std::string result;
    std::size_t i = 0;
    while (i < english.size()) {
        const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (!isLetter(english[i])) {
            result += english[i++];
            continue;
        }
        std::size_t end = i;
        while (end < english.size() && isLetter(english[end]))
            ++end;
        const std::string_view word = english.substr(i, end - i);
        const auto found = from.find(word);
        changed = changed || found != from.end();
        result += found == from.end() ? word : found->second;
        i = end;
    }
    return result;
}

Complaints missingAmericanDoubles(const Entries& entries, const SpellingTable& table)
{
    std::map<std::string, std::string, std::less<>> sesothoOf;
    for (const TopicFolderEntry& e : entries)
        sesothoOf.emplace(e.english, e.sesotho);
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        bool british = false;
        const std::string american = respelt(e.english, table, true, british);
        bool isAmerican = false;
        const std::string original = respelt(e.english, table, false, isAmerican);
        if (british) {
            const auto found = sesothoOf.find(american);
            if (found == sesothoOf.end())
                complaints.push_back(e.place + ": \"" + e.english + "\" has no American double \"" + american
                    + "\"; run scripts/wordlist-american.py");
            else if (found->second != e.sesotho)
                complaints.push_back(e.place + ": the American double \"" + american + "\" has \"" + found->second
                    + "\", not \"" + e.sesotho + "\" as \"" + e.english + "\"");
        }
        if (isAmerican && !british && !sesothoOf.contains(original))
            complaints.push_back(e.place + ": the American spelling \"" + e.english + "\" stands without \"" + original
                + "\"; write the British entry and run scripts/wordlist-american.py");
    }
    return complaints;
}

// A pointer entry for an irregular English form ("went (past of to go)") names a verb the list has
// without a sense ("to go"), and gives that verb's Sesotho unchanged: no tense form is made up.
Complaints strayPointers(const Entries& entries)
{
    std::map<std::string, std::string, std::less<>> sesothoOf;
    for (const TopicFolderEntry& e : entries)
        sesothoOf.emplace(e.english, e.sesotho);
    Complaints complaints;
    for (const TopicFolderEntry& e : entries) {
        const std::string_view verb = pointedVerb(e.english);
        if (verb.empty())
            continue;
        const auto found = sesothoOf.find(verb);
        if (found == sesothoOf.end())
            complaints.push_back(e.place + ": \"" + e.english + "\" names \"" + std::string(verb)
                + "\", which is not listed; run scripts/wordlist-inflections.py");
        else if (found->second != e.sesotho)
            complaints.push_back(e.place + ": \"" + e.english + "\" has \"" + e.sesotho + "\", not \"" + found->second
                + "\" as \"" + std::string(verb) + "\"; run scripts/wordlist-inflections.py");
    }
    return complaints;
}

// data/american-spellings.txt: "british = american" a line, or "british ~ american" where the American
// form is a British word too; "#" comments.
SpellingTable readSpellingTable()
{
    SpellingTable table;
    std::string text;
    try {
        text = FileBytes::readAll(std::filesystem::path(LERUTAPHO_AMERICAN_SPELLINGS));
    } catch (const IoError& error) {
        ADD_FAILURE() << LERUTAPHO_AMERICAN_SPELLINGS << ": " << error.what();
        return table;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.starts_with('#'))
            continue;
        std::size_t equals = line.find(" = ");
        const bool alsoBritish = equals == std::string::npos;
        if (alsoBritish)
            equals = line.find(" ~ ");
        if (equals == std::string::npos || equals == 0 || equals + 3 >= line.size()) {
            ADD_FAILURE() << "not \"british = american\" or \"british ~ american\": " << line;
            continue;
        }
        if (!table.american.emplace(line.substr(0, equals), line.substr(equals + 3)).second)
            ADD_FAILURE() << "listed twice: " << line;
        if (alsoBritish)
            table.alsoBritish.insert(line.substr(equals + 3));
    }
    return table;
}

void expectNone(const Complaints& complaints)
{
    for (const std::string& complaint : complaints)
        ADD_FAILURE() << complaint;
}

}

// Each rule on hand-made faults and on correct forms: the number of complaints it makes.
TEST(FormConventions, RulesCatchHandMadeFaults)
{
    const SpellingTable table { { { "colour", "color" }, { "grey", "gray" }, { "practise", "practice" } },
        { "practice" } };
    const auto hyphen = [](const Entries& entries) { return bareBoundForms(entries); };
    const auto adjectives = [](const Entries& entries) { return adjectivesAsNouns(entries); };
    const auto you = [](const Entries& entries) { return youWithoutNumber(entries); };
    const auto spelling = [&table](const Entries& entries) { return missingAmericanDoubles(entries, table); };
    struct Case {
        std::string_view what;
        std::function<Complaints(const Entries&)> rule;
        Entries entries;
        std::size_t complaints;
    };
    const std::vector<Case> cases {
        { "bound form bare as a whole", hyphen, { entry("equal", "lekanang"), entry("enough", "-lekanang") }, 1 },
        { "bound form bare as first word", hyphen, { entry("beautiful", "-ntle"), entry("gorgeous", "ntle haholo") },
            1 },
        { "bound modal bare", hyphen, { entry("must", "tshwanetse ho"), entry("should", "-tshwanetse ho") }, 1 },
        { "bound forms kept", hyphen, { entry("beautiful", "-ntle"), entry("gorgeous", "-ntle haholo") }, 0 },
        { "short first words not compared", hyphen,
            { entry("your", "-a hao"), entry("thank you", "ke a leboha"), entry("could", "-ka"),
                entry("above", "ka hodimo") },
            0 },
        { "concord after the hyphen", concordAfterHyphen, { entry("old (of things)", "-ya kgale") }, 1 },
        { "possessive stem, negative relatives", concordAfterHyphen,
            { entry("old (of things)", "-a kgale"), entry("eternal", "-sa feleng"), entry("empty", "-se nang letho") },
            0 },
        { "noun for an adjective", adjectives, { entry("jealous", "mona", "adjectives") }, 1 },
        { "one alternative bare", adjectives, { entry("big", "-kgolo, moholo", "adjectives") }, 1 },
        { "qualificatives; a noun in another topic", adjectives,
            { entry("jealous", "-nang le mona", "adjectives"), entry("jealousy", "mona", "misc") }, 0 },
        { "you without its number", you, { entry("your", "-a hao"), entry("I love you", "ke a o rata") }, 2 },
        { "no partner", you, { entry("your (one person)", "-a hao") }, 1 },
        { "the form for one person given for several", you,
            { entry("your (one person)", "-a hao"), entry("your (several people)", "-a hao") }, 1 },
        { "the form for several given for one person", you,
            { entry("with you (one person)", "le lona"), entry("with you (several people)", "le lona") }, 1 },
        { "both numbers", you,
            { entry("your (one person)", "-a hao"), entry("your (several people)", "-a lona"),
                entry("how are you (to one person)", "o kae"), entry("how are you (to several people)", "le kae"),
                entry("with you (one person)", "le wena"), entry("with you (several people)", "le lona"),
                entry("young", "-nyane") },
            0 },
        { "pointer with Sesotho of its own", strayPointers,
            { entry("to go", "ho ya"), entry("went (past of to go)", "o ile") }, 1 },
        { "pointer to a verb not listed", strayPointers, { entry("went (past of to go)", "ho ya") }, 1 },
        { "pointer to a verb listed only with a sense", strayPointers,
            { entry("to go (on foot)", "ho tsamaya"), entry("went (past of to go)", "ho tsamaya") }, 1 },
        { "pointers that agree", strayPointers,
            { entry("to go", "ho ya"), entry("went (past of to go)", "ho ya"),
                entry("gone (past participle of to go)", "ho ya"), entry("went (of a car)", "e ile") },
            0 },
        { "British word without its double", spelling, { entry("colour", "mmala") }, 1 },
        { "British word in a sense without its double", spelling, { entry("orange (colour)", "lamunu") }, 1 },
        { "double with other Sesotho", spelling, { entry("colour", "mmala"), entry("color", "mebala") }, 1 },
        { "American spelling alone", spelling, { entry("gray", "-putswa") }, 1 },
        { "British verb without its double", spelling, { entry("to practise", "ho ikwetlisa") }, 1 },
        { "doubles; words of their own", spelling,
            { entry("colour", "mmala"), entry("color", "mmala"), entry("orange (colour)", "lamunu"),
                entry("orange (color)", "lamunu"), entry("colourful", "-mebala"),
                entry("practice (training)", "boikwetliso") },
            0 },
    };
    for (const Case& c : cases) {
        const Complaints complaints = c.rule(c.entries);
        EXPECT_EQ(complaints.size(), c.complaints) << c.what;
    }
}

TEST(FormConventions, BoundFormsKeepTheirHyphen)
{
    ASSERT_TRUE(bundledListReadable());
    ListedExceptions exceptions("hyphen-exceptions.txt");
    expectNone(bareBoundForms(bundledEntries(), &exceptions));
    expectNone(concordAfterHyphen(bundledEntries()));
}

TEST(FormConventions, AdjectivesAreQualificatives)
{
    ASSERT_TRUE(bundledListReadable());
    ListedExceptions exceptions("adjective-exceptions.txt");
    expectNone(adjectivesAsNouns(bundledEntries(), &exceptions));
}

TEST(FormConventions, YouSaysOnePersonOrSeveral)
{
    ASSERT_TRUE(bundledListReadable());
    ListedExceptions exceptions("you-exceptions.txt");
    expectNone(youWithoutNumber(bundledEntries(), &exceptions));
}

TEST(FormConventions, InflectionsPointToTheirVerb)
{
    ASSERT_TRUE(bundledListReadable());
    expectNone(strayPointers(bundledEntries()));
}

TEST(FormConventions, BritishSpellingHasItsAmericanDouble)
{
    ASSERT_TRUE(bundledListReadable());
    const SpellingTable table = readSpellingTable();
    ASSERT_FALSE(table.american.empty());
    expectNone(missingAmericanDoubles(bundledEntries(), table));
}
