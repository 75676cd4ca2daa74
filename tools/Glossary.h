#pragma once

#include "wordlist/WordStore.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One direction of a word list as a dictionary: an article for each distinct term of one column,
// holding every term the other column pairs it with. Text is UTF-8.
struct GlossaryArticle {
    std::string_view headword;
    std::span<const std::string_view> translations; // in list order, each once
    std::vector<std::string> variants; // shorter forms a reader may look the article up by
};

// The articles point into the glossary's own text buffers, which keep their place when it is moved;
// a glossary is therefore moved, never copied.
struct Glossary {
    Glossary() = default;
    Glossary(Glossary&&) = default;
    Glossary& operator=(Glossary&&) = default;
    Glossary(const Glossary&) = delete;
    Glossary& operator=(const Glossary&) = delete;

    std::vector<char> text; // every term in UTF-8, back to back
    std::vector<std::string_view> translations; // the articles' translations, article after article
    std::vector<GlossaryArticle> articles; // in StarDict's order of their headwords (compareStarDictWords)
    std::vector<std::size_t> leftOutLines; // entries with an empty term, which no look-up could reach
};

// What a dictionary format can hold; a term outside it is refused rather than changed.
struct TermLimits {
    std::string_view formatName;
    std::size_t maxHeadwordBytes = std::numeric_limits<std::size_t>::max(); // in UTF-8
};

// Gathers the articles with `headwords` as the looked-up column. Throws RefusedLine for the first entry
// in list order whose term holds a control character (it would end a line or a field of the format)
// or whose headword is longer than the format allows.
[[nodiscard]] Glossary makeGlossary(const WordStore& store, Column headwords, const TermLimits& limits);

// The forms a reader types for a headword that is a list of alternatives or carries a note in brackets:
// "hwetla, lehwetla" gives "hwetla" and "lehwetla", "you (plural)" gives "you". Empty when the headword
// is already its only form.
[[nodiscard]] std::vector<std::string> lookupVariants(std::string_view headword);

// The byte order StarDict programs search their index in: ASCII letters without case first, then bytes.
// Zero only for equal words.
[[nodiscard]] int compareStarDictWords(std::string_view a, std::string_view b);
