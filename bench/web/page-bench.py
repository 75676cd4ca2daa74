#!/usr/bin/python3
"""The web page's figures in headless Chromium, each beside a yardstick measured in the same run:
navigation to a usable page (the core started, the bundled list loaded, the caption shown) against a
bare page with one label; a search on the bundled list, click to repainted list, and as you type, last key to repainted list; opening a generated
list of 1,048,576 lines through the picker and searching it; and the page file's size.

The large list is also loaded natively by the same core, with `lerutapho-wordlist find` for a word
that is nowhere, as a yardstick for the WebAssembly build.

Usage: bench/web/page-bench.py PAGE TOOL [runs]"""

import gzip
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import pagedriver as page  # noqa: E402

PAGE = pathlib.Path(sys.argv[1]).resolve()
TOOL = pathlib.Path(sys.argv[2]).resolve()
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 15

BARE_PAGE = """<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Bare</title></head>
<body><p id="label">Bare page</p><script>
addEventListener('DOMContentLoaded', () => { document.documentElement.dataset.ready = 'true';
  performance.mark('lerutapho-ready'); });</script></body></html>"""

# Times a search from the button's click to the list laid out again, in the page's own clock.
TIMED_SEARCH = """
const [box, button, query, whole] = arguments;
document.getElementById('wholeWord').checked = whole;
document.getElementById(box).value = query;
const start = performance.now();
document.getElementById(button).click();
document.getElementById('resultsBody').getBoundingClientRect();
return [performance.now() - start, document.getElementById('statusLine').textContent];
"""

# Times a search as you type, from the last key's input event to the list laid out again after the
# search it started (the typing pause included), in the page's own clock.
TIMED_TYPING = """
const [box, query, whole, done] = arguments;
document.getElementById('wholeWord').checked = whole;
const field = document.getElementById(box);
field.value = query;
const before = performance.getEntriesByName('lerutapho-search').length;
const start = performance.now();
field.dispatchEvent(new Event('input', { bubbles: true }));
const waitForSearch = () => {
  if (performance.getEntriesByName('lerutapho-search').length === before) { setTimeout(waitForSearch, 1); return; }
  document.getElementById('resultsBody').getBoundingClientRect();
  const searched = performance.getEntriesByName('lerutapho-search').at(-1).startTime;
  done([performance.now() - start, performance.now() - searched, document.getElementById('statusLine').textContent]);
};
waitForSearch();
"""

# From the picker's change event to the new caption, in the page's own clock.
WATCH_OPEN = """
window.openTimes = {};
document.getElementById('openFile').addEventListener('change', () => { openTimes.chosen = performance.now(); },
  { capture: true });
new MutationObserver(() => { openTimes.shown = performance.now(); })
  .observe(document.getElementById('listCaption'), { childList: true, characterData: true, subtree: true });
"""


def ready_time(driver, url):
    driver.get(url)
    page.wait_ready(driver)
    return driver.execute_script("return performance.getEntriesByName('lerutapho-ready')[0].startTime")


def median_ms(values):
    return statistics.median(values)


def main():
    driver = page.start_browser()
    work = tempfile.TemporaryDirectory()
    try:
        folder = pathlib.Path(work.name)
        bare = folder / "bare.html"
        bare.write_text(BARE_PAGE, encoding="utf-8")

        # Start-up, alternating with the bare page; one untimed visit of each first.
        ready_time(driver, page.page_url(PAGE))
        ready_time(driver, page.page_url(bare))
        ours, yardstick = [], []
        for _ in range(RUNS):
            ours.append(ready_time(driver, page.page_url(PAGE)))
            yardstick.append(ready_time(driver, page.page_url(bare)))
        print(f"page: navigation to usable, median {median_ms(ours):.1f} ms "
              f"(runs: {' '.join(f'{t:.0f}' for t in ours)})")
        print(f"bare page: navigation to DOMContentLoaded, median {median_ms(yardstick):.1f} ms")
        print(f"against the bare page: {median_ms(ours) / median_ms(yardstick):.2f} x, "
              f"{median_ms(ours) - median_ms(yardstick):.1f} ms more")

        def searches(label, cases):
            for box, button, query, whole in cases:
                times, status = [], ""
                for _ in range(max(RUNS, 20)):
                    elapsed, status = driver.execute_script(TIMED_SEARCH, box, button, query, whole)
                    times.append(elapsed)
                kind = "whole word" if whole else "part of word"
                print(f"{label}: search {query!r} ({'English' if button == 'searchEnglish' else 'Sesotho'}, {kind}), "
                      f"{status}: click to laid-out list, median {median_ms(times):.2f} ms")

        def typed(label, cases):
            for box, query, whole in cases:
                totals, searches_only, status = [], [], ""
                for _ in range(max(RUNS, 20)):
                    total, search_only, status = driver.execute_async_script(TIMED_TYPING, box, query, whole)
                    totals.append(total)
                    searches_only.append(search_only)
                kind = "whole word" if whole else "part of word"
                print(f"{label}: typed {query!r} ({kind}), {status}: last key to laid-out list, median "
                      f"{median_ms(totals):.1f} ms, of which the search and layout {median_ms(searches_only):.2f} ms")

        page.open_page(driver, page.page_url(PAGE))
        typed("bundled list", [("englishTerm", "dog", False), ("englishTerm", "a", False), ("sesothoTerm", "ho", True)])
        searches("bundled list", [("englishTerm", "searchEnglish", "dog", False), ("englishTerm", "searchEnglish", "a", False),
                                  ("sesothoTerm", "searchSesotho", "ho", True), ("englishTerm", "searchEnglish", "zzzz", False)])

        large = folder / "million.tlo"
        page.write_word_list(large, b"Generated", page.generated_entries(2**20 - 1))
        opens, reads, loads = [], [], []
        for _ in range(3):
            page.open_page(driver, page.page_url(PAGE))
            driver.execute_script(WATCH_OPEN)
            bundled = page.caption(driver)
            page.open_word_list(driver, large)
            page.wait_caption(driver, bundled, timeout=120)
            times = driver.execute_script("return openTimes")
            opens.append(times["shown"] - times["chosen"])
            marks = driver.execute_script(
                "return Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]))")
            reads.append(marks["lerutapho-list-read"] - marks["lerutapho-list-chosen"])
            loads.append(marks["lerutapho-list-shown"] - marks["lerutapho-list-loading"])
        size_mb = large.stat().st_size / 1e6
        print(f"1,048,576-line list ({size_mb:.0f} MB) through the picker: file chosen to caption shown, "
              f"median {median_ms(opens):.0f} ms (runs: {' '.join(f'{t:.0f}' for t in opens)}); of which "
              f"the browser reading the file {median_ms(reads):.0f} ms, the core loading it and the caption "
              f"{median_ms(loads):.0f} ms")
        native = []
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run([str(TOOL), "find", "zzzz", str(large)], stdout=subprocess.DEVNULL)
            native.append((time.perf_counter() - start) * 1000)
        print(f"the same list loaded natively (lerutapho-wordlist find zzzz, process start to end): "
              f"median {median_ms(native):.0f} ms")
        searches("1,048,576-line list", [("sesothoTerm", "searchSesotho", "ntjaba", False), ("englishTerm", "searchEnglish", "word", False),
                                         ("sesothoTerm", "searchSesotho", "ntja", True), ("englishTerm", "searchEnglish", "zzzz", False)])

        size = PAGE.stat().st_size
        packed = len(gzip.compress(PAGE.read_bytes(), 9))
        print(f"page file: {size / 1024:.0f} KB ({size} bytes; {packed / 1024:.0f} KB gzipped, as a web host sends it)")
    finally:
        driver.quit()
        work.cleanup()


if __name__ == "__main__":
    main()
