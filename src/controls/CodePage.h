#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The one place where the window turns word list bytes (code page 1252) into Unicode for display
// and the clipboard, and typed text back into word list bytes for a search.
namespace CodePage {

[[nodiscard]] QString toQString(std::string_view bytes);

// Nothing when the text holds a character that no code page 1252 byte stands for.
[[nodiscard]] std::optional<std::string> fromQString(const QString& text);

}
