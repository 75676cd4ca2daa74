#!/usr/bin/env bash
# The tool's look-up and exports beside the plain programs they should stay close to, measured side by
# side with hyperfine on a generated word list of 1,048,576 lines:
#   find   beside grep -F over the same file, and over the list's UTF-8 source form
#   export beside pack, which reads and writes as much; with the peak memory of each beside the list's size
#   bench/command-line.sh TOOL [RESULTS.md]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/python.sh"
tool=$(realpath "$1")
results=${2:-/dev/stdout}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Made-up terms of one to four words from syllables, in the shape of real entries (as bench/CoreBench.cpp).
"$python" - "$work/list.txt" <<'PY'
import random, sys
syllables = ["ba", "mo", "di", "ho", "se", "tla", "ntja", "le", "ka", "ya", "tse", "na", "ro", "pe", "tsa",
             "bo", "me", "ha", "fa", "lo", "ri", "ku", "the", "wa"]
rng = random.Random(42)
def term():
    return " ".join("".join(rng.choice(syllables) for _ in range(rng.randint(1, 3)))
                    for _ in range(rng.randint(1, 4)))
with open(sys.argv[1], "w") as f:
    f.write("Benchmark word list 1.0\n")
    for _ in range(1_048_575):
        f.write(f"{term()},{term()}\n")
PY
"$tool" pack "$work/list.txt" "$work/list.tlo"
cd "$work"

# Status 1 (nothing found) is an answer here, hence --ignore-failure. grep over the word list file scans
# the same bytes without understanding them (its entries are scrambled); over the source form it finds
# the same entries. Output goes through a pipe: grep writing to /dev/null stops at the first match.
hyperfine --warmup 2 --min-runs 10 -N --ignore-failure --export-markdown "$work/find.md" \
    --command-name "find ntja (part of word)" "$tool find ntja list.tlo" \
    --command-name "grep -F ntja, word list file" "grep -F ntja list.tlo" \
    --command-name "grep -F ntja, source form" "grep -F ntja list.txt" \
    --command-name "find zzzz (nothing found)" "$tool find zzzz list.tlo" \
    --command-name "grep -F zzzz, word list file" "grep -F zzzz list.tlo" \
    --output=pipe
hyperfine --warmup 1 --min-runs 5 -N --export-markdown "$work/export.md" --export-json "$work/export.json" \
    --command-name "pack" "$tool pack list.txt packed.tlo" \
    --command-name "export stardict" "$tool export stardict list.tlo stardict" \
    --command-name "export dictd" "$tool export dictd list.tlo dictd" \
    --command-name "export tsv" "$tool export tsv list.tlo tsv" \
    --command-name "export ods" "$tool export ods list.tlo ods" \
    --output=pipe
# The CPU time (user + system) of each beside pack's, measured in the same run: on a shared machine the
# wall time is mostly waiting for a core.
python3 - "$work/export.json" >>"$work/export.md" <<'PY2'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
cpu = {r["command"]: r["user"] + r["system"] for r in results}
print()
print("| command | CPU time (user + system) | × pack |")
print("|:---|---:|---:|")
for r in results:
    print(f"| {r['command']} | {cpu[r['command']]:.2f} s | {cpu[r['command']] / cpu['pack']:.2f} |")
PY2
# Peak memory (resident set) of one run of each, beside the word list file's size.
{
    size=$(stat -c %s list.tlo)
    echo
    echo "| command | peak memory | × list size ($((size / 1000000)) MB) |"
    echo "|:---|---:|---:|"
    for command in "pack list.txt packed.tlo" "export stardict list.tlo stardict" "export dictd list.tlo dictd" \
        "export tsv list.tlo tsv" "export ods list.tlo ods"; do
        # shellcheck disable=SC2086 # the command's words
        kilobytes=$(/usr/bin/time -f %M "$tool" $command 2>&1 >/dev/null | tail -n1)
        echo "| ${command%% list*} | $((kilobytes / 1000)) MB | $("$python" -c "print(f'{$kilobytes * 1024 / $size:.2f}')") |"
    done
} >"$work/memory.md"
cat "$work/find.md" "$work/export.md" "$work/memory.md" >"$results"
