#pragma once

#include "wordlist/WordStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a search lists below its exact hits for a word as it is written: the bases the word is a form
// of, each with its whole-word entries not listed before. A base that brings no new entry joins the
// group of the base before it. The maintainer tool's find --forms and the web page both list these.
namespace WordForms {

struct FormsGroup {
    std::vector<std::string> bases; // in the list's code page 1252
    std::vector<std::size_t> rows; // store rows in ascending order
};

// `listed` holds the store rows listed already (the exact hits), in ascending order.
[[nodiscard]] std::vector<FormsGroup> formsGroups(
    const WordStore& store, std::string_view typedUtf8, Column column, std::vector<std::size_t> listed);

class WholeWords;

// The same, with the bases found in the column's gathered words (`words`, made from `store`): for a
// program that keeps the list open and searches it many times, such as the web page.
[[nodiscard]] std::vector<FormsGroup> formsGroups(
    const WordStore& store, const WholeWords& words, std::string_view typedUtf8, std::vector<std::size_t> listed);

}
