#pragma once

#include "wordlist/ByteSource.h"
#include "wordlist/WordListLoader.h"
#include "wordlist/WordStore.h"

#include <string_view>

// The store the dictionary makes of these word list file bytes.
inline WordStore loadWordListBytes(std::string_view bytes)
{
    WordStore store;
    MemorySource source(bytes);
    WordListLoader::load(store, source);
    return store;
}
