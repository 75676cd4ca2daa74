#pragma once

#include "reference/WindowTexts.h"

#include <QString>

#include <string>
#include <string_view>

// The one place where the window turns word list bytes (code page 1252) into Unicode for display
// and the clipboard, and typed text into the UTF-8 that the search takes.
namespace CodePage {

[[nodiscard]] QString toQString(std::string_view bytes);

// No cell or caption shows more than a few hundred characters, yet Qt lays out the whole of a text to
// elide or measure it, which for a term of megabytes freezes the window. Display texts are therefore
// cut after this many characters and end in "…" when cut, so they are elided as before.
inline constexpr std::size_t longestShownText = WindowTexts::longestShownText;

// The text as shown in a cell or caption: at most longestShownText characters of it, then "…".
[[nodiscard]] QString toShownQString(std::string_view bytes);

// The text as UTF-8. A lone surrogate stands for no character: it becomes U+FFFD, which no word list
// byte stands for either, so a search for the text finds nothing (Qt's own conversion would make it a
// "?", which a search would find).
[[nodiscard]] std::string toUtf8(const QString& text);

}
