#include "FormGroups.h"

#include "WordForms.h"
#include "search/TermSearch.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

std::vector<WordForms::FormsGroup> groupsOf(
    const WordStore& store, const std::vector<FoundBase>& bases, Column column, std::vector<std::size_t> listed)
{
    std::vector<WordForms::FormsGroup> groups;
    for (const FoundBase& base : bases) {
        const std::vector<std::size_t> hits = searchTerms(store, { base.bytes }, column, Match::WholeWord).rows;
        std::vector<std::size_t> fresh;
        std::set_difference(hits.begin(), hits.end(), listed.begin(), listed.end(), std::back_inserter(fresh));
        if (fresh.empty() && !groups.empty()) {
            groups.back().bases.push_back(base.bytes);
            continue;
        }
        std::vector<std::size_t> all;
        std::merge(listed.begin(), listed.end(), fresh.begin(), fresh.end(), std::back_inserter(all));
        listed = std::move(all);
        groups.push_back({ { base.bytes }, std::move(fresh) });
    }
    return groups;
}

}

namespace WordForms {

std::vector<FormsGroup> formsGroups(
    const WordStore& store, std::string_view typedUtf8, Column column, std::vector<std::size_t> listed)
{
    return groupsOf(store, findBases(store, typedUtf8, column), column, std::move(listed));
}

std::vector<FormsGroup> formsGroups(
    const WordStore& store, const WholeWords& words, std::string_view typedUtf8, std::vector<std::size_t> listed)
{
    return groupsOf(store, findBases(words, typedUtf8), words.column(), std::move(listed));
}

}
