#pragma once

#include "wordlist/WordStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FormRule;

// A base form of a written word that the list holds, and the rules undone to reach it.
struct FoundBase {
    std::string bytes; // in the list's code page 1252, ready for a whole-word search
    std::vector<const FormRule*> rules; // outermost first
};

// Finds what a word as it is written in running text is a form of: "kgethilwe" of kgetha, "lijo" (in
// Lesotho's spelling) of dijo, "walked" of walk. Regular patterns (FormRules.h) are undone into
// candidate bases, and only those the list holds as whole words of the column are kept, so a made-up
// word finds nothing and no form is ever invented.
namespace WordForms {

// A shorter word is only given its spelling variants (Ho: ho, oa: wa), never taken apart; a text with
// a space is not analysed.
inline constexpr std::size_t shortestWord = 3;

// The bases of a word typed in UTF-8 that the fewest rules reach, in the order of the rules, each once;
// never the typed word itself. A word the list holds is only taken to its spelling variants and its
// bound form. Finding them costs one pass over the column, whatever the number of candidates.
[[nodiscard]] std::vector<FoundBase> findBases(const WordStore& store, std::string_view typedUtf8, Column column);

// The same for a word already in the list's bytes.
[[nodiscard]] std::vector<FoundBase> findBasesOfBytes(const WordStore& store, std::string_view word, Column column);

// Where a word stands in a column: after "ho", as an infinitive does, or elsewhere.
struct Presence {
    bool afterHo = false;
    bool elsewhere = false;
    bool heads = false; // heads a term or one of its ", " alternatives
    [[nodiscard]] bool listed() const { return afterHo || elsewhere; }
    void add(const Presence& other)
    {
        afterHo = afterHo || other.afterHo;
        elsewhere = elsewhere || other.elsewhere;
        heads = heads || other.heads;
    }
};

// Every whole word of one column, gathered in one pass, for a program that analyses many words against
// one list (the web page): each analysis then asks it instead of passing over the column, so a forms
// search costs no more than the whole-word searches for the bases it finds. It points into the
// store's bytes: it is valid while the store is neither changed nor destroyed.
class WholeWords {
public:
    WholeWords(const WordStore& store, Column column);

    [[nodiscard]] Column column() const { return m_column; }
    [[nodiscard]] Presence presence(std::string_view word) const;

private:
    Column m_column;
    std::unordered_map<std::string_view, Presence> m_words;
};

// The same analyses against a column's gathered words; the same bases as the functions above.
[[nodiscard]] std::vector<FoundBase> findBases(const WholeWords& words, std::string_view typedUtf8);
[[nodiscard]] std::vector<FoundBase> findBasesOfBytes(const WholeWords& words, std::string_view word);

// What the analysis would look for in the list, before the list is asked: every candidate, in order,
// with the rules undone. For tests and for explaining a result.
struct Candidate {
    std::string bytes;
    std::vector<const FormRule*> rules;
};
[[nodiscard]] std::vector<Candidate> candidates(std::string_view word, Column column);

}
