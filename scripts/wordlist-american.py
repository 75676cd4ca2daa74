#!/usr/bin/python3
"""Adds the American doubles of the word list's British headwords.

Usage: scripts/wordlist-american.py [--audit] [WORDS]

For every entry of the topic folder WORDS (default: data/words) whose English has a British word of
data/american-spellings.txt (a whole word, also inside a sense in brackets), the same entry with the
American word and the same Sesotho is added to the same topic file, in sort order, unless it is there.
A double that exists with other Sesotho is reported and left alone, and so is an American headword
without its British original: both need a person. The word list checks hold the pairs.

--audit only lists the English words of the list that Debian's British word list (wbritish) has and
its American one (wamerican) lacks, and that the table does not yet hold: candidates for the table.
"""

import re
import sys
from pathlib import Path

import wordlist_topics

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "american-spellings.txt"
WORD = re.compile(r"[A-Za-z]+")


def read_table():
    """British -> American, and the American forms that are British words too ("british ~ american")."""
    table, also_british = {}, set()
    for line in TABLE.read_text(encoding="utf-8").split("\n"):
        if line and not line.startswith("#"):
            british, american = re.split(" [=~] ", line)
            table[british] = american
            if " ~ " in line:
                also_british.add(american)
    return table, also_british


def respell(english, mapping):
    return WORD.sub(lambda m: mapping.get(m.group(0), m.group(0)), english)


def read_topic(path):
    """The topic file's comment lines and its entry lines."""
    topic = wordlist_topics.read_topic(path)
    return topic.comments, [entry.line for entry in topic.entries]


def audit(words, table):
    for name in ("british-english", "american-english"):
        if not Path("/usr/share/dict", name).exists():
            sys.exit(f"wordlist-american: /usr/share/dict/{name} is missing (Debian packages wbritish and wamerican)")
    british = set(Path("/usr/share/dict/british-english").read_text(encoding="utf-8").split("\n"))
    american = set(Path("/usr/share/dict/american-english").read_text(encoding="utf-8").split("\n"))
    found = set()
    for entry in wordlist_topics.read_folder(words):
        found.update(WORD.findall(entry.english))
    for word in sorted(found):
        if word in british and word not in american and word.lower() not in american and word not in table:
            print(word)


def main(argv):
    args = [a for a in argv if a != "--audit"]
    words = Path(args[0]) if args else ROOT / "data" / "words"
    table, also_british = read_table()
    if "--audit" in argv:
        audit(words, set(table))
        return 0
    back = {american: british for british, american in table.items() if american not in also_british}
    topics = {path: read_topic(path) for path in wordlist_topics.topic_files(words)}
    sesotho_of = {}
    for body in (body for _, body in topics.values()):
        for line in body:
            english, sesotho = line.split(",", 1)
            sesotho_of[english] = sesotho
    problems = added = 0
    for path, (head, body) in topics.items():
        new = []
        for line in body:
            english, sesotho = line.split(",", 1)
            american = respell(english, table)
            if american != english:
                if american not in sesotho_of:
                    new.append(f"{american},{sesotho}")
                    sesotho_of[american] = sesotho
                elif sesotho_of[american] != sesotho:
                    print(f"{path.name}: the double \"{american}\" has \"{sesotho_of[american]}\", "
                          f"not \"{sesotho}\" as \"{english}\"", file=sys.stderr)
                    problems += 1
            elif respell(english, back) != english and respell(english, back) not in sesotho_of:
                print(f"{path.name}: \"{english}\" is American spelling without its British entry "
                      f"\"{respell(english, back)}\"", file=sys.stderr)
                problems += 1
        if new:
            added += len(new)
            path.write_text("\n".join(head + sorted(body + new)) + "\n", encoding="utf-8")
    print(f"American doubles added: {added}; problems: {problems}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
