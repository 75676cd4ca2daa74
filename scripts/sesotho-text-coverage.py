#!/usr/bin/python3
"""How much of a Sesotho text the word list finds entries for, with and without the word forms analysis.

Usage: sesotho-text-coverage.py TEXT TOOL LIST [--missing N]

TEXT is UTF-8 running text in Sesotho; TOOL the built lerutapho-wordlist; LIST a packed word list.
Each word of the text (what lies between spaces, without the punctuation around it; numbers and
words without a letter are left aside) is looked up as it is written with "find --sesotho
--whole-word", then with "--forms" added. The figures are the share of distinct words and of running
words (every occurrence) for which the search prints anything. --missing N lists the N most frequent
words found by neither. The text itself is never kept or copied anywhere.
"""

import collections
import concurrent.futures
import os
import re
import subprocess
import sys

PUNCTUATION = ".,;:!?\"()[]{}<>«»“”‘’*/%=+&#|…–—"


def words_of(text):
    for token in text.split():
        word = token.strip(PUNCTUATION)
        if word and re.search(r"[^\W\d_]", word) and not re.search(r"\d", word):
            yield word


def main(argv):
    missing = 0
    args = list(argv)
    if "--missing" in args:
        i = args.index("--missing")
        missing = int(args[i + 1])
        del args[i : i + 2]
    if len(args) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    text_path, tool, wordlist = args
    with open(text_path, encoding="utf-8") as f:
        counts = collections.Counter(words_of(f.read()))

    def found(word, forms):
        command = [tool, "find", "--sesotho", "--whole-word"] + (["--forms"] if forms else []) + ["--", word, wordlist]
        return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    words = list(counts)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        plain = dict(zip(words, pool.map(lambda w: found(w, False), words)))
        with_forms = dict(zip(words, pool.map(lambda w: plain[w] or found(w, True), words)))

    running = sum(counts.values())
    for label, result in (("whole word", plain), ("whole word with --forms", with_forms)):
        distinct_found = sum(1 for w in words if result[w])
        running_found = sum(counts[w] for w in words if result[w])
        print(f"{label}: {distinct_found} of {len(words)} distinct words ({100 * distinct_found / len(words):.1f}%), "
              f"{running_found} of {running} running words ({100 * running_found / running:.1f}%)")
    if missing:
        left = [w for w, _ in counts.most_common() if not with_forms[w]]
        print(f"\nNot found, most frequent first ({min(missing, len(left))} of {len(left)}):")
        for word in left[:missing]:
            print(f"{counts[word]:6} {word}")


if __name__ == "__main__":
    main(sys.argv[1:])
