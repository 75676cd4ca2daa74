#pragma once

#include "search/TermSearch.h"

#include <string>
#include <string_view>

// The search's matching rule stated term by term, plainly, to hold the one-pass search to.
// Whole word: the term is the query, or holds it with a space or the term's start before it and a
// space or the term's end after it. Part of word: the term contains the query.
[[nodiscard]] inline bool termMatches(std::string_view term, std::string_view query, Match match)
{
    if (match == Match::PartOfWord)
        return term.find(query) != std::string_view::npos;
    const std::string q(query);
    return term == query || term.starts_with(q + " ") || term.find(" " + q + " ") != std::string_view::npos
        || term.ends_with(" " + q);
}
