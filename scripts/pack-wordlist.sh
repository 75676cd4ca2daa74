#!/usr/bin/env bash
# Regenerates data/mantswe.tlo from the topic folder data/words with the word list tool, then checks
# the result as the dictionary will read it. First it brings the made entries up to date: the American
# doubles of British headwords (scripts/wordlist-american.py) and the pointers for irregular English
# verb forms (scripts/wordlist-inflections.py). Run it after every edit of a topic file and commit the
# word list file with it; the tool tests fail while they disagree.
#   scripts/pack-wordlist.sh [BUILD_DIR]    (default: build/wordlist, a build without the window)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/wordlist-tool.sh"
source "$root/scripts/lib/python.sh"

# shellcheck source=lib/packages.sh
source "$root/scripts/lib/packages.sh"
need python3

"$python" "$root/scripts/wordlist-american.py" "$root/data/words"
"$python" "$root/scripts/wordlist-inflections.py" "$root/data/words"
build_wordlist_tool "${1:-$root/build/wordlist}"
pack_wordlist "$root/data/words" "$root/data/mantswe.tlo"
"$wordlist_tool" check "$root/data/mantswe.tlo"
