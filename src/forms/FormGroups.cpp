#include "FormGroups.h"

#include "WordForms.h"
#include "search/TermSearch.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace WordForms {

std::vector<FormsGroup> formsGroups(
    const WordStore& store, std::string_view typedUtf8, Column column, std::vector<std::size_t> listed)
{
    std::vector<FormsGroup> groups;
    for (const FoundBase& base : findBases(store, typedUtf8, column)) {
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
