#pragma once

#include <string>
#include <string_view>

// The line the copy command puts on the clipboard for an entry: the English term, " - ", the Sesotho
// term and the attribution, in the word list's code page 1252 bytes and with no line end.
[[nodiscard]] std::string entryCopyLine(std::string_view english, std::string_view sesotho);
