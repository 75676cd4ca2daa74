#!/usr/bin/python3
"""Writes the pointer entries for irregular English verb forms into data/words/verb-forms.txt.

Usage: scripts/wordlist-inflections.py [WORDS]

A reader meets "went" or "had" more often than "go" or "have", and a whole-word search must find
them. For every form of data/english-verb-forms.txt whose verb is listed as "to VERB" without a sense
in brackets, an entry names the verb and gives its Sesotho unchanged:

    went (past of to go),ho ya
    gone (past participle of to go),ho ya
    found (past and past participle of to find),ho fumana
    is (present of to be),ho ba

No Sesotho tense form is made up: the learner finds the verb's infinitive and conjugates it. Regular
forms (walked, showed) get no entry. The topic file is written whole on every run (WORDS defaults to
data/words); the word list checks hold each pointer to its verb.
"""

import sys
from pathlib import Path

import wordlist_topics

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "english-verb-forms.txt"
TOPIC = "verb-forms.txt"
HEAD = ("# Irregular English verb forms, each pointing to its verb: made by scripts/wordlist-inflections.py "
        "from data/english-verb-forms.txt; do not edit by hand")


def regular(verb, form):
    return form in (verb + "ed", verb + "d", verb[:-1] + "ied" if verb.endswith("y") else None)


def pointers(table_text, sesotho_of):
    """[(English, Sesotho)] for the table's forms whose verbs are listed."""
    entries = {}
    for line in table_text.split("\n"):
        if not line or line.startswith("#"):
            continue
        verb, forms = line.split(": ", 1)
        sesotho = sesotho_of.get(f"to {verb}")
        if sesotho is None:
            continue
        if forms.startswith("present "):
            senses = [(form, "present") for form in forms[len("present "):].split(", ")]
        else:
            past, participle = forms.split(", ")
            if past == participle:
                senses = [(past, "past and past participle")]
            else:
                senses = [(past, "past"), (participle, "past participle")]
        for form, sense in senses:
            if form == verb or regular(verb, form):
                continue
            entries.setdefault(f"{form} ({sense} of to {verb})", sesotho)
    return sorted(entries.items())


def main(argv):
    words = Path(argv[0]) if argv else ROOT / "data" / "words"
    sesotho_of = {entry.english: entry.sesotho for entry in wordlist_topics.read_folder(words)
                  if entry.topic != Path(TOPIC).stem}
    made = pointers(TABLE.read_text(encoding="utf-8"), sesotho_of)
    taken = [english for english, _ in made if english in sesotho_of]
    for english in taken:
        print(f"wordlist-inflections: \"{english}\" is already an entry elsewhere", file=sys.stderr)
    lines = [HEAD] + sorted(f"{english},{sesotho}" for english, sesotho in made)
    (words / TOPIC).write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{TOPIC}: {len(made)} pointer entries")
    return 1 if taken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
