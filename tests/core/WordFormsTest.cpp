#include "forms/WordForms.h"

#include "forms/FormGroups.h"
#include "forms/FormRules.h"
#include "support/WordStores.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Bases = std::vector<std::string>;

Bases namesOf(const std::vector<FoundBase>& found)
{
    Bases bases;
    for (const FoundBase& base : found)
        bases.push_back(base.bytes);
    return bases;
}

// The bases found by a pass over the column, checked against those found with the column's words
// gathered beforehand: the two ways agree.
Bases basesOf(const WordStore& store, std::string_view typed, Column column)
{
    const Bases bases = namesOf(WordForms::findBases(store, typed, column));
    EXPECT_EQ(namesOf(WordForms::findBases(WordForms::WholeWords(store, column), typed)), bases);
    return bases;
}

Bases basesOfBytes(const WordStore& store, std::string_view word, Column column)
{
    const Bases bases = namesOf(WordForms::findBasesOfBytes(store, word, column));
    EXPECT_EQ(namesOf(WordForms::findBasesOfBytes(WordForms::WholeWords(store, column), word)), bases);
    return bases;
}

// "form base, form base" as pairs.
std::vector<std::pair<std::string, std::string>> examplePairs(std::string_view examples)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::istringstream in { std::string(examples) };
    std::string pair;
    while (std::getline(in, pair, ',')) {
        std::istringstream words(pair);
        std::string form;
        std::string base;
        words >> form >> base;
        if (!form.empty())
            pairs.emplace_back(form, base);
    }
    return pairs;
}

// A list holding the base as the rule's kind of word stands there: a verb after "ho"; a spelling
// example may be either.
WordStore listHolding(std::string_view base, WordKind kind, Column column)
{
    EntryPairs entries;
    const auto addTerm = [&](const std::string& term) {
        entries.push_back(
            column == Column::English ? EntryPairs::value_type { term, "x" } : EntryPairs::value_type { "x", term });
    };
    if (kind != WordKind::Verb)
        addTerm(std::string(base));
    if (kind == WordKind::Verb || kind == WordKind::Spelling)
        addTerm("ho " + std::string(base));
    return storeOf("Test 1.0", entries);
}

void checkExamples(const FormRule& rule, Column column)
{
    const auto pairs = examplePairs(rule.examples);
    EXPECT_FALSE(pairs.empty()) << rule.name;
    for (const auto& [form, base] : pairs) {
        SCOPED_TRACE(std::string(rule.name) + ": " + form + " -> " + base);
        const Bases found = basesOfBytes(listHolding(base, rule.kind, column), form, column);
        EXPECT_NE(std::find(found.begin(), found.end(), base), found.end()) << testing::PrintToString(found);
        // Without the base in the list, nothing is found.
        EXPECT_EQ(basesOfBytes(listHolding("xqzv", rule.kind, column), form, column), Bases {});
    }
}

}

// Every example of every rule finds its base in a list that holds the base, and nothing in a list
// that does not.
TEST(WordForms, EveryRuleFindsItsExamples)
{
    for (const FormRule& rule : FormRules::sesotho())
        checkExamples(rule, Column::Sesotho);
    for (const FormRule& rule : FormRules::english())
        checkExamples(rule, Column::English);
    checkExamples(FormRules::typedVariant(), Column::Sesotho);
    for (const SpellingRule& rule : FormRules::lesothoSpelling()) {
        const FormRule asRule { rule.name, WordKind::Spelling, Affix::Word, "", "", 0, Condition::None,
            OnListedWord::Analysed, rule.examples };
        checkExamples(asRule, Column::Sesotho);
    }
    for (const IrregularForm& form : FormRules::irregularEnglish()) {
        if (form.form == form.base || form.form.size() < WordForms::shortestWord)
            continue;
        SCOPED_TRACE(std::string(form.form));
        EXPECT_EQ(basesOf(listHolding(form.base, WordKind::English, Column::English), form.form, Column::English),
            Bases { std::string(form.base) });
    }
}

// The irregular English verbs are those of the table the word list's verb form entries are made from.
TEST(WordForms, IrregularVerbsFollowTheVerbFormTable)
{
    std::ifstream table(LERUTAPHO_DATA_DIR "/english-verb-forms.txt");
    ASSERT_TRUE(table.is_open());
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t colon = line.find(':');
        const std::string verb = line.substr(0, colon);
        std::string forms = line.substr(colon + 1);
        if (forms.starts_with(" present"))
            forms = forms.substr(8);
        for (const auto& [form, rest] : examplePairs(forms)) {
            if (form == verb || form.size() < WordForms::shortestWord)
                continue;
            SCOPED_TRACE(form + " -> " + verb);
            const Bases found = basesOf(listHolding(verb, WordKind::English, Column::English), form, Column::English);
            EXPECT_NE(std::find(found.begin(), found.end(), verb), found.end()) << testing::PrintToString(found);
        }
    }
}

// Made-up words, a word of the other language, short remnants and phrases find nothing, even in a
// list that holds words the rules could reach by accident.
TEST(WordForms, NegativeCasesFindNothing)
{
    const WordStore store = storeOf("Test 1.0",
        {
            { "to read", "ho bala" },
            { "to see", "ho bona" },
            { "to walk", "ho tsamaya" },
            { "mountain", "thaba" },
            { "x", "xqzv" },
            { "x", "blorf" },
            { "walk", "tsamaya" },
        });
    struct Case {
        std::string_view typed;
        Column column;
    };
    const Case cases[] = {
        { "xqzvile", Column::Sesotho },
        { "blorfed", Column::English },
        { "walked", Column::Sesotho },
        { "badile", Column::English },
        { "ng", Column::Sesotho },
        { "le", Column::Sesotho },
        { "ba", Column::Sesotho },
        { "ho bala", Column::Sesotho },
        { "bala", Column::Sesotho },
        { "", Column::Sesotho },
        { "caf\xC4\x9B", Column::English },
        { "\xFF\xFE", Column::English },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(basesOf(store, c.typed, c.column), Bases {});
    }
}

// A verb base must stand after "ho" somewhere, a noun base somewhere without it; a form the list holds
// is a base and is not taken apart further.
TEST(WordForms, TheListDecidesWhatABaseIs)
{
    const WordStore store = storeOf("Test 1.0",
        {
            { "to count", "ho bala" }, // a verb only
            { "mountain", "thaba" }, // a noun and a verb
            { "to be glad", "ho thaba" },
            { "ear", "tsebe" }, // a noun that is also a verb form
            { "to know", "ho tseba" },
            { "to buy", "ho reka" },
            { "to buy for", "ho rekela" },
            { "to love", "ho rata" },
            { "again", "hape" },
            { "to capture", "ho hapa" },
            { "food", "dijo" },
            { "dog", "ntja" },
            { "beautiful", "-ntle" },
            { "big", "-kgolo" },
            { "big (class 1)", "-moholo" },
            { "some", "ba bang" },
            { "to be", "ho ba" },
            { "full", "-tletseng" },
            { "ready", "-lokileng" },
            { "to keep", "ho boloka" },
            { "to blow (of the wind)", "ho foka" },
            { "of (class 1)", "wa" },
            { "it is beautiful", "e ntle" },
            { "my brothers and sisters", "bana beso" },
            { "beautiful things", "dintho tse ntle" },
            { "to ask", "ho botsa" },
            { "for (on behalf of)", "bakeng sa" },
            { "places", "dibaka" },
            { "instead of", "sebakeng sa" },
        });
    struct Case {
        std::string_view typed;
        Bases bases;
    };
    const Case cases[] = {
        { "badile", { "bala" } },
        { "baleng", { "bala" } }, // the relative of the subjunctive; no noun bala for a locative
        { "thabeng", { "thaba" } },
        { "tsebe", {} }, // listed: its own entries show it, and many such words are no verb forms
        { "tsebeng", { "tsebe" } }, // in the ear
        { "ratang", { "rata" } }, { "rekelwa", { "rekela" } }, // not on to reka: the list has the extended verb
        { "rekelwe", { "rekela" } }, { "rekisa", { "reka" } }, { "lijo", { "dijo" } }, { "Lijo", { "dijo" } },
        { "Dintja", {} }, // a capital: most likely a name, so only verb endings are undone
        { "Thabeng", {} }, { "Rate", {} }, { "Ratang", { "rata" } },
        { "Ho", { "ho" } }, // a short word loses its capital
        { "oa", { "wa" } }, // and takes South African spelling, but nothing more
        { "dintja", { "ntja" } }, { "(ntja),", { "ntja" } }, { "batle", { "-ntle" } },
        // A noun base heads an entry or an alternative: beso stands only inside "bana beso" and tse only
        // inside phrases, so dibeso (fuel) and botse (ask!) are no forms of them.
        { "dibeso", {} }, { "botse", { "botsa" } },
        // A locative is undone before a noun's prefix: dibakeng (in places) is no plural of bakeng (for).
        { "dibakeng", { "dibaka" } }, { "moholo", { "-moholo", "-kgolo" } }, { "ntle", { "-ntle" } },
        { "bang", {} }, // listed: not taken apart into a two-letter base
        { "bana", {} }, // a two-letter verb comes only from a tense or voice ending (jele: ja), not -ana
        // A relative takes no adjective concord: bolletseng (told) is no form of -tletseng, and bolokileng
        // (kept) is of boloka, not -lokileng.
        { "bolletseng", {} }, { "bolokileng", { "boloka" } },
        { "fokollwa", {} }, // -olla is mostly no reversive: fokolla is not of foka
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(basesOf(store, c.typed, Column::Sesotho), c.bases);
    }
}

// An English word the list holds is left as it is: "paper" is no comparative of "pap".
TEST(WordForms, AListedEnglishWordIsNotTakenApart)
{
    const WordStore store = storeOf("Test 1.0",
        {
            { "paper", "pampiri" },
            { "pap", "papa" },
            { "to walk", "ho tsamaya" },
            { "big", "-kgolo" },
        });
    EXPECT_EQ(basesOf(store, "paper", Column::English), Bases {});
    EXPECT_EQ(basesOf(store, "papers", Column::English), Bases { "paper" });
    EXPECT_EQ(basesOf(store, "Walked", Column::English), Bases { "walk" });
    EXPECT_EQ(basesOf(store, "biggest", Column::English), Bases { "big" });
}

// The groups listed below the exact hits: each base's whole-word entries that were not listed yet, a
// base with none joining the group before it; the same from the column's gathered words as from a pass.
TEST(WordForms, GroupsListEachBasesNewEntriesOnce)
{
    const WordStore store = storeOf("Test 1.0",
        {
            { "to choose", "ho kgetha" },
            { "chosen", "-kgethilweng" },
            { "big", "-kgolo" },
            { "big (class 1)", "-moholo" },
        });
    const WordForms::WholeWords words(store, Column::Sesotho);
    struct Case {
        std::string_view typed;
        std::vector<std::size_t> listed;
        std::vector<Bases> bases;
        std::vector<std::vector<std::size_t>> rows;
    };
    const Case cases[] = {
        { "kgethilwe", {}, { { "kgetha" } }, { { 1 } } },
        { "kgethilwe", { 1 }, { { "kgetha" } }, { {} } }, // already listed: the line still names it
        { "moholo", {}, { { "-moholo" }, { "-kgolo" } }, { { 4 }, { 3 } } },
        { "moholo", { 3 }, { { "-moholo", "-kgolo" } }, { { 4 } } }, // -kgolo brings nothing new
        { "xqzvile", {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        for (const auto& groups : { WordForms::formsGroups(store, c.typed, Column::Sesotho, c.listed),
                 WordForms::formsGroups(store, words, c.typed, c.listed) }) {
            std::vector<Bases> bases;
            std::vector<std::vector<std::size_t>> rows;
            for (const WordForms::FormsGroup& group : groups) {
                bases.push_back(group.bases);
                rows.push_back(group.rows);
            }
            EXPECT_EQ(bases, c.bases);
            EXPECT_EQ(rows, c.rows);
        }
    }
}
