#pragma once

#include "wordlist/WordStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a dictionary format can hold; a term outside it is refused rather than changed.
struct TermLimits {
    std::string_view formatName;
    std::size_t maxHeadwordBytes = std::numeric_limits<std::size_t>::max(); // in UTF-8
    // A DICT server reads headwords starting with "00-database" or "00database" as its own settings.
    bool refuseServerWords = false;
};

// The order the look-up forms are wanted in: StarDict's (ASCII letters without case, then bytes), or a
// DICT server's (lower case as the server folds it, then bytes). Both compare the UTF-8 bytes.
enum class FormOrder { StarDict, Dictd };

// One line of an article: a translation of the looked-up form itself (`headword` empty), or of a longer
// headword the form is short for, given with that headword ("to walk" for the form "walk").
struct ArticleLine {
    std::string_view headword;
    std::string_view translation;
};

// One direction of a word list as a dictionary with an article per look-up form. The forms of a term are
// the term itself, each alternative of a comma list, each of those without its notes in brackets, and
// each of those without a leading "to " (English) or "ho " (Sesotho): "aunt (father's sister)" is also
// found as "aunt", "to walk" as "walk". An article holds every entry its form belongs to: "aunt" holds
// the three aunts, each with its sense. Terms stay code page 1252 bytes, pointing into the store,
// which must outlive the glossary.
class Glossary {
public:
    // Throws RefusedLine for the first entry in list order with a term the format cannot hold: a
    // control character (it would end a line or a field of the format), a headword longer than the
    // format allows, or a look-up form a DICT server would take for a setting.
    Glossary(const WordStore& store, Column headwords, const TermLimits& limits, FormOrder order);
    ~Glossary();
    Glossary(const Glossary&) = delete;
    Glossary& operator=(const Glossary&) = delete;

    // Lines of entries left out because a term is empty (no look-up could reach them).
    [[nodiscard]] const std::vector<std::size_t>& leftOutLines() const { return m_leftOutLines; }
    // Whether each byte occurs in some look-up form.
    [[nodiscard]] const std::array<bool, 256>& formBytes() const { return m_formBytes; }

    // Calls `visit` for each look-up form, in the order asked for, with the lines of its article: first
    // the form's own translations in list order, then those of each longer headword in the same order as
    // the forms, each translation once per headword.
    void forEachArticle(
        const std::function<void(std::string_view form, std::span<const ArticleLine> lines)>& visit) const;

private:
    struct Pair;
    class Arena;

    const WordStore& m_store;
    Column m_headwords;
    FormOrder m_order;
    std::vector<Pair> m_pairs;
    std::unique_ptr<Arena> m_arena;
    std::vector<std::size_t> m_leftOutLines;
    std::array<bool, 256> m_formBytes {};
};

// How many characters of a term an article line for a longer headword shows before it is cut ("…").
// Such a line stands in the article of each of its headword's alternatives: in full, a term of
// thousands of alternatives would make output that grows with the square of its length. The terms of
// the bundled list are at most 54 characters long, so the bound leaves them whole.
inline constexpr std::size_t mostShownInLine = 80;

// One article line as the dictionaries write it, in UTF-8: a translation of the form itself alone, or
// the longer headword and its translation told apart by " — " (a visible mark: programs that show the
// article as HTML fold a run of spaces into one), each cut after mostShownInLine characters.
void appendArticleLine(std::string& out, const ArticleLine& line);

// The look-up forms of a term (code page 1252 bytes), the term itself first; each once.
[[nodiscard]] std::vector<std::string> lookupForms(std::string_view term, Column column);

// The byte order StarDict programs search their index in: ASCII letters without case first, then
// bytes. Zero only for equal words. UTF-8.
[[nodiscard]] int compareStarDictWords(std::string_view a, std::string_view b);

// A byte no dictionary format can hold in a term: the C0 controls, DEL, and the five bytes code page
// 1252 leaves unassigned, which stand for the C1 controls.
[[nodiscard]] bool isExportControl(unsigned char byte);
