"""The scripts' reader of topic folders (scripts/wordlist_topics.py) reads what the tool reads.

Usage: topic-reader-test.py SCRIPTS_DIR TOOL WORDS

For the bundled folder WORDS and for small folders with the cases that matter (comments, blank lines
of spaces and tabs, no final line end, a comma in the Sesotho, letters beyond ASCII), the heading and
the entries the reader gives are the ones the tool packs: the folder is packed and unpacked by TOOL
and both sides are compared as sorted (English, Sesotho) pairs. A line without a comma is refused by
both.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[1])
import wordlist_topics  # noqa: E402

TOOL = sys.argv[2]
WORDS = Path(sys.argv[3])

# Folder cases: each a heading and its files' texts.
CASES = {
    "comments, blank lines and no final line end": {
        "heading.txt": "Test list 1.0\n",
        "animals.txt": "# Animals\ndog,ntja\n \t\n\ncat,katse\n# end",
        "food.txt": "bread,bohobe",
    },
    "a comma in the Sesotho and letters beyond ASCII": {
        "heading.txt": "Test list 1.0",
        "body.txt": "hand,letsoho, seatla\ncafé,khefi\naunt (father's sister),rakgadi\n",
        "numbers.txt": "#,not an entry\none,-nngwe\n",
    },
}


def tool_reading(folder, work):
    """The heading and sorted (English, Sesotho) pairs of the folder as packed by the tool."""
    subprocess.run([TOOL, "pack", str(folder), str(work / "list.tlo")], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([TOOL, "unpack", str(work / "list.tlo"), str(work / "list.txt")], check=True,
                   stdout=subprocess.DEVNULL)
    heading, *entries = wordlist_topics.lines((work / "list.txt").read_text(encoding="utf-8"))
    return heading, sorted(tuple(line.split(",", 1)) for line in entries)


def script_reading(folder):
    entries = wordlist_topics.read_folder(folder)
    return wordlist_topics.read_heading(folder), sorted((e.english, e.sesotho) for e in entries)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as temporary:
        work = Path(temporary)
        folders = {"the bundled topic folder": WORDS}
        for name, files in CASES.items():
            folder = work / f"case{len(folders)}"
            folder.mkdir()
            for file, text in files.items():
                (folder / file).write_text(text, encoding="utf-8")
            folders[name] = folder
        for name, folder in folders.items():
            tool, script = tool_reading(folder, work), script_reading(folder)
            if tool != script:
                failures += 1
                print(f"FAIL {name}: the tool reads {tool[0]!r} and {len(tool[1])} entries, the scripts "
                      f"{script[0]!r} and {len(script[1])}; first difference: "
                      f"{next((a, b) for a, b in zip(tool[1] + [None], script[1] + [None]) if a != b)}")
            else:
                print(f"ok   {name}: {len(tool[1])} entries")

        faulty = work / "faulty"
        faulty.mkdir()
        (faulty / "heading.txt").write_text("Test list 1.0\n", encoding="utf-8")
        (faulty / "misc.txt").write_text("dog,ntja\nno comma here\n", encoding="utf-8")
        packed = subprocess.run([TOOL, "pack", str(faulty), str(work / "faulty.tlo")], capture_output=True)
        try:
            wordlist_topics.read_folder(faulty)
            refused = False
        except wordlist_topics.TopicError as error:
            refused = str(error).endswith("misc.txt:2: no comma between the English and the Sesotho term")
        if packed.returncode != 1 or not refused:
            failures += 1
            print(f"FAIL a line without a comma: tool status {packed.returncode}, scripts refuse it: {refused}")
        else:
            print("ok   a line without a comma is refused by both")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
