# Sourced by the word list scripts: the one way to build the word list tool and pack a word list.
#
# build_wordlist_tool BUILD_DIR
#   Builds lerutapho-wordlist with the "wordlist" preset (no window, no tests) in BUILD_DIR, configuring it
#   there on first use, and sets wordlist_tool to the executable.
build_wordlist_tool() {
    local build_dir=$1
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        (cd "$root" && cmake --preset wordlist -B "$build_dir" >/dev/null)
    fi
    cmake --build "$build_dir" --target lerutapho_wordlist >/dev/null
    wordlist_tool=$build_dir/tools/lerutapho-wordlist
}

# pack_wordlist WORDS OUTPUT
#   Packs the topic folder or source file WORDS into the word list file OUTPUT with the tool built by
#   build_wordlist_tool.
pack_wordlist() {
    "$wordlist_tool" pack "$1" "$2"
}
