#pragma once

#include <cstddef>
#include <string_view>

// The words the dictionary shows on its controls, shared by the desktop window and the web page so
// that the two never drift apart. Each text is code page 1252 (plain ASCII here). The window's
// accelerator mark ("&Copy") is the window's own: the page shows the text without it.
namespace WindowTexts {

inline constexpr std::string_view windowTitle = "LERUTAPHO Sesotho Dictionary";
// The title of the program's message boxes.
inline constexpr std::string_view applicationTitle = "Lerutapho";
inline constexpr std::string_view sesothoTitle = "Lerutapho ya Sesotho le Senyesemane";
inline constexpr std::string_view englishTitle = "Sesotho and English Dictionary";

inline constexpr std::string_view searchTab = "Search";
inline constexpr std::string_view classesTab = "Classes";
inline constexpr std::string_view sourcesTab = "Sources";

inline constexpr std::string_view englishTermLabel = "English term";
inline constexpr std::string_view sesothoTermLabel = "Sesotho Term";
inline constexpr std::string_view englishName = "English term";
inline constexpr std::string_view sesothoName = "Sesotho term";
inline constexpr std::string_view searchButton = "Search";
inline constexpr std::string_view searchEnglishName = "Search English";
inline constexpr std::string_view searchSesothoName = "Search Sesotho";
inline constexpr std::string_view wholeWordLabel = "Whole word search";
inline constexpr std::string_view wholeWordName = "Whole word search";
inline constexpr std::string_view resultsName = "Results";
inline constexpr std::string_view searchMessageDescription = "Search message";
inline constexpr std::string_view copyButton = "&Copy";
inline constexpr std::string_view copyName = "Copy entry";
inline constexpr std::string_view copyHint = "Use [Alt] + C to copy the selected entry to the clipboard.";
// The clipboard error box's text, before the box's full stop rule.
inline constexpr std::string_view clipboardError = "Cannot open clipboard";

inline constexpr std::string_view classesIntro
    = "Nouns are divided into classes in Sesotho. The class then determines the the subject concord,";
inline constexpr std::string_view classesIntroMore
    = "several kinds of pronouns as well as the prefixes used to form adjectives.";
inline constexpr std::string_view nounClassesName = "Noun classes";
inline constexpr std::string_view sourcesIntro
    = "The following sources were consulted for the compilation of this electronic dictionary:";
inline constexpr std::string_view sourcesName = "Sources";

// A cell or caption shows at most this many characters of a text, then "…"; copying still takes the
// whole term.
inline constexpr std::size_t longestShownText = 1024;

struct NamedText {
    std::string_view name;
    std::string_view text;
};

// Every text above by its name, for the web page's build, which fills its controls from this table.
inline constexpr NamedText all[] = {
    { "windowTitle", windowTitle },
    { "applicationTitle", applicationTitle },
    { "sesothoTitle", sesothoTitle },
    { "englishTitle", englishTitle },
    { "searchTab", searchTab },
    { "classesTab", classesTab },
    { "sourcesTab", sourcesTab },
    { "englishTermLabel", englishTermLabel },
    { "sesothoTermLabel", sesothoTermLabel },
    { "englishName", englishName },
    { "sesothoName", sesothoName },
    { "searchButton", searchButton },
    { "searchEnglishName", searchEnglishName },
    { "searchSesothoName", searchSesothoName },
    { "wholeWordLabel", wholeWordLabel },
    { "wholeWordName", wholeWordName },
    { "resultsName", resultsName },
    { "searchMessageDescription", searchMessageDescription },
    { "copyButton", copyButton },
    { "copyName", copyName },
    { "copyHint", copyHint },
    { "clipboardError", clipboardError },
    { "classesIntro", classesIntro },
    { "classesIntroMore", classesIntroMore },
    { "nounClassesName", nounClassesName },
    { "sourcesIntro", sourcesIntro },
    { "sourcesName", sourcesName },
};

}
