#include "WordForms.h"

#include "FormRules.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

// The derivation of candidates stops here; a real word has a few hundred at most.
constexpr std::size_t mostCandidates = 4096;

// The step of the perfect and passive rules.
constexpr int tenseAndVoiceStep = 3;

// Lesotho spelling variants of one word are tried up to this many.
constexpr std::size_t mostSpellingVariants = 64;

// The concords an adjective stem takes in the classes other than 9 and 10.
constexpr std::array<std::string_view, 8> adjectiveConcords { "mo", "ba", "me", "le", "ma", "se", "di", "bo" };

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isConsonant(char c) { return isAsciiLetter(c) && !isVowel(c); }

// One step of a derivation: a form, where it came from, and what it is taken for.
struct Node {
    std::string text;
    std::size_t parent;
    const FormRule* rule;
    int step;
    WordKind kind;
    // A capital first letter made small: most such words in running text are names (Leboa, Setswana),
    // so only the verb rules take them apart (Tsamayang, at the start of a sentence).
    bool capitalised = false;
};

// Punctuation that running text puts around a word.
bool isPunctuation(char c) { return std::strchr(".,;:!?\"()[]{}\x93\x94\x84\xAB\xBB", c) != nullptr && c != '\0'; }

class Derivation {
public:
    Derivation(std::string_view word, Column column)
        : m_column(column)
    {
        add({ std::string(word), 0, nullptr, 0, WordKind::Spelling });
        addTypedVariants();
        if (column == Column::Sesotho)
            addSpellingVariants();
        // A word of one or two letters is only given its spelling (Ho: ho, oa: wa), never taken apart.
        if (word.size() < WordForms::shortestWord)
            return;
        for (std::size_t n = 0; n < m_nodes.size() && m_nodes.size() < mostCandidates; ++n)
            derive(n);
    }

    [[nodiscard]] const std::vector<Node>& nodes() const { return m_nodes; }

    [[nodiscard]] std::vector<const FormRule*> rulesOf(std::size_t n) const
    {
        std::vector<const FormRule*> rules;
        for (; n != 0; n = m_nodes[n].parent)
            rules.insert(rules.begin(), m_nodes[n].rule);
        return rules;
    }

private:
    void add(Node node)
    {
        if (m_nodes.size() >= mostCandidates || node.text.empty())
            return;
        for (const Node& existing : m_nodes)
            if (existing.kind == node.kind && existing.text == node.text)
                return;
        m_nodes.push_back(std::move(node));
    }

    // The word without the punctuation around it, and with a lowercase first letter.
    void addTypedVariants()
    {
        // A copy: adding a form may move the nodes.
        const std::string typed = m_nodes[0].text;
        std::string_view word = typed;
        while (!word.empty() && isPunctuation(word.front()))
            word.remove_prefix(1);
        while (!word.empty() && isPunctuation(word.back()))
            word.remove_suffix(1);
        const FormRule& rule = FormRules::typedVariant();
        add({ std::string(word), 0, &rule, 0, WordKind::Spelling });
        if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z') {
            std::string lower(word);
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            add({ lower, 0, &rule, 0, WordKind::Spelling, true });
        }
    }

    static bool fits(const SpellingRule& rule, std::string_view text, std::size_t at)
    {
        if (text.substr(at, rule.lesotho.size()) != rule.lesotho)
            return false;
        const char before = at > 0 ? text[at - 1] : '\0';
        const char after = at + rule.lesotho.size() < text.size() ? text[at + rule.lesotho.size()] : '\0';
        switch (rule.context) {
        case Context::Anywhere:
            return true;
        case Context::NotAfterTOrH:
            return (after == 'i' || after == 'u') && before != 't' && before != 'h';
        case Context::AfterConsonant:
            return isConsonant(before) && isVowel(after);
        case Context::AfterVowelOrAtStart:
            return (at == 0 || isVowel(before)) && isVowel(after);
        }
        return false;
    }

    // Every way of writing the typed word's variants in South African spelling: each difference at
    // each set of the places it fits, and the differences together.
    void addSpellingVariants()
    {
        constexpr std::size_t mostPlaces = 5;
        const std::size_t typed = m_nodes.size();
        const FormRule& credit = FormRules::lesothoSpellingRule();
        for (std::size_t n = 0; n < typed; ++n) {
            std::vector<std::string> variants { m_nodes[n].text };
            for (const SpellingRule& rule : FormRules::lesothoSpelling()) {
                const std::size_t count = variants.size();
                for (std::size_t v = 0; v < count; ++v) {
                    const std::string text = variants[v];
                    std::vector<std::size_t> places;
                    for (std::size_t at = 0; at < text.size() && places.size() < mostPlaces; ++at)
                        if (fits(rule, text, at))
                            places.push_back(at);
                    for (unsigned chosen = 1; chosen < (1u << places.size()); ++chosen) {
                        if (variants.size() >= mostSpellingVariants)
                            break;
                        std::string changed = text;
                        // From the right, so the places to the left keep their offsets.
                        for (std::size_t k = places.size(); k-- > 0;)
                            if (chosen & (1u << k))
                                changed.replace(places[k], rule.lesotho.size(), rule.southAfrican);
                        variants.push_back(std::move(changed));
                    }
                }
            }
            for (std::size_t v = 1; v < variants.size(); ++v)
                add({ variants[v], n, &credit, 0, WordKind::Spelling, m_nodes[n].capitalised });
        }
    }

    void derive(std::size_t n)
    {
        if (m_column == Column::English) {
            for (const FormRule& rule : FormRules::english())
                apply(n, rule);
            if (m_nodes[n].step < 2) {
                for (const IrregularForm& irregular : FormRules::irregularEnglish())
                    if (m_nodes[n].text == irregular.form)
                        add({ std::string(irregular.base), n, &FormRules::irregularEnglishRule(), 2,
                            WordKind::English });
            }
        } else {
            for (const FormRule& rule : FormRules::sesotho())
                apply(n, rule);
        }
    }

    void apply(std::size_t n, const FormRule& rule)
    {
        // A copy: adding a form may move the nodes.
        const Node node = m_nodes[n];
        if (rule.step <= node.step || (node.kind != WordKind::Spelling && node.kind != rule.kind))
            return;
        // A capitalised word is most likely a name: only the relative -ng and the perfect and passive
        // endings are undone (Tsamayang at the start of a sentence), not the final -e, the locative, the
        // noun prefixes, the diminutive or the extensions (Rothe, Bokong, Setswana, Lapele).
        const bool verbEnding = rule.kind == WordKind::Verb && (rule.step == 1 || rule.step == tenseAndVoiceStep);
        if (node.capitalised && !verbEnding && rule.kind != WordKind::English)
            return;
        // A remnant of two letters is taken no further (be, of beng, is no noun to make plural).
        if (node.text.size() < WordForms::shortestWord && n != 0)
            return;
        const std::string_view text = node.text;
        std::optional<std::string> base;
        switch (rule.affix) {
        case Affix::Suffix:
            if (text.size() > rule.written.size() && text.ends_with(rule.written)) {
                std::string stem(text.substr(0, text.size() - rule.written.size()));
                if (rule.condition == Condition::AfterVowel && !isVowel(stem.back()))
                    break;
                if (rule.condition == Condition::OneSyllable
                    && std::count_if(stem.begin(), stem.end(), isVowel)
                            + std::count_if(rule.base.begin(), rule.base.end(), isVowel)
                        != 1)
                    break;
                if (rule.condition == Condition::DoubledConsonant) {
                    if (stem.size() < 2 || stem.back() != stem[stem.size() - 2] || !isConsonant(stem.back()))
                        break;
                    stem.pop_back();
                }
                base = stem + std::string(rule.base);
            }
            break;
        case Affix::Prefix:
            if (text.size() > rule.written.size() && text.starts_with(rule.written)) {
                const std::string_view rest = text.substr(rule.written.size());
                if (rule.condition == Condition::BeforeVowel && !isVowel(rest.front()))
                    break;
                if (rule.condition == Condition::BeforeConsonant && !isConsonant(rest.front()))
                    break;
                if (rule.condition == Condition::NotLocative
                    && (rest.ends_with("eng") || rest.ends_with("ong") || rest.ends_with("ing")))
                    break;
                // A noun's stem has a syllable or two after its prefix: bao (those) and ling (other)
                // are no nouns in ba- and di-.
                if (rule.kind == WordKind::Noun && rule.written.size() >= 2 && rest.size() < 3)
                    break;
                base = std::string(rule.base) + std::string(rest);
            }
            break;
        case Affix::Concord:
            for (const std::string_view concord : adjectiveConcords) {
                if (!text.starts_with(concord))
                    continue;
                const std::string_view stem = text.substr(concord.size());
                if (stem.size() < 2 || !stem.starts_with(rule.written))
                    continue;
                if (rule.condition == Condition::NotRelative && stem.ends_with("ng"))
                    continue;
                std::string bound(1, '-');
                bound.append(rule.base).append(stem.substr(rule.written.size()));
                add({ std::move(bound), n, &rule, rule.step, rule.kind, node.capitalised });
            }
            return;
        case Affix::Word:
            if (text == rule.written)
                base = std::string(rule.base);
            break;
        }
        if (base)
            add({ std::move(*base), n, &rule, rule.step, rule.kind, node.capitalised });
    }

    Column m_column;
    std::vector<Node> m_nodes;
};

using Presence = WordForms::Presence;

// Calls `visit(word, length, presence)` for every whole word of the column (bounded by spaces or the
// term's ends, as the whole-word search takes them), with where it stands: after "ho" in its term, or
// at the head of the term or of one of its ", " alternatives.
template <typename Visit> void forEachWord(const WordStore& store, Column column, Visit visit)
{
    const WordStore::ColumnBytes bytes = store.columnBytes(column);
    const std::size_t rowCount = bytes.starts.size() - 1;
    for (std::size_t row = WordStore::firstEntryRow; row < rowCount; ++row) {
        const char* const begin = bytes.bytes.data() + bytes.starts[row];
        const char* const end = bytes.bytes.data() + bytes.starts[row + 1];
        bool afterHo = false;
        bool heads = true;
        const char* word = begin;
        for (const char* at = begin; at <= end; ++at) {
            if (at != end && *at != ' ')
                continue;
            const auto length = static_cast<std::size_t>(at - word);
            if (length > 0) {
                Presence where;
                where.afterHo = afterHo;
                where.elsewhere = !afterHo;
                where.heads = heads;
                visit(word, length, where);
            }
            afterHo = length == 2 && word[0] == 'h' && word[1] == 'o';
            heads = length == 0 ? heads : word[length - 1] == ',';
            word = at + 1;
        }
    }
}

// Marks, in one pass over the column, which of the words stand in it as whole words (bounded by
// spaces or the term's ends, as the whole-word search takes them).
std::vector<Presence> presenceOf(const WordStore& store, Column column, const std::vector<std::string_view>& words)
{
    std::vector<Presence> presence(words.size());
    std::unordered_map<std::string_view, std::size_t> wanted;
    // Most words of the column are none of the candidates: a bit for each (length, first byte, last
    // byte) that a candidate has turns them away before the hash table is asked.
    const auto sketch = [](const char* word, std::size_t length) {
        return ((length & 31u) << 10) | ((static_cast<unsigned char>(word[0]) & 31u) << 5)
            | (static_cast<unsigned char>(word[length - 1]) & 31u);
    };
    std::bitset<1u << 15> sketches;
    for (std::size_t i = 0; i < words.size(); ++i) {
        wanted.emplace(words[i], i);
        sketches.set(sketch(words[i].data(), words[i].size()));
    }
    forEachWord(store, column, [&](const char* word, std::size_t length, const Presence& where) {
        if (!sketches[sketch(word, length)])
            return;
        const auto found = wanted.find(std::string_view(word, length));
        if (found != wanted.end())
            presence[found->second].add(where);
    });
    return presence;
}

// Whether a form the list holds may stand as a base of the kind its rules make it.
bool fitsKind(const Node& node, const Presence& presence)
{
    // Only the typed word's own spelling may be a single letter (E: e).
    if (node.text.size() < 2 && node.kind != WordKind::Spelling)
        return false;
    switch (node.kind) {
    case WordKind::Verb:
        // A two-letter verb (ja, fa, ya) is reached only by undoing a tense or voice ending (jele,
        // filwe, ile), which no other word ends with by chance.
        return presence.afterHo && (node.text.size() > 2 || node.rule->step == tenseAndVoiceStep);
    case WordKind::Noun:
        // A noun heads an entry or an alternative of its own somewhere; a word that only stands inside
        // phrases (the possessive beso of "bana beso", the concord tse) is no noun to take a form of.
        return presence.heads && node.text.size() >= 3;
    case WordKind::Qualificative:
    case WordKind::Spelling:
    case WordKind::English:
        return presence.listed();
    }
    return false;
}

bool analysable(std::string_view word) { return !word.empty() && word.find(' ') == std::string_view::npos; }

}

namespace WordForms {

std::vector<Candidate> candidates(std::string_view word, Column column)
{
    std::vector<Candidate> all;
    if (!analysable(word))
        return all;
    const Derivation derivation(word, column);
    for (std::size_t n = 1; n < derivation.nodes().size(); ++n)
        all.push_back({ derivation.nodes()[n].text, derivation.rulesOf(n) });
    return all;
}

namespace {

    // The bases among a derivation's forms, given where each of its distinct texts stands in the list.
    template <typename Lookup> std::vector<FoundBase> basesOf(std::string_view word, Column column, Lookup lookup)
    {
        std::vector<FoundBase> bases;
        if (!analysable(word))
            return bases;
        const Derivation derivation(word, column);
        const std::vector<Node>& nodes = derivation.nodes();

        std::vector<std::string_view> texts;
        std::unordered_map<std::string_view, std::size_t> textIndex;
        std::vector<std::size_t> indexOfNode(nodes.size());
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const auto [at, added] = textIndex.emplace(nodes[n].text, texts.size());
            if (added)
                texts.push_back(nodes[n].text);
            indexOfNode[n] = at->second;
        }
        const std::vector<Presence> presence = lookup(texts);

        // Walk the derivations from the typed word inward: a form the list holds is a base and is not
        // taken apart further; a typed word the list holds is analysed only by the rules that say so.
        const bool typedListed = presence[indexOfNode[0]].listed();
        std::vector<bool> alive(nodes.size(), false);
        std::vector<bool> accepted(nodes.size(), false);
        alive[0] = true;
        for (std::size_t n = 1; n < nodes.size(); ++n) {
            const Node& node = nodes[n];
            const std::size_t parent = node.parent;
            if (!alive[parent] || accepted[parent])
                continue;
            if (parent == 0 && typedListed && node.rule->onListedWord == OnListedWord::LeftAlone)
                continue;
            alive[n] = true;
            // A word the list holds is taken apart only into a base of three letters or more: "bang"
            // (ba bang, some) is not read as the relative of ba.
            accepted[n] = node.text != nodes[0].text && fitsKind(node, presence[indexOfNode[n]])
                && (!typedListed || node.text.size() >= WordForms::shortestWord);
        }
        // Only the nearest bases count: with robala in the list, robetse is not also read as an applicative
        // robela of roba.
        std::vector<std::size_t> depth(nodes.size(), 0);
        std::size_t nearest = nodes.size();
        for (std::size_t n = 1; n < nodes.size(); ++n) {
            depth[n] = depth[nodes[n].parent] + (nodes[n].kind == WordKind::Spelling ? 0 : 1);
            if (accepted[n])
                nearest = std::min(nearest, depth[n]);
        }
        for (std::size_t n = 1; n < nodes.size(); ++n) {
            if (!accepted[n] || depth[n] != nearest)
                continue;
            const bool seen
                = std::any_of(bases.begin(), bases.end(), [&](const FoundBase& b) { return b.bytes == nodes[n].text; });
            if (!seen)
                bases.push_back({ nodes[n].text, derivation.rulesOf(n) });
        }
        return bases;
    }

}

std::vector<FoundBase> findBasesOfBytes(const WordStore& store, std::string_view word, Column column)
{
    return basesOf(
        word, column, [&](const std::vector<std::string_view>& texts) { return presenceOf(store, column, texts); });
}

WholeWords::WholeWords(const WordStore& store, Column column)
    : m_column(column)
{
    forEachWord(store, column, [this](const char* word, std::size_t length, const Presence& where) {
        m_words[std::string_view(word, length)].add(where);
    });
}

Presence WholeWords::presence(std::string_view word) const
{
    const auto found = m_words.find(word);
    return found == m_words.end() ? Presence {} : found->second;
}

std::vector<FoundBase> findBasesOfBytes(const WholeWords& words, std::string_view word)
{
    return basesOf(word, words.column(), [&](const std::vector<std::string_view>& texts) {
        std::vector<Presence> presence;
        presence.reserve(texts.size());
        for (const std::string_view text : texts)
            presence.push_back(words.presence(text));
        return presence;
    });
}

std::vector<FoundBase> findBases(const WholeWords& words, std::string_view typedUtf8)
{
    const std::optional<std::string> bytes = Cp1252::fromUtf8(typedUtf8);
    if (!bytes)
        return {};
    return findBasesOfBytes(words, *bytes);
}

std::vector<FoundBase> findBases(const WordStore& store, std::string_view typedUtf8, Column column)
{
    const std::optional<std::string> bytes = Cp1252::fromUtf8(typedUtf8);
    if (!bytes)
        return {};
    return findBasesOfBytes(store, *bytes, column);
}

}
