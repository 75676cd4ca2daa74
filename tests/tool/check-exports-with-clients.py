#!/usr/bin/python3
"""Reads the tool's exports with the programs people use them with: sdcv for the StarDict
dictionaries, a dictd server of our own and the dict client for the DICT databases, and Python's
csv module for the TSV table.

    check-exports-with-clients.py TOOL BUNDLED_LIST

A small list with code page 1252 letters checks the articles word for word in both directions; the
bundled list checks that every term and every alternative of a comma list can be looked up, which
fails when an index is not in the order the program searches it in, and that the article of a word
without its sense in brackets or its "to " holds every entry it is short for ("aunt" shows all the
aunts, "walk" shows "to walk").
"""
import csv
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

tool, bundled_list = sys.argv[1], sys.argv[2]

SOURCE = """Client test list 1.0
café,khefi
dog,ntja
dog,mpja
Éclair,šokolata
autumn,hwetla, lehwetla
you (plural),lona
you,wena
aunt (father's sister),rakgadi
aunt (mother's sister),mmangwane
to walk,ho tsamaya
say "hello",dumedisa
nice,-ntle
formula,=1+1
plus,+27
at,@home
"""

# (form looked up, direction, the lines of its one article)
LOOKUPS = [
    ("dog", "en-st", ["ntja", "mpja"]),
    ("café", "en-st", ["khefi"]),
    ("Éclair", "en-st", ["šokolata"]),
    ("you", "en-st", ["wena", "you (plural) — lona"]),
    ("aunt", "en-st", ["aunt (father's sister) — rakgadi", "aunt (mother's sister) — mmangwane"]),
    ("walk", "en-st", ["to walk — ho tsamaya"]),
    ("šokolata", "st-en", ["Éclair"]),
    ("ntja", "st-en", ["dog"]),
    ("lehwetla", "st-en", ["hwetla, lehwetla — autumn"]),
    ("tsamaya", "st-en", ["ho tsamaya — to walk"]),
    ("ntle", "st-en", ["-ntle — nice"]),
    ("-ntle", "st-en", ["nice"]),
]

LANGUAGES = {"en-st": "(English-Sesotho)", "st-en": "(Sesotho-English)"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def export(fmt, word_list, folder):
    result = run(tool, "export", fmt, word_list, folder)
    if result.returncode != 0:
        sys.exit(f"export {fmt} {word_list} failed: {result.stderr}")


def entries(word_list):
    """The list's entries as (English, Sesotho) pairs, from its source form."""
    source = os.path.join(work, "unpacked.txt")
    if run(tool, "unpack", word_list, source).returncode != 0:
        sys.exit(f"cannot unpack {word_list}")
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return [tuple(line.split(",", 1)) for line in lines[1:]]


def typed_forms(pairs):
    """The terms of each direction and the alternatives of their comma lists, each with the terms it must
    lead to; and each term's word without its sense in brackets or its "to "/"ho " (only where the term
    is that word with one of them added), with the terms it is short for."""
    forms = {"en-st": {}, "st-en": {}}
    for english, sesotho in pairs:
        for direction, term, infinitive in (("en-st", english, "to "), ("st-en", sesotho, "ho ")):
            for form in [term] + [part.strip() for part in term.split(",") if "," in term and part.strip()]:
                forms[direction].setdefault(form, set()).add(term)
            if "," not in term:
                if "(" in term and term.endswith(")") and term.count("(") == 1:
                    forms[direction].setdefault(term[:term.index("(")].strip(), set()).add(term)
                if term.startswith(infinitive) and "(" not in term:
                    forms[direction].setdefault(term[len(infinitive):], set()).add(term)
                if term.startswith("-") and len(term) > 1:
                    forms[direction].setdefault(term[1:].strip(), set()).add(term)
    return forms


def sdcv(data_dir, words):
    """sdcv's answer for each word, as a list of {dict, word, definition}."""
    # Short options: the long form of -j differs between sdcv versions.
    # "--" keeps a word that starts with "-" (the Sesotho stem "-a bona") from being read as an option;
    # sdcv also answers "--" itself, with an empty list ahead of the words' answers.
    result = run("sdcv", "-n", "-x", "-e", "-j", "--utf8-input", "--utf8-output", "--data-dir", data_dir, "--",
                 *words, env={**os.environ, "HOME": data_dir, "LC_ALL": "C.UTF-8"})
    # One JSON list per word, one a line.
    answers = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("[")]
    return answers[1:] if len(answers) == len(words) + 1 and answers[0] == [] else answers


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def dict_define(port, database, word):
    # "--", as for sdcv, before a word that may start with "-".
    return run("dict", "--host", "127.0.0.1", "--port", str(port), "--database", database, "--", word).stdout


def define_all(port, database, words):
    """DEFINE for each word, the commands of a connection sent together and the answers read after, as
    waiting for each answer costs a network delay; the text of the definitions found for each word, or
    None where the server found nothing. dictd ends a connection after 2,000 queries, so each connection
    asks at most 1,000."""
    words = sorted(words)
    answers = {}
    for start in range(0, len(words), 1000):
        answers.update(define_batch(port, database, words[start:start + 1000]))
    return answers


def define_batch(port, database, words):
    answers = {}
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        reader = connection.makefile("r", encoding="utf-8", newline="\r\n")
        reader.readline()
        commands = "".join(f'DEFINE {database} "{word.replace(chr(92), chr(92) * 2).replace(chr(34), chr(92) + chr(34))}"\r\n'
                           for word in words)
        connection.sendall((commands + "QUIT\r\n").encode())
        for word in words:
            status = reader.readline()
            if status[:1] in ("4", "5"):
                answers[word] = None
                continue
            text = []
            while not status.startswith("250"):
                status = reader.readline()
                if not status:
                    raise RuntimeError(f"the server closed the connection at {word!r}")
                text.append(status)
            answers[word] = "".join(text)
    return answers


work = tempfile.mkdtemp(prefix="lerutapho-clients-")
# When the test runs as root, dictd reads its files as the unprivileged user it switches to.
os.chmod(work, 0o755)
server = None
try:
    source = os.path.join(work, "test.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(SOURCE)
    small = os.path.join(work, "test.tlo")
    packed = run(tool, "pack", source, small)
    if packed.returncode != 0:
        sys.exit(packed.stderr)

    folders = {}
    for name, word_list in (("small", small), ("bundled", bundled_list)):
        folders[name] = os.path.join(work, name)
        export("stardict", word_list, os.path.join(folders[name], "stardict", "dic"))
        export("dictd", word_list, os.path.join(folders[name], "dictd"))
        export("tsv", word_list, os.path.join(folders[name], "tsv"))

    # StarDict: the small list word for word, then every form of the bundled list.
    books = {"en-st": "Client test list 1.0 (English-Sesotho)", "st-en": "Client test list 1.0 (Sesotho-English)"}
    results = sdcv(os.path.join(folders["small"], "stardict"), [lookup[0] for lookup in LOOKUPS])
    check(len(results) == len(LOOKUPS), f"sdcv answered {len(results)} of {len(LOOKUPS)} look-ups")
    for (word, direction, lines), found in zip(LOOKUPS, results):
        expected = [{"dict": books[direction], "word": word, "definition": "\n" + "\n".join(lines)}]
        check(found == expected, f"sdcv {word}: {found}, expected {expected}")

    # Every form leads to one article per dictionary, which names every term the form belongs to.
    bundled_forms = typed_forms(entries(bundled_list))
    for direction in ("en-st", "st-en"):
        forms = sorted(bundled_forms[direction])
        check(len(forms) > 1000, f"only {len(forms)} {direction} forms in the bundled list")
        results = sdcv(os.path.join(folders["bundled"], "stardict"), forms)
        check(len(results) == len(forms), f"sdcv answered {len(results)} of {len(forms)} bundled forms")
        for form, found in zip(forms, results):
            articles = [entry for entry in found
                        if entry["word"] == form and entry["dict"].endswith(LANGUAGES[direction])]
            missing = [term for term in bundled_forms[direction][form]
                       if len(articles) == 1 and term != form and term not in articles[0]["definition"]]
            check(len(articles) == 1 and not missing,
                  f"sdcv {form!r}: {found}, expected one article naming {sorted(bundled_forms[direction][form])}")

    # sdcv has written its index caches (.idx.oft) beside the dictionaries it read: an export into the
    # same folder replaces them with the old dictionaries, and sdcv reads the new ones.
    small_dic = os.path.join(folders["small"], "stardict", "dic")
    caches = [name for _, _, names in os.walk(small_dic) for name in names if name.endswith(".oft")]
    check(caches, f"sdcv wrote no index caches in {small_dic}, so re-exporting over them is not tried")
    export("stardict", small, small_dic)
    left = [name for _, _, names in os.walk(small_dic) for name in names if name.endswith(".oft")]
    check(not left, f"the export over sdcv's caches left {left}")
    found = sdcv(os.path.join(folders["small"], "stardict"), ["dog"])
    check(len(found) == 1 and len(found[0]) == 1, f"sdcv dog after the second export: {found}")

    # Exports killed outright at several moments leave hidden folders that sdcv does not read as
    # dictionaries: a word is answered once per dictionary. The next export removes them.
    killed_dic = os.path.join(work, "killed", "dic")
    export("stardict", bundled_list, killed_dic)
    for delay in (0.02, 0.05, 0.1, 0.2, 0.3):
        process = subprocess.Popen([tool, "export", "stardict", bundled_list, killed_dic],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        process.kill()
        process.wait()
    found = sdcv(os.path.join(work, "killed"), ["ntja"])
    check(len(found) == 1 and len(found[0]) == 1, f"sdcv ntja with killed exports' leftovers: {found}")
    export("stardict", bundled_list, killed_dic)
    check(sorted(os.listdir(killed_dic)) == ["lerutapho-en-st", "lerutapho-st-en"],
          f"after a later export the folder holds {sorted(os.listdir(killed_dic))}")

    # DICT: a server of our own on a free port, serving both exports.
    config = os.path.join(work, "dictd.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write("global {\n  listen_to 127.0.0.1\n}\n")
        for name in folders:
            for direction in ("en-st", "st-en"):
                stem = os.path.join(folders[name], "dictd", "lerutapho-" + direction, "lerutapho-" + direction)
                f.write(f'database {name}-{direction} {{\n  data "{stem}.dict.dz"\n  index "{stem}.index"\n}}\n')
    logs = os.path.join(work, "logs")
    os.mkdir(logs)
    os.chmod(logs, 0o777)
    port = free_port()
    # dictd also logs to standard error; a file rather than a pipe, which would fill and stall it.
    server_output = open(os.path.join(work, "dictd.out"), "w+", encoding="utf-8")
    server = subprocess.Popen(["/usr/sbin/dictd", "--config", config, "--port", str(port), "--listen-to", "127.0.0.1",
                               "--locale", "C.UTF-8", "-d", "nodetach", "--logfile", os.path.join(logs, "dictd.log")],
                              stdout=subprocess.DEVNULL, stderr=server_output)
    deadline = time.monotonic() + 20
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            if server.poll() is not None or time.monotonic() > deadline:
                server_output.seek(0)
                sys.exit(f"dictd did not start: {server_output.read()}")
            time.sleep(0.1)

    shown = run("dict", "--host", "127.0.0.1", "--port", str(port), "--dbs").stdout
    check(any(line.split(None, 1) == ["small-en-st", "Client test list 1.0 (English-Sesotho)"]
              for line in shown.splitlines()), f"dict --dbs shows {shown!r}")
    for word, direction, lines in LOOKUPS:
        answer = dict_define(port, "small-" + direction, word)
        article = f"1 definition found\n\nFrom {books[direction]} [small-{direction}]:\n\n  {word}\n" \
            + "".join(f"      {line}\n" for line in lines)
        check(answer.startswith(article), f"dict {word}: {answer!r}, expected the article {article!r}")
    answer = dict_define(port, "small-en-st", "ÉCLAIR")
    check("šokolata" in answer, f"dict looks words up regardless of case: {answer!r}")
    info = run("dict", "--host", "127.0.0.1", "--port", str(port), "--info", "small-en-st").stdout
    check("00-database" not in info and "Made on " in info, f"dict --info shows {info!r}")
    suggested = run("dict", "--host", "127.0.0.1", "--port", str(port), "--database", "small-en-st", "--match",
                    "--strategy", "lev", "cafe").stdout
    check("café" in suggested, f"dict suggests {suggested!r} for cafe")
    for direction in ("en-st", "st-en"):
        answers = define_all(port, "bundled-" + direction, bundled_forms[direction])
        wrong = [form for form, text in answers.items()
                 if text is None or any(term not in text for term in bundled_forms[direction][form])]
        check(not wrong, f"dictd does not find, or leaves out terms of, in bundled-{direction}: {wrong[:10]}")

    # TSV: two columns in a CSV reader, the terms as the list has them.
    with open(os.path.join(folders["small"], "tsv", "lerutapho.tsv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    expected = [["English", "Sesotho"]] + [line.split(",", 1) for line in SOURCE.splitlines()[1:]]
    check(rows == expected, f"the TSV reads as {rows}, expected {expected}")

    # The spreadsheet in a spreadsheet program: gnumeric's ssconvert reads every term as the text it is,
    # "=1+1", "+27" and "-ntle" too (a TSV file gives it 2, 27 and a formula).
    if shutil.which("ssconvert"):
        export("ods", small, os.path.join(folders["small"], "ods"))
        converted = os.path.join(work, "ods.csv")
        result = run("ssconvert", os.path.join(folders["small"], "ods", "lerutapho.ods"), converted)
        check(result.returncode == 0, f"ssconvert: {result.stderr}")
        with open(converted, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        check(rows == expected, f"ssconvert reads the spreadsheet as {rows}, expected {expected}")
    else:
        print("ssconvert (gnumeric) is missing: the spreadsheet is not read", file=sys.stderr)
except Exception:
    log = os.path.join(work, "logs", "dictd.log")
    if os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as f:
            print("dictd's log ends:\n" + "".join(f.readlines()[-20:]), file=sys.stderr)
    raise
finally:
    if server is not None:
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
    subprocess.run(["rm", "-rf", work])

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print("sdcv, dictd with dict, a CSV reader and ssconvert read the exports as expected")
