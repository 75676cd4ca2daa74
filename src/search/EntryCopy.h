#pragma once

#include <string>
#include <string_view>

// An entry as one line of text: the English term, " - " and the Sesotho term, in the word list's code
// page 1252 bytes. The command line's look-up prints its hits this way.
[[nodiscard]] std::string entryPairLine(std::string_view english, std::string_view sesotho);

// The line the copy command puts on the clipboard for an entry: the entry's pair line and the attribution, in the word
// list's code page 1252 bytes and with no line end.
[[nodiscard]] std::string entryCopyLine(std::string_view english, std::string_view sesotho);
