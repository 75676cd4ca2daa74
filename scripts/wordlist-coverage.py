#!/usr/bin/python3
"""How much of everyday spoken English the bundled word list covers.

Usage: wordlist-coverage.py FREQUENCY_JSON WORDS TOOL LIST [--missing N] [--written WRITTEN_TXT]

FREQUENCY_JSON is the SUBTLEX-US list ([{"word": ..., "count": ...}, ...], most frequent first);
WORDS is the topic folder (data/words) or a single source file (heading on line 1). WRITTEN_TXT, if
given, is a list of written English (web text), one word a line, most frequent first, reported the
same way; there a word that the system dictionary does not know in any case (web terms such as www,
pdf, html) is left aside too. Run it through scripts/wordlist-coverage.sh, which fetches the
frequency lists and builds the tool.

A word counts as covered when a whole-word English search finds an entry for it, written as the
frequency list has it, in lower case, or with a capital first letter (as someone would type "Monday").
The verdict is the maintainer tool's own "find --whole-word" (TOOL) on the packed list LIST, which
searches as the dictionary does. The list gives regular inflections (walks, walked, walking) no entry
of their own, so a second figure also counts a word whose base form is found (walked: walk), as a
learner who looks up the base would find it. A third figure is what "find --whole-word --forms"
finds for the word as typed (TOOL's own analysis of word forms: walked, children, bigger).
"""

import functools
import json
import subprocess
import sys
from pathlib import Path

import wordlist_topics

# Words left aside, by group. Each group has the rule that puts a word in it.
EXCLUDED = {
    # Contractions: the pieces the frequency list keeps of "don't", "I'm", "we'll", "won't", "o'clock",
    # "ma'am", and the spoken run-togethers. The full word each stands for is counted on its own.
    "contraction": {
        "s", "t", "m", "re", "ll", "d", "ve", "don", "doesn", "didn", "isn", "wasn", "weren", "aren",
        "haven", "hasn", "hadn", "won", "couldn", "wouldn", "shouldn", "mustn", "needn", "ain", "em",
        "gonna", "wanna", "gotta", "ya", "y", "o", "ma", "c", "mon", "cause", "til", "lemme", "gimme",
        "kinda", "sorta", "outta", "dunno", "ok",
    },
    # Interjections: sounds and fillers with no meaning to translate (greetings, yes, no, please and
    # thank you are not here: they have Sesotho entries).
    "interjection": {
        "oh", "yeah", "hey", "uh", "um", "huh", "ah", "wow", "whoa", "hmm", "mm", "mmm", "ooh", "oops",
        "ow", "shh", "ha", "hah", "aw", "ugh", "yo", "eh", "hmph", "whoo", "aah", "oh-oh", "uh-huh",
        "er", "boo", "yay", "ahh", "huh-uh", "mm-hmm", "ohh", "jeez", "gee", "geez", "hoo", "whew",
        "wh", "ha-ha", "yup", "nope", "yep",
    },
    # Grammar words with no Sesotho word of their own: Sesotho has no articles, and "of" is a
    # possessive concord that changes with the noun's class.
    "grammar word": {"a", "an", "the", "of"},
}

# Proper nouns (words the system dictionary has only with a capital) are names and are left aside,
# except these, which a dictionary for everyday use is expected to hold.
PROPER_NOUNS_KEPT = {"Africa", "Christmas", "Easter", "English",
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "January", "February",
    "March", "April", "May", "June", "July", "August", "September", "October", "November", "December",
}
SYSTEM_DICTIONARY = Path("/usr/share/dict/words")


def proper_nouns():
    if not SYSTEM_DICTIONARY.exists():
        sys.exit(f"wordlist-coverage: {SYSTEM_DICTIONARY} is missing (Debian package wamerican)")
    words = set(SYSTEM_DICTIONARY.read_text(encoding="utf-8", errors="replace").split("\n"))
    return {w for w in words if w[:1].isupper() and w.lower() not in words}


def base_forms(word):
    """The base forms a regular inflection may come from: walks, watches, cries, walked, liked, cried,
    stopped, walking, making, stopping."""
    forms = []
    for ending, replacements in (("ies", ("y",)), ("es", ("", "e")), ("s", ("",)), ("ied", ("y",)),
                                 ("ed", ("", "e")), ("d", ("",)), ("ing", ("", "e"))):
        if word.endswith(ending) and len(word) - len(ending) >= 2:
            stem = word[: -len(ending)]
            forms.extend(stem + r for r in replacements)
            if ending in ("ed", "ing") and len(stem) >= 3 and stem[-1] == stem[-2]:
                forms.append(stem[:-1])
    return forms


def main(argv):
    missing = 0
    written_path = None
    args = list(argv)
    if "--missing" in args:
        i = args.index("--missing")
        missing = int(args[i + 1])
        del args[i : i + 2]
    if "--written" in args:
        i = args.index("--written")
        written_path = Path(args[i + 1])
        del args[i : i + 2]
    if len(args) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    tool, wordlist = args[2:4]
    frequency = [item["word"] for item in json.loads(Path(args[0]).read_text(encoding="utf-8"))]
    entries = [(entry.topic, entry.english) for entry in wordlist_topics.read_words(args[1])]
    english = [term for _, term in entries]
    names = proper_nouns()
    dictionary = set(SYSTEM_DICTIONARY.read_text(encoding="utf-8", errors="replace").split("\n"))

    # Each distinct space-separated word of the English terms: a query of one word that is none of
    # them cannot be found whole, so only the others need the search itself.
    listed_words = set()
    for term in english:
        listed_words.update(term.split(" "))

    def whole_word_search(query: str) -> bool:
        result = subprocess.run([tool, "find", "--whole-word", "--", query, wordlist],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return result.returncode == 0

    @functools.cache
    def found_with_forms(query: str) -> bool:
        result = subprocess.run([tool, "find", "--whole-word", "--forms", "--", query, wordlist],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return result.returncode == 0

    def covered_with_forms(word: str) -> bool:
        return covered(word) or any(found_with_forms(q) for q in dict.fromkeys((word, word.lower(), word[:1].upper() + word[1:])))

    @functools.cache
    def covered(word: str) -> bool:
        for query in dict.fromkeys((word, word.lower(), word[:1].upper() + word[1:])):
            if query in listed_words and whole_word_search(query):
                return True
        return False

    def excluded(word: str, written=False):
        lower = word.lower()
        if written and lower not in dictionary and word[:1].upper() + word[1:] not in dictionary and word != "i":
            return "non-word"
        for group, members in EXCLUDED.items():
            if lower in members:
                return group
        capitalised = word[:1].upper() + word[1:].lower()
        if capitalised in names and capitalised not in PROPER_NOUNS_KEPT and word != "I":
            return "name"
        return None

    topics = {}
    for topic, _ in entries:
        topics[topic] = topics.get(topic, 0) + 1
    print(f"Entries by topic ({len(entries)} in all):\n")
    print("| topic | entries |\n|---|---:|")
    for topic in sorted(topics):
        print(f"| {topic} | {topics[topic]:,} |")
    print(f"| all | {len(entries):,} |\n")

    def report(label, frequency, written=False):
        uncovered = []
        for top in (1000, 5000):
            counted = found = by_base = by_forms = 0
            left_aside = {}
            for rank, word in enumerate(frequency[:top], start=1):
                group = excluded(word, written)
                if group:
                    left_aside[group] = left_aside.get(group, 0) + 1
                    continue
                counted += 1
                if covered_with_forms(word):
                    by_forms += 1
                if covered(word):
                    found += 1
                elif any(covered(base) for base in base_forms(word.lower())):
                    by_base += 1
                elif top == 5000:
                    uncovered.append((rank, word))
            aside = ", ".join(f"{n} {g}s" for g, n in sorted(left_aside.items()))
            print(f"Top {top:,} {label} words: {found} of {counted} found ({100 * found / counted:.1f}%), "
                  f"{found + by_base} with regular inflections of found words ({100 * (found + by_base) / counted:.1f}%), "
                  f"{by_forms} with find --forms ({100 * by_forms / counted:.1f}%); "
                  f"left aside: {aside}")
        return uncovered

    lists = [("spoken", report("spoken English", frequency))]
    if written_path:
        written = [w.strip() for w in written_path.read_text(encoding="utf-8").split("\n") if w.strip()]
        lists.append(("written", report("written English", written, written=True)))

    for label, uncovered in lists if missing else ():
        print(f"\nNot found, nor their base forms, most frequent first "
              f"({min(missing, len(uncovered))} of {len(uncovered)} in the {label} top 5,000):")
        for rank, word in uncovered[:missing]:
            print(f"{rank:5} {word}")


if __name__ == "__main__":
    main(sys.argv[1:])
