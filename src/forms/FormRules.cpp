#include "FormRules.h"

#include <array>

namespace {

using enum WordKind;
using enum Affix;
using enum Condition;
using enum OnListedWord;
using enum Context;

// Sesotho, in South African spelling. Verbs are undone to the stem the list writes after "ho" (bala,
// not ho bala); nouns to the word the list holds; adjective stems to the list's "-ntle" form.
// Steps: 1 the outermost ending (relative -ng, locative -ng) and the bound form of a qualificative;
// 2 the diminutive and the final -e; 3 the perfect and the passive; 4 the verb extensions; 5 the
// prefixes (reflexive i-, the other number of a noun).
// clang-format off
constexpr std::array sesothoRules = std::to_array<FormRule>({
    // The relative and the plural command add -ng to a verb form ending in a vowel.
    { "relative or plural command -ng", Verb, Suffix, "ng", "", 1, AfterVowel, LeftAlone,
      "ratang rata, tsamayang tsamaya, kgethilweng kgetha, boletsweng bolela, ratileng rata, tsebeng tseba" },
    // The locative -ng: a final a becomes e, other final vowels stay.
    { "locative -eng", Noun, Suffix, "eng", "a", 1, None, LeftAlone, "thabeng thaba, setjhabeng setjhaba, tseleng tsela" },
    { "locative -eng", Noun, Suffix, "eng", "e", 1, None, LeftAlone, "lefatsheng lefatshe, kerekeng kereke" },
    { "locative -ong", Noun, Suffix, "ong", "o", 1, None, LeftAlone, "ntlong ntlo, molaong molao, sekolong sekolo" },
    { "locative -ing", Noun, Suffix, "ing", "i", 1, None, LeftAlone, "metsing metsi, kliniking kliniki" },
    // A qualificative is listed with the hyphen that stands for its concord.
    { "bound form", Qualificative, Prefix, "", "-", 1, None, Analysed, "ntle -ntle, tshohileng -tshohileng" },
    // An adjective stem under another class's concord: the class 9 form the list gives has a nasal
    // before t, tl, tj and ts, kg for h, mp for b, t for l and tsh for s.
    { "adjective concord", Qualificative, Concord, "t", "nt", 1, NotRelative, LeftAlone, "batle -ntle, motle -ntle, setle -ntle, motsho -ntsho" },
    { "adjective concord", Qualificative, Concord, "h", "kg", 1, NotRelative, LeftAlone, "baholo -kgolo, moholo -kgolo, diholo -kgolo" },
    { "adjective concord", Qualificative, Concord, "b", "mp", 1, NotRelative, LeftAlone, "babe -mpe, lebe -mpe" },
    { "adjective concord", Qualificative, Concord, "l", "t", 1, NotRelative, LeftAlone, "balelele -telele, molelele -telele" },
    { "adjective concord", Qualificative, Concord, "s", "tsh", 1, NotRelative, LeftAlone, "basweu -tshweu, mosweu -tshweu" },
    { "adjective concord", Qualificative, Concord, "", "", 1, NotRelative, LeftAlone, "bangata -ngata, dingata -ngata" },

    // Diminutives: -ana for a final a, -wana for a final o.
    { "diminutive -ana", Noun, Suffix, "ana", "a", 2, None, LeftAlone, "ntjana ntja, thabana thaba" },
    { "diminutive -wana", Noun, Suffix, "wana", "o", 2, None, LeftAlone, "ntlwana ntlo, ntlwaneng ntlo" },
    // The subjunctive and many negative tenses end the verb in -e (ha ke tsebe).
    { "subjunctive or negative -e", Verb, Suffix, "e", "a", 2, None, LeftAlone, "tsebe tseba, rate rata, tsamaye tsamaya, ratwe rata" },

    // The perfect: -ile, with the sound changes of the stem's last syllable.
    { "perfect -ile", Verb, Suffix, "ile", "a", 3, None, LeftAlone, "ratile rata, rekile reka, kgethile kgetha, buile bua, tlile tla" },
    { "perfect -ile", Verb, Suffix, "ile", "ya", 3, None, LeftAlone, "tsamaile tsamaya, bolaile bolaya" },
    { "perfect of ya", Verb, Word, "ile", "ya", 3, None, LeftAlone, "ile ya, ileng ya" },
    { "perfect -dile", Verb, Suffix, "dile", "la", 3, None, LeftAlone, "badile bala, phedile phela" },
    { "perfect -etse", Verb, Suffix, "etse", "ala", 3, None, LeftAlone, "robetse robala, tswetse tswala, kwetse kwala" },
    { "perfect -etse", Verb, Suffix, "etse", "ela", 3, None, LeftAlone, "rapetse rapela, boletse bolela" },
    { "perfect -utse", Verb, Suffix, "utse", "ula", 3, None, LeftAlone, "dutse dula" },
    { "perfect -ere", Verb, Suffix, "ere", "ara", 3, None, LeftAlone, "apere apara, apereng apara, tshwere tshwara, jere jara" },
    { "perfect -itse", Verb, Suffix, "itse", "a", 3, None, LeftAlone, "thusitse thusa, hlatswitse hlatswa, bontshitse bontsha" },
    { "perfect -ditse", Verb, Suffix, "ditse", "tsa", 3, None, LeftAlone, "sebeditse sebetsa" },
    { "perfect of etsa", Verb, Word, "entse", "etsa", 3, None, LeftAlone, "entse etsa" },
    { "perfect -ntse", Verb, Suffix, "ntse", "nya", 3, None, LeftAlone, "kentse kenya" },
    { "perfect -ne", Verb, Suffix, "ne", "na", 3, None, LeftAlone, "bone bona" },
    { "perfect -nne", Verb, Suffix, "nne", "na", 3, None, LeftAlone, "binne bina" },
    { "perfect -mme", Verb, Suffix, "mme", "ma", 3, None, LeftAlone, "romme roma" },
    { "perfect -ele", Verb, Suffix, "ele", "a", 3, OneSyllable, LeftAlone, "jele ja, nwele nwa, shwele shwa" },
    // The passive: -wa, with -jwa for a stem's last b and -pjwa for its last p.
    { "passive -wa", Verb, Suffix, "wa", "a", 3, None, LeftAlone, "ratwa rata, tshwarwa tshwara, rekwa reka" },
    { "passive -ewa", Verb, Suffix, "ewa", "a", 3, OneSyllable, LeftAlone, "jewa ja" },
    { "passive -awa", Verb, Suffix, "awa", "aya", 3, None, LeftAlone, "bolawa bolaya" },
    { "passive -jwa", Verb, Suffix, "jwa", "ba", 3, None, LeftAlone, "hlajwa hlaba, tsejwa tseba" },
    { "passive -pjwa", Verb, Suffix, "pjwa", "pa", 3, None, LeftAlone, "kgopjwa kgopa" },
    // The perfect passive.
    { "perfect passive -ilwe", Verb, Suffix, "ilwe", "a", 3, None, LeftAlone, "kgethilwe kgetha, ratilwe rata, filwe fa" },
    { "perfect passive -ilwe", Verb, Suffix, "ilwe", "ya", 3, None, LeftAlone, "bolailwe bolaya" },
    { "perfect passive -dilwe", Verb, Suffix, "dilwe", "la", 3, None, LeftAlone, "badilwe bala, bodilwe bola" },
    { "perfect passive -etswe", Verb, Suffix, "etswe", "ala", 3, None, LeftAlone, "tswetswe tswala, kwetswe kwala" },
    { "perfect passive -etswe", Verb, Suffix, "etswe", "ela", 3, None, LeftAlone, "boletswe bolela, rapetswe rapela" },
    { "perfect passive -utswe", Verb, Suffix, "utswe", "ula", 3, None, LeftAlone, "dutswe dula" },
    { "perfect passive -itswe", Verb, Suffix, "itswe", "a", 3, None, LeftAlone, "thusitswe thusa" },
    { "perfect passive -ditswe", Verb, Suffix, "ditswe", "tsa", 3, None, LeftAlone, "sebeditswe sebetsa" },
    { "perfect passive of etsa", Verb, Word, "entswe", "etsa", 3, None, LeftAlone, "entswe etsa" },
    { "perfect passive -ntswe", Verb, Suffix, "ntswe", "nya", 3, None, LeftAlone, "kentswe kenya, kentsweng kenya" },
    { "perfect passive -elwe", Verb, Suffix, "elwe", "a", 3, OneSyllable, LeftAlone, "jelwe ja" },
    { "perfect passive -nwe", Verb, Suffix, "nwe", "na", 3, None, LeftAlone, "bonwe bona" },
    { "perfect passive -ngwe", Verb, Suffix, "ngwe", "ma", 3, None, LeftAlone, "longwe loma" },

    // Extensions, undone only where the list lacks the extended verb.
    { "applicative -ela", Verb, Suffix, "ela", "a", 4, None, LeftAlone, "rekela reka, bolokela boloka, rekelwa reka" },
    { "causative -isa", Verb, Suffix, "isa", "a", 4, None, LeftAlone, "tsebisa tseba, rekisitse reka" },
    { "intensive -isisa", Verb, Suffix, "isisa", "a", 4, None, LeftAlone, "batlisisa batla" },
    { "causative -sa", Verb, Suffix, "sa", "ha", 4, None, LeftAlone, "tsosa tsoha" },
    { "causative -tsa", Verb, Suffix, "tsa", "la", 4, None, LeftAlone, "fetsa fela, tlatsa tlala" },
    { "reciprocal -ana", Verb, Suffix, "ana", "a", 4, None, LeftAlone, "ratana rata, thusana thusa" },
    { "neuter -eha", Verb, Suffix, "eha", "a", 4, None, LeftAlone, "robeha roba, senyeha senya, robehile roba" },
    { "neuter -ahala", Verb, Suffix, "ahala", "a", 4, None, LeftAlone, "utlwahala utlwa, bonahala bona" },

    // The reflexive i-, with the sound changes of the stem's first consonant.
    { "reflexive i-", Verb, Prefix, "ik", "", 5, BeforeVowel, LeftAlone, "iketsa etsa, iketsetsa etsetsa" },
    { "reflexive i-", Verb, Prefix, "ip", "b", 5, None, LeftAlone, "ipolaya bolaya, iponahatsa bonahatsa" },
    { "reflexive i-", Verb, Prefix, "ith", "r", 5, None, LeftAlone, "ithata rata" },
    { "reflexive i-", Verb, Prefix, "itlh", "hl", 5, None, LeftAlone, "itlhokomela hlokomela" },
    { "reflexive i-", Verb, Prefix, "iph", "f", 5, None, LeftAlone, "iphepa fepa" },
    { "reflexive i-", Verb, Prefix, "it", "l", 5, BeforeVowel, LeftAlone, "itokisa lokisa, itokisetsa lokisetsa" },
    { "reflexive i-", Verb, Prefix, "itsh", "s", 5, None, LeftAlone, "itshireletsa sireletsa" },
    { "reflexive i-", Verb, Prefix, "i", "", 5, None, LeftAlone, "itshwara tshwara, ikgantsha kgantsha" },

    // The other number of a noun, by the class pairs of the Classes page.
    { "plural of mo-", Noun, Prefix, "ba", "mo", 5, NotLocative, LeftAlone, "batho motho, basadi mosadi" },
    { "plural of mo-", Noun, Prefix, "me", "mo", 5, NotLocative, LeftAlone, "mekopu mokopu, melao molao" },
    { "plural of le-", Noun, Prefix, "ma", "le", 5, NotLocative, LeftAlone, "maleme leleme, mabone lebone" },
    { "plural of bo-", Noun, Prefix, "ma", "bo", 5, NotLocative, LeftAlone, "mathata bothata" },
    { "plural of se-", Noun, Prefix, "di", "se", 5, NotLocative, LeftAlone, "difate sefate, dilepe selepe" },
    { "plural di-", Noun, Prefix, "di", "", 5, NotLocative, LeftAlone, "dintja ntja, dikgomo kgomo, dithabeng thaba" },
    { "plural bo-", Noun, Prefix, "bo", "", 5, NotLocative, LeftAlone, "bontate ntate" },
    { "plural of mm-", Noun, Prefix, "bab", "mm", 5, NotLocative, LeftAlone, "babadi mmadi" },
    { "plural of mm-", Noun, Prefix, "meb", "mm", 5, NotLocative, LeftAlone, "mebala mmala" },
    { "singular of ba-", Noun, Prefix, "mo", "ba", 5, NotLocative, LeftAlone, "motho batho" },
    { "singular of me-", Noun, Prefix, "mo", "me", 5, NotLocative, LeftAlone, "mokopu mekopu" },
    { "singular of ma-", Noun, Prefix, "le", "ma", 5, NotLocative, LeftAlone, "leleme maleme" },
    { "singular of di-", Noun, Prefix, "se", "di", 5, NotLocative, LeftAlone, "sefate difate" },
    { "singular of di-", Noun, Prefix, "n", "din", 5, NotLocative, LeftAlone, "ntja dintja, nku dinku" },
    { "singular of ba-", Noun, Prefix, "mm", "bab", 5, NotLocative, LeftAlone, "mmadi babadi" },
    { "singular of me-", Noun, Prefix, "mm", "meb", 5, NotLocative, LeftAlone, "mmala mebala" },
});

// English: step 1 the possessive, step 2 the inflections. A word the list holds is left alone.
constexpr std::array englishRules = std::to_array<FormRule>({
    { "possessive 's", English, Suffix, "'s", "", 1, None, LeftAlone, "dog's dog, children's child" },
    { "possessive 's", English, Suffix, "\x92s", "", 1, None, LeftAlone, "dog\x92s dog" },
    { "possessive s'", English, Suffix, "s'", "s", 1, None, LeftAlone, "dogs' dog" },
    { "plural -s", English, Suffix, "s", "", 2, None, LeftAlone, "dogs dog, walks walk" },
    { "plural -es", English, Suffix, "es", "", 2, None, LeftAlone, "boxes box, watches watch, goes go" },
    { "plural -ies", English, Suffix, "ies", "y", 2, None, LeftAlone, "cities city, carries carry" },
    { "plural -ves", English, Suffix, "ves", "f", 2, None, LeftAlone, "leaves leaf, wolves wolf" },
    { "plural -ves", English, Suffix, "ves", "fe", 2, None, LeftAlone, "knives knife, wives wife" },
    { "past -ed", English, Suffix, "ed", "", 2, None, LeftAlone, "walked walk, wanted want" },
    { "past -ed", English, Suffix, "d", "", 2, None, LeftAlone, "liked like, used use" },
    { "past -ed", English, Suffix, "ied", "y", 2, None, LeftAlone, "carried carry, tried try" },
    { "past -ed", English, Suffix, "ed", "", 2, DoubledConsonant, LeftAlone, "stopped stop, travelled travel" },
    { "-ing", English, Suffix, "ing", "", 2, None, LeftAlone, "walking walk, going go" },
    { "-ing", English, Suffix, "ing", "e", 2, None, LeftAlone, "making make, using use" },
    { "-ing", English, Suffix, "ing", "", 2, DoubledConsonant, LeftAlone, "stopping stop, running run" },
    { "-ing", English, Suffix, "ying", "ie", 2, None, LeftAlone, "lying lie, dying die" },
    { "comparative -er", English, Suffix, "er", "", 2, None, LeftAlone, "taller tall, older old" },
    { "comparative -er", English, Suffix, "r", "", 2, None, LeftAlone, "nicer nice, later late" },
    { "comparative -er", English, Suffix, "ier", "y", 2, None, LeftAlone, "happier happy, easier easy" },
    { "comparative -er", English, Suffix, "er", "", 2, DoubledConsonant, LeftAlone, "bigger big, hotter hot" },
    { "superlative -est", English, Suffix, "est", "", 2, None, LeftAlone, "tallest tall, oldest old" },
    { "superlative -est", English, Suffix, "st", "", 2, None, LeftAlone, "nicest nice, latest late" },
    { "superlative -est", English, Suffix, "iest", "y", 2, None, LeftAlone, "happiest happy, easiest easy" },
    { "superlative -est", English, Suffix, "est", "", 2, DoubledConsonant, LeftAlone, "biggest big, hottest hot" },
});

// Lesotho spelling to South African spelling.
constexpr std::array spellingRules = std::to_array<SpellingRule>({
    // An apostrophe marks a syllabic m or n, which South Africa writes double.
    { "typographic apostrophe", "\x92", "'", Anywhere, "\x92m\x92" "e mme" },
    { "ts': tsh", "ts'", "tsh", Anywhere, "ts'oara tshwara, ts\x92" "episitsoe tshepisa" },
    { "'m: mm", "'m", "mm", Anywhere, "'me mme, 'm'e mme, 'mala mmala" },
    { "'n: nn", "'n", "nn", Anywhere, "'na nna" },
    { "apostrophe", "'", "", Anywhere, "'m'e mme" },
    { "\x9A: sh", "\x9A", "sh", Anywhere, "t\x9A" "epa tshepa, \x9A" "oa shwa" },
    { "t\x9A: tj", "t\x9A", "tj", Anywhere, "nt\x9A" "a ntja" },
    { "li, lu: di, du", "l", "d", NotAfterTOrH, "lijo dijo, lula dula, lintja dintja, lumela dumela" },
    { "ch: tjh", "ch", "tjh", Anywhere, "chelete tjhelete, sechaba setjhaba" },
    // South Africa writes kg for the velar affricate and keeps kh for the aspirated k: both are tried.
    { "kh: kg", "kh", "kg", Anywhere, "khomo kgomo, likhomo dikgomo, khotso kgotso" },
    { "o: w", "o", "w", AfterConsonant, "ngoana ngwana, lentsoe lentswe, tsoala tswala, ratoa ratwa" },
    { "o: w", "o", "w", AfterVowelOrAtStart, "oena wena, oa wa" },
    { "e: y", "e", "y", AfterVowelOrAtStart, "tsamaea tsamaya, bolaea bolaya" },
});

// Irregular English forms. The verbs are those of data/english-verb-forms.txt; a test keeps the two
// in step.
constexpr std::array irregularForms = std::to_array<IrregularForm>({
    // Plurals.
    { "children", "child" }, { "men", "man" }, { "women", "woman" }, { "people", "person" },
    { "feet", "foot" }, { "teeth", "tooth" }, { "geese", "goose" }, { "mice", "mouse" }, { "lice", "louse" },
    { "oxen", "ox" }, { "sheep", "sheep" }, { "fish", "fish" }, { "deer", "deer" },
    { "policemen", "policeman" }, { "policewomen", "policewoman" }, { "firemen", "fireman" },
    { "businessmen", "businessman" }, { "gentlemen", "gentleman" }, { "grandchildren", "grandchild" },
    { "brethren", "brother" }, { "dice", "die" }, { "halves", "half" }, { "lives", "life" },
    { "selves", "self" }, { "shelves", "shelf" }, { "loaves", "loaf" },
    { "thieves", "thief" }, { "calves", "calf" }, { "potatoes", "potato" }, { "tomatoes", "tomato" },
    { "heroes", "hero" }, { "echoes", "echo" }, { "criteria", "criterion" }, { "phenomena", "phenomenon" },
    { "cacti", "cactus" }, { "fungi", "fungus" }, { "nuclei", "nucleus" }, { "analyses", "analysis" },
    { "crises", "crisis" }, { "theses", "thesis" },
    // Comparatives and superlatives.
    { "better", "good" }, { "best", "good" }, { "worse", "bad" }, { "worst", "bad" },
    { "further", "far" }, { "furthest", "far" }, { "farther", "far" }, { "farthest", "far" },
    // Verbs.
    { "was", "be" }, { "were", "be" }, { "been", "be" }, { "are", "be" },
    { "had", "have" }, { "has", "have" }, { "did", "do" }, { "done", "do" }, { "does", "do" },
    { "went", "go" }, { "gone", "go" }, { "got", "get" }, { "gotten", "get" }, { "said", "say" },
    { "made", "make" }, { "knew", "know" }, { "known", "know" }, { "thought", "think" }, { "took", "take" },
    { "taken", "take" }, { "saw", "see" }, { "seen", "see" }, { "came", "come" }, { "gave", "give" },
    { "given", "give" }, { "found", "find" }, { "told", "tell" }, { "became", "become" }, { "left", "leave" },
    { "felt", "feel" }, { "brought", "bring" }, { "began", "begin" }, { "begun", "begin" }, { "kept", "keep" },
    { "held", "hold" }, { "wrote", "write" }, { "written", "write" }, { "stood", "stand" }, { "heard", "hear" },
    { "meant", "mean" }, { "met", "meet" }, { "ran", "run" }, { "paid", "pay" }, { "sat", "sit" },
    { "spoke", "speak" }, { "spoken", "speak" }, { "lay", "lie" }, { "lain", "lie" }, { "led", "lead" },
    { "grew", "grow" }, { "grown", "grow" }, { "lost", "lose" }, { "fell", "fall" }, { "fallen", "fall" },
    { "sent", "send" }, { "built", "build" }, { "understood", "understand" }, { "drew", "draw" },
    { "drawn", "draw" }, { "broke", "break" }, { "broken", "break" }, { "spent", "spend" }, { "rose", "rise" },
    { "risen", "rise" }, { "drove", "drive" }, { "driven", "drive" }, { "bought", "buy" }, { "wore", "wear" },
    { "worn", "wear" }, { "chose", "choose" }, { "chosen", "choose" }, { "sought", "seek" },
    { "threw", "throw" }, { "thrown", "throw" }, { "caught", "catch" }, { "dealt", "deal" }, { "won", "win" },
    { "forgot", "forget" }, { "forgotten", "forget" }, { "fought", "fight" }, { "taught", "teach" },
    { "ate", "eat" }, { "eaten", "eat" }, { "slept", "sleep" }, { "sold", "sell" }, { "flew", "fly" },
    { "flown", "fly" }, { "sang", "sing" }, { "sung", "sing" }, { "swam", "swim" }, { "swum", "swim" },
    { "drank", "drink" }, { "drunk", "drink" }, { "rode", "ride" }, { "ridden", "ride" }, { "hid", "hide" },
    { "hidden", "hide" }, { "bit", "bite" }, { "bitten", "bite" }, { "woke", "wake" }, { "woken", "wake" },
    { "froze", "freeze" }, { "frozen", "freeze" }, { "stole", "steal" }, { "stolen", "steal" },
    { "shook", "shake" }, { "shaken", "shake" }, { "forgave", "forgive" }, { "forgiven", "forgive" },
    { "fed", "feed" }, { "fled", "flee" }, { "hung", "hang" }, { "struck", "strike" }, { "swore", "swear" },
    { "sworn", "swear" }, { "tore", "tear" }, { "torn", "tear" }, { "wept", "weep" }, { "bent", "bend" },
    { "lent", "lend" }, { "dug", "dig" }, { "stuck", "stick" }, { "swept", "sweep" }, { "shot", "shoot" },
    { "slid", "slide" }, { "blew", "blow" }, { "blown", "blow" }, { "bore", "bear" }, { "born", "bear" },
    { "borne", "bear" }, { "learnt", "learn" }, { "burnt", "burn" }, { "dreamt", "dream" },
    { "spelt", "spell" }, { "smelt", "smell" }, { "spilt", "spill" }, { "knelt", "kneel" },
    { "leapt", "leap" }, { "lit", "light" }, { "laid", "lay" }, { "ground", "grind" }, { "bound", "bind" },
    { "beaten", "beat" }, { "mistook", "mistake" },
    { "mistaken", "mistake" }, { "overcame", "overcome" }, { "withdrew", "withdraw" },
    { "withdrawn", "withdraw" }, { "undertook", "undertake" }, { "undertaken", "undertake" },
    { "sprang", "spring" }, { "sprung", "spring" }, { "stank", "stink" }, { "stunk", "stink" },
    { "clung", "cling" }, { "swung", "swing" }, { "stung", "sting" }, { "wrung", "wring" }, { "sank", "sink" },
    { "sunk", "sink" }, { "shone", "shine" }, { "spat", "spit" }, { "bled", "bleed" }, { "trod", "tread" },
    { "trodden", "tread" }, { "rang", "ring" }, { "rung", "ring" }, { "shown", "show" }, { "proven", "prove" },
    { "crept", "creep" }, { "forbade", "forbid" }, { "forbidden", "forbid" },
});
// clang-format on

constexpr FormRule typedVariantRule { "as typed", Spelling, Word, "", "", 0, None, Analysed,
    "Batho batho, ntja. ntja, (ntja) ntja" };
constexpr FormRule spellingRule { "Lesotho spelling", Spelling, Word, "", "", 0, None, Analysed, "" };
constexpr FormRule irregularRule { "irregular form", English, Word, "", "", 2, None, LeftAlone, "" };

}

namespace FormRules {

std::span<const FormRule> sesotho() { return sesothoRules; }
std::span<const FormRule> english() { return englishRules; }
std::span<const SpellingRule> lesothoSpelling() { return spellingRules; }
std::span<const IrregularForm> irregularEnglish() { return irregularForms; }
const FormRule& typedVariant() { return typedVariantRule; }
const FormRule& lesothoSpellingRule() { return spellingRule; }
const FormRule& irregularEnglishRule() { return irregularRule; }

}
