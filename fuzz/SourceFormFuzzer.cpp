// Feeds arbitrary bytes to the parser of hand-edited word list sources. A source is either refused,
// naming a line it has and a reason that prints safely, or packed into a file that the dictionary's
// reader gives back line for line: unpacking yields the source (with its final LF) and packing that
// again yields the same file.
#include "messages/RefusedLine.h"
#include "messages/TerminalText.h"
#include "source/SourceForm.h"

#include "support/WordListBytes.h"
#include "wordlist/WordStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Printing the text changes nothing but its backslashes: it holds nothing a terminal would act on.
bool printsSafely(std::string_view text)
{
    std::string doubled;
    for (const char c : text)
        doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return TerminalText::fromUtf8(text) == doubled;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::string packed;
    try {
        packed = SourceForm::pack(source);
    } catch (const RefusedLine& refused) {
        const auto lines = static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n'))
            + (source.ends_with('\n') ? 0 : 1);
        check(refused.lineNumber() >= 1 && refused.lineNumber() <= std::max<std::size_t>(lines, 1));
        check(printsSafely(refused.what()));
        return 0;
    }

    const WordStore store = loadWordListBytes(packed);
    const std::string unpacked = SourceForm::unpack(store);
    check(unpacked == (source.ends_with('\n') ? std::string(source) : std::string(source) + '\n'));
    check(SourceForm::pack(unpacked) == packed);
    check(printsSafely(TerminalText::fromWordList(store.heading(), TerminalText::termLength)));
    return 0;
}
