"""The word list's topic folder, read as the maintainer tool reads it, for the word list scripts.

A topic folder (data/words) holds heading.txt, the heading line, and one UTF-8 file per topic: every
other *.txt file, in name order. Each line of a topic file is one "English,Sesotho" entry, split at
its first comma; a line that starts with "#" is a comment, and a line of nothing but spaces and tabs
is blank. An LF ends a line and the last line needs none. A single source file (what "pack" also
reads) has the heading on line 1 and an entry on every further line. The tool's own checks refuse
what does not fit; this reader raises TopicError for an entry line without a comma, so a script never
passes over a line the tool would refuse. tests/wordlist/topic-reader-test.py holds this reading to
the tool's.
"""

from dataclasses import dataclass
from pathlib import Path

HEADING_FILE = "heading.txt"


class TopicError(ValueError):
    """A line the tool would refuse, named "FILE:LINE: reason"."""


@dataclass(frozen=True)
class Entry:
    topic: str  # the topic file's name without ".txt"
    english: str
    sesotho: str
    place: str  # "FILE:LINE"

    @property
    def line(self):
        return f"{self.english},{self.sesotho}"


@dataclass
class Topic:
    path: Path
    comments: list  # the comment lines, in order
    entries: list  # Entry, in line order


def lines(text):
    """The lines of a text: an LF ends a line, and the final line needs none."""
    if not text:
        return []
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n")


def split_entry(line, place, topic):
    if "," not in line:
        raise TopicError(f"{place}: no comma between the English and the Sesotho term")
    english, sesotho = line.split(",", 1)
    return Entry(topic, english, sesotho, place)


def topic_files(folder):
    """Every topic file of the folder, in name order."""
    return sorted(p for p in Path(folder).glob("*.txt") if p.name != HEADING_FILE and p.is_file())


def read_topic(path):
    path = Path(path)
    comments, entries = [], []
    for number, line in enumerate(lines(path.read_text(encoding="utf-8")), start=1):
        if line.startswith("#"):
            comments.append(line)
        elif line.strip(" \t"):
            entries.append(split_entry(line, f"{path}:{number}", path.stem))
    return Topic(path, comments, entries)


def read_heading(folder):
    found = lines((Path(folder) / HEADING_FILE).read_text(encoding="utf-8"))
    return found[0] if found else ""


def read_folder(folder):
    """Every entry of a topic folder, in file and line order."""
    return [entry for path in topic_files(folder) for entry in read_topic(path).entries]


def read_source_file(path):
    """The heading and the entries of a single source file; the entries are one topic called after it."""
    path = Path(path)
    found = lines(path.read_text(encoding="utf-8"))
    entries = [split_entry(line, f"{path}:{number}", path.stem)
               for number, line in enumerate(found[1:], start=2)]
    return (found[0] if found else ""), entries


def read_words(words):
    """The entries of a topic folder or of a single source file."""
    words = Path(words)
    return read_folder(words) if words.is_dir() else read_source_file(words)[1]
