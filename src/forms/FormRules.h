#pragma once

#include <span>
#include <string_view>

// The rules the word forms analysis undoes, as data that a reader of the language can check and
// extend: each rule says what a written form has and what its base has there instead, with examples
// ("form base" pairs) that a test runs through the analysis. The tables are in FormRules.cpp.

// What a rule works on, and so what its base must be in the list.
enum class WordKind {
    Spelling, // a different way of writing the same word: the base may be any word of the list
    Verb, // a Sesotho verb: the base must follow "ho" somewhere in the list, as an infinitive does
    Noun, // a Sesotho noun: the base must stand somewhere without "ho" before it
    Qualificative, // a Sesotho adjective or relative stem: the base is the list's form with a hyphen
    English, // an English word form: the base may be any word of the list
};

enum class Affix {
    Suffix, // the form ends with `written`; the base ends with `base` instead
    Prefix, // the form starts with `written`; the base starts with `base` instead
    Concord, // the form is a class concord (mo-, ba-, ...) and a stem that starts with `written`; the
             // base is "-" and the stem starting with `base` instead, as it stands after a class 9 noun
    Word, // the whole form is `written`; the base is `base`
};

enum class Condition {
    None,
    BeforeVowel, // what is left after a prefix starts with a vowel
    BeforeConsonant, // what is left after a prefix starts with a consonant
    AfterVowel, // what is left before a suffix ends with a vowel
    DoubledConsonant, // what is left ends in a doubled consonant, and loses one of the two
    OneSyllable, // the base has one vowel (ja, nwa, shwa)
    NotRelative, // the stem does not end in the relative -ng: a relative takes no adjective concord
                 // (bolletseng is of bolella, not -tletseng)
    NotLocative, // what is left after a noun prefix is no locative (-eng, -ong, -ing): the locative is
                 // undone first, so dibakeng (in places) is of dibaka, not of bakeng (bakeng sa, for)
};

// Whether a rule also takes apart a typed word that the list holds as it stands. Mostly not: such a
// word finds its own entries, and a form that is also a word (hape, again; bese, bus) would otherwise
// be read as a verb form (hapa, besa).
enum class OnListedWord { Analysed, LeftAlone };

struct FormRule {
    std::string_view name;
    WordKind kind;
    Affix affix;
    std::string_view written;
    std::string_view base;
    // Rules are undone from the outside of a word in: a rule applies only to what rules of a lower
    // step left (the relative -ng before the perfect, the perfect before an extension).
    int step;
    Condition condition;
    OnListedWord onListedWord;
    // "form base" pairs separated by commas; the test looks each form up against a list holding the
    // base and expects the base among what it finds.
    std::string_view examples;
};

// Where a spelling difference applies within a word.
enum class Context {
    Anywhere,
    NotAfterTOrH, // l is written d before i and u, but tl and hl stay
    AfterConsonant, // o written for w after a consonant (lentsoe: lentswe)
    AfterVowelOrAtStart, // e written for y between vowels (tsamaea: tsamaya) or at the start (ea: ya)
};

// A difference of spelling: Lesotho's written form and South Africa's, which the list uses. Each one
// is tried at every place it fits, alone and with the others, and the list keeps what it holds.
struct SpellingRule {
    std::string_view name;
    std::string_view lesotho;
    std::string_view southAfrican;
    Context context;
    std::string_view examples;
};

// An irregular English form and its base ("children child", "went go").
struct IrregularForm {
    std::string_view form;
    std::string_view base;
};

namespace FormRules {

[[nodiscard]] std::span<const FormRule> sesotho();
[[nodiscard]] std::span<const FormRule> english();
[[nodiscard]] std::span<const SpellingRule> lesothoSpelling();
[[nodiscard]] std::span<const IrregularForm> irregularEnglish();

// The rule credited to a base that the typed word only differs from by a capital first letter or the
// punctuation around it, and to an irregular English form.
[[nodiscard]] const FormRule& typedVariant();
[[nodiscard]] const FormRule& lesothoSpellingRule();
[[nodiscard]] const FormRule& irregularEnglishRule();

}
