#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one place where the window turns word list bytes (code page 1252) into Unicode for display
// and the clipboard, and typed text into the UTF-8 that the search takes.
namespace CodePage {

[[nodiscard]] QString toQString(std::string_view bytes);

// The text as UTF-8. A lone surrogate stands for no character: it becomes U+FFFD, which no word list
// byte stands for either, so a search for the text finds nothing (Qt's own conversion would make it a
// "?", which a search would find).
[[nodiscard]] std::string toUtf8(const QString& text);

}
