"""Whether any test that ctest's options choose is in a preset's build; the status says (0 yes, 1 no).

Usage: chosen-tests.py PRESET [CTEST OPTIONS]   (run in the source folder, after both presets are configured)

A build not yet made lists each GoogleTest suite it will discover only as a placeholder named after its
executable ("core_tests_NOT_BUILT"). Such a suite is taken to hold what the same executable holds in
build/default, which ./dev test builds first: the presets build the same test sources.
"""

import json
import subprocess
import sys
from pathlib import Path

PLACEHOLDER = "_NOT_BUILT"


def tests(preset, options):
    listed = subprocess.run(["ctest", "--preset", preset, "--show-only=json-v1", *options],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(listed).get("tests", [])


def main(preset, options):
    if tests(preset, options):
        return 0
    placeholders = {t["name"][: -len(PLACEHOLDER)] for t in tests(preset, []) if t["name"].endswith(PLACEHOLDER)}
    chosen_executables = {Path(t["command"][0]).name for t in tests("default", options) if t.get("command")}
    return 0 if placeholders & chosen_executables else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
