#!/usr/bin/python3
"""The web page in headless Chromium, opened from disk as a user opens the one file: the searches and
their messages against the maintainer tool's find, the copy line, the pages, word lists from the picker,
the phone width and zoom, and the keyboard order.

Usage: page_test.py PAGE TOOL WORD_LIST [unittest arguments]"""

import json
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import pagedriver as page  # noqa: E402

PAGE, TOOL, WORD_LIST = (pathlib.Path(argument).resolve() for argument in sys.argv[1:4])
del sys.argv[1:4]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = page.start_browser()
        cls.folder = tempfile.TemporaryDirectory()
        page.watch_policy(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def setUp(self):
        page.set_viewport(self.driver, 1280, 900)
        page.open_page(self.driver, page.page_url(PAGE))

    def tearDown(self):
        # Whatever a test did, the page's Content Security Policy blocked nothing it needs.
        self.assertEqual(page.policy_violations(self.driver), [])

    def assertClipboard(self, expected):
        """The clipboard's text is `expected` within a few seconds: the browser writes it after the key
        press returns."""
        read = lambda: self.driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('refused: ' + e));")
        deadline = time.monotonic() + 5
        text = read()
        while text != expected and time.monotonic() < deadline:
            time.sleep(0.05)
            text = read()
        self.assertEqual(text, expected)

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement.id")


class SearchTest(PageTest):
    # The page lists what the tool's find prints, entry for entry, for both searches and both matches.
    def test_hits_are_the_tools(self):
        queries = [
            ("en", "dog", False), ("en", "dogs", False), ("en", "is", False), ("en", "boss", False),
            ("en", "DOGS", False), ("en", "go", True), ("en", "to go", True), ("en", "Monday", False),
            ("en", "monday", False), ("en", " ", False), ("en", "(", False), ("en", "é", False),
            ("st", "ntja", False), ("st", "ntja", True), ("st", "dintjas", False), ("st", "ho", True),
            ("st", "lehwetla", True), ("st", "hwetla", True), ("en", "a", False), ("st", "a", True),
        ]
        for column, query, whole_word in queries:
            with self.subTest(column=column, query=query, whole_word=whole_word):
                page.search(self.driver, column, query, whole_word)
                exact = page.find_lines(TOOL, WORD_LIST, query, column, whole_word)
                # Below the exact hits, the entries of the bases the query is a form of, as find --forms lists them.
                expected = page.find_lines(TOOL, WORD_LIST, query, column, whole_word, forms=True)
                self.assertEqual(expected[:len(exact)], exact)
                self.assertEqual(page.status(self.driver), f"Entries found: {len(exact)}")
                self.assertEqual(page.hit_count(self.driver), len(expected))
                if len(expected) <= 400:
                    self.assertEqual(page.all_hits(self.driver), expected)
                else:
                    # The selection carries over from the last search, as in the window: Home shows the first hit.
                    by_id = page.by_id(self.driver, "results")
                    by_id.click()
                    self.press(Keys.HOME)
                    rows = page.shown_rows(self.driver)
                    self.assertEqual(row_text(rows[0]), expected[0])
                    self.press(Keys.END)
                    last = page.shown_rows(self.driver)[-1]
                    self.assertEqual((last[0], row_text(last)), (len(expected) - 1, expected[-1]))

    # Below the exact hits the page lists the entries of the bases a word is a form of, under a line
    # such as "kgethilwe: a form of kgetha", also where the exact search found nothing (then without
    # "No entries found."); screen readers hear the line, and the rows under it select and copy.
    def test_forms_below_the_hits(self):
        for column, query, whole_word in (("st", "kgethilwe", True), ("en", "walked", True), ("st", "chelete", False),
                                          ("st", "ntlong", True)):
            with self.subTest(query=query):
                page.search(self.driver, column, query, whole_word)
                expected = page.find_lines(TOOL, WORD_LIST, query, column, whole_word, forms=True)
                exact = page.find_lines(TOOL, WORD_LIST, query, column, whole_word)
                lines = [line for line in expected if line.startswith(query + ": a form of ")]
                self.assertTrue(lines)
                self.assertEqual(page.all_hits(self.driver), expected)
                self.assertEqual(page.message(self.driver), "")
                self.assertEqual(page.status(self.driver), f"Entries found: {len(exact)}")
                self.assertEqual(page.text_of(self.driver, "formsNews"), " ".join(line + "." for line in lines))
                line_row = expected.index(lines[0])
                # The arrow keys pass over the line: from the top, as many steps down as rows above the
                # line select the entry under it.
                page.by_name(self.driver, "Results").click()
                self.press(Keys.HOME, *[Keys.ARROW_DOWN] * line_row)
                selected = [row for row in page.shown_rows(self.driver) if row[3]]
                self.assertEqual([(row[0], row_text(row)) for row in selected], [(line_row + 1, expected[line_row + 1])])
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById(arguments[0]).querySelector('th').scope", f"hit-{line_row}"), "colgroup")
                # A tap on the line selects nothing; the entry under it copies.
                page.by_id(self.driver, f"hit-{line_row}").click()
                self.assertEqual([row[0] for row in page.shown_rows(self.driver) if row[3]], [line_row + 1])
                page.by_name(self.driver, "Copy entry").click()
                english, sesotho = expected[line_row + 1].split(" - ", 1)
                self.assertClipboard(f"{english} - {sesotho}   {{From: Lerutapho, 2004}}")

    # An empty query asks for a word, a query with no hits says so; both list nothing and count 0.
    def test_messages(self):
        for query, expected in (("", "Please enter a word or part of a word"), ("zzzqx", "No entries found.")):
            for column in ("en", "st"):
                with self.subTest(query=query, column=column):
                    page.search(self.driver, column, query)
                    self.assertEqual(page.message(self.driver), expected)
                    self.assertEqual(page.status(self.driver), "Entries found: 0")
                    self.assertEqual(page.shown_rows(self.driver), [])
        # Typing into either box hides the message, and what is typed is searched.
        page.type_into(self.driver, "en", "dog")
        self.assertEqual(page.message(self.driver), "")
        page.wait_status(self.driver, f"Entries found: {len(page.find_lines(TOOL, WORD_LIST, 'dog'))}")
        self.assertEqual(page.message(self.driver), "")
        page.search(self.driver, "en", "dog")
        self.assertEqual(page.message(self.driver), "")

    # Typing shows the hits after a short pause, without Search: a burst of keys runs a search or two,
    # not one a key. Typing in one box empties the other; the match box searches again what is typed;
    # an emptied box empties the list without asking for a word.
    def test_results_as_you_type(self):
        english, sesotho = page.by_name(self.driver, "English term"), page.by_name(self.driver, "Sesotho term")
        page.type_into(self.driver, "st", "ntja")
        page.wait_status(self.driver, f"Entries found: {len(page.find_lines(TOOL, WORD_LIST, 'ntja', 'st'))}")
        before = page.searches_run(self.driver)
        query = "I was bitten by a dog"
        page.type_into(self.driver, "en", query)
        self.assertEqual(sesotho.get_property("value"), "")
        expected = page.find_lines(TOOL, WORD_LIST, query)
        page.wait_status(self.driver, f"Entries found: {len(expected)}")
        self.assertEqual(page.all_hits(self.driver), expected)
        self.assertLessEqual(page.searches_run(self.driver) - before, 3)
        english.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, "go")
        page.by_name(self.driver, "Whole word search").click()
        expected = page.find_lines(TOOL, WORD_LIST, "go", whole_word=True)
        page.wait_status(self.driver, f"Entries found: {len(expected)}")
        self.assertEqual(page.all_hits(self.driver), expected)
        english.send_keys(Keys.BACKSPACE, Keys.BACKSPACE)
        page.wait_status(self.driver, "")
        self.assertEqual((page.hit_count(self.driver), page.message(self.driver)), (0, ""))

    # A search empties the other box and leaves its own query as typed.
    def test_search_empties_the_other_box(self):
        english, sesotho = page.by_name(self.driver, "English term"), page.by_name(self.driver, "Sesotho term")
        sesotho.send_keys("ntja")
        page.search(self.driver, "en", "dogs")
        self.assertEqual((english.get_property("value"), sesotho.get_property("value")), ("dogs", ""))
        page.search(self.driver, "st", "ntja")
        self.assertEqual((english.get_property("value"), sesotho.get_property("value")), ("", "ntja"))
        # Enter in a box runs that box's search, as the phone keyboard's search key does.
        english.send_keys("dog" + Keys.ENTER)
        self.assertEqual(sesotho.get_property("value"), "")
        self.assertEqual(page.status(self.driver), f"Entries found: {len(page.find_lines(TOOL, WORD_LIST, 'dog'))}")


def row_text(row):
    """A shown row as find prints it: "english - sesotho", or a line as it reads."""
    return row[1] if row[2] is None else row[1] + " - " + row[2]


DOG_LINE = "dog - ntja   {From: Lerutapho, 2004}"
BITTEN_LINE = "I was bitten by a dog - ke longwe ke ntja   {From: Lerutapho, 2004}"
EMPTY_ROW_LINE = " -    {From: Lerutapho, 2004}"


class CopyTest(PageTest):
    def alt_c(self, letter="c"):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def select_row(self, text):
        for hit, english, _, _ in page.shown_rows(self.driver):
            if english == text:
                self.driver.find_element("id", f"hit-{hit}").click()
                return
        self.fail(f"{text} is not listed")

    # The selected row goes to the clipboard as the window's line, by Alt+C and by the Copy button.
    def test_copy_line(self):
        page.search(self.driver, "en", "dog", whole_word=True)
        self.select_row("dog")
        self.alt_c()
        self.assertClipboard(DOG_LINE)
        self.select_row("I was bitten by a dog")
        # The selected row is shown in full under the list, for cells too narrow for it.
        self.assertEqual(page.text_of(self.driver, "selectedEntry"), "I was bitten by a dog - ke longwe ke ntja")
        page.by_name(self.driver, "Copy entry").click()
        self.assertClipboard(BITTEN_LINE)
        # A plain C on the result list copies too; Alt+C from a query box as well.
        self.select_row("dog")
        self.press("c")
        self.assertClipboard(DOG_LINE)
        self.select_row("I was bitten by a dog")
        page.by_name(self.driver, "English term").click()
        self.alt_c("C")
        self.assertClipboard(BITTEN_LINE)
        self.assertTrue(page.by_id(self.driver, "copyFallback").get_attribute("hidden"))

    # With nothing listed the empty first row is copied, as in the window; on another page Alt+C does nothing.
    def test_copy_without_hits_and_on_other_pages(self):
        page.search(self.driver, "en", "zzzqx")
        self.alt_c()
        self.assertClipboard(EMPTY_ROW_LINE)
        page.search(self.driver, "en", "dog", whole_word=True)
        self.select_row("dog")
        page.by_id(self.driver, "classesTab").click()
        self.alt_c()
        time.sleep(0.5)
        self.assertClipboard(EMPTY_ROW_LINE)

    # Where the browser refuses the clipboard, the line waits selected in a box.
    def test_refused_clipboard_selects_the_line(self):
        self.driver.execute_cdp_cmd("Browser.setPermission", {"permission": {"name": "clipboard-write"},
                                                              "setting": "denied"})
        try:
            self.driver.execute_script(
                "navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));")
            page.search(self.driver, "en", "dog", whole_word=True)
            self.select_row("dog")
            page.by_name(self.driver, "Copy entry").click()
            line = page.by_id(self.driver, "copyLine")
            self.assertEqual(line.get_property("value"), DOG_LINE)
            self.assertEqual(self.focused_id(), "copyLine")
            self.assertEqual(self.driver.execute_script(
                "const box = document.activeElement; return box.value.substring(box.selectionStart, box.selectionEnd)"),
                DOG_LINE)
            self.assertEqual(page.by_id(self.driver, "copyFallback").text.splitlines()[0], "Cannot open clipboard.")
        finally:
            self.driver.execute_cdp_cmd("Browser.grantPermissions",
                                        {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


class PagesTest(PageTest):
    # The Classes page shows the noun class table as a table; showing it clears the status line.
    def test_classes_page(self):
        page.search(self.driver, "en", "dog")
        page.by_id(self.driver, "classesTab").click()
        self.assertEqual(page.status(self.driver), "")
        table = page.by_name(self.driver, "Noun classes")
        headers = [cell.get_property("textContent") for cell in table.find_elements("css selector", "thead th")]
        self.assertEqual(headers, ["Class", "      Prefix", " Subject Concord", "Possessive Concord",
                                   "         Example", "      Translation"])
        rows = table.find_elements("css selector", "tbody tr")
        self.assertEqual(len(rows), 17)
        self.assertEqual(rows[13].text.split(" ", 4), ["15", "ho-", "ho", "ha", "ho tsamaya to walk"])
        self.assertFalse(page.by_id(self.driver, "searchPage").is_displayed())

    def test_sources_page_and_tab_keys(self):
        tab = page.by_id(self.driver, "searchTab")
        tab.click()
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(self.focused_id(), "sourcesTab")
        memo = page.by_name(self.driver, "Sources")
        self.assertTrue(memo.is_displayed())
        lines = memo.get_property("textContent").split("\n")
        self.assertEqual((len(lines), lines[0], lines[13]), (15, "CASALIS, E. 1841. Études sur la langue séchuana.", "    "))
        self.press(Keys.ARROW_RIGHT)
        self.assertEqual(self.focused_id(), "searchTab")
        self.assertTrue(page.by_id(self.driver, "searchPage").is_displayed())

    # A context request on a page names it on the status line.
    def test_context_request_names_the_page(self):
        ActionChains(self.driver).context_click(page.by_name(self.driver, "English term")).perform()
        self.assertEqual(page.status(self.driver), "Search")


class WordListTest(PageTest):
    def make_list(self, name, data):
        path = pathlib.Path(self.folder.name) / name
        path.write_bytes(data)
        return path

    # Hostile bytes load through the core's reader: the caption and the hits are the tool's.
    def test_hostile_lists_read_as_the_tool_reads_them(self):
        lists = {
            "lone-cr-and-lf.tlo": b"Head\r" + page.scramble(b"cat,katse") + b"\n" + page.scramble(b"dog,ntja") + b"\r\n",
            "control-bytes.tlo": b"H\x00ad\r\n" + page.scramble(b"d\x00g,nt\tja") + b"\r\n" + page.scramble(b"dog,x") + b"\r\n",
            "end-of-file-mark.tlo": b"Head\r\n" + page.scramble(b"dog,ntja") + b"\r\n\x1a" + page.scramble(b"dog,hidden"),
            "high-bytes.tlo": b"\xff\x81\r\n" + page.scramble(b"caf\xe9 dog,\x9d\x80") + b"\r\n",
            "no-comma-odd-length.tlo": b"Head\r\n" + page.scramble(b"dog only")[:-1] + b"\r\n,\r\n",
            "long-line.tlo": b"Head\r\n" + page.scramble(b"dog," + b"n" * 3_000_000) + b"\r\n",
            "empty.tlo": b"",
        }
        for name, data in lists.items():
            with self.subTest(name=name):
                path = self.make_list(name, data)
                old = page.caption(self.driver)
                page.open_word_list(self.driver, path)
                check = subprocess.run([str(TOOL), "check", str(path)], capture_output=True)
                expected = [line for line in check.stdout.decode("utf-8", "replace").splitlines()
                            if line.startswith("Caption: ")][0][len("Caption: "):]
                shown = page.wait_caption(self.driver, old)
                # The tool spells control bytes out; the page shows them as they are.
                if "\\" not in expected:
                    self.assertEqual(shown, expected)
                page.search(self.driver, "en", "dog")
                found = page.find_lines(TOOL, path, "dog")
                self.assertEqual(page.hit_count(self.driver), len(found))
                hits = page.all_hits(self.driver)
                for hit, line in zip(hits, found):
                    if "\\" in line:
                        continue
                    if len(line) > 1024:
                        # A cell shows the first 1,024 characters of a term, then "…".
                        english, sesotho = line.split(" - ", 1)
                        line = english + " - " + sesotho[:1024] + "…"
                    self.assertEqual(hit, line)
                page.open_page(self.driver, page.page_url(PAGE))

    # A list that cannot be read shows the window's error text and keeps the list that was open.
    def test_unreadable_list_keeps_the_open_one(self):
        bundled = page.caption(self.driver)
        too_large = pathlib.Path(self.folder.name) / "too-large.tlo"
        with open(too_large, "wb") as out:
            out.truncate(2**31)
        page.open_word_list(self.driver, too_large)
        self.assertEqual(page.error_text(self.driver), "I/O error 12.")
        gone = self.make_list("gone.tlo", b"Head\r\n")
        self.driver.execute_script("""
            const input = document.getElementById('openFile');
            const unreadable = new File(['x'], 'gone.tlo');
            unreadable.arrayBuffer = () => Promise.reject(new DOMException('gone', 'NotFoundError'));
            const files = new DataTransfer(); files.items.add(unreadable);
            Object.defineProperty(input, 'files', { value: [unreadable], configurable: true });
            input.dispatchEvent(new Event('change'));""")
        self.assertEqual(page.error_text(self.driver), "File not found.")
        self.assertTrue(gone.exists())
        self.assertEqual(page.caption(self.driver), bundled)
        page.search(self.driver, "en", "dog", whole_word=True)
        self.assertEqual(page.all_hits(self.driver), page.find_lines(TOOL, WORD_LIST, "dog", "en", True))

    # A heading longer than a caption shows is cut, and the caption still ends with the count.
    def test_long_heading_keeps_its_count(self):
        path = self.make_list("long-heading.tlo", b"H" * 1500 + b"\r\n" + page.scramble(b"dog,ntja") + b"\r\n")
        bundled = page.caption(self.driver)
        page.open_word_list(self.driver, path)
        self.assertEqual(page.wait_caption(self.driver, bundled), "H" * 1024 + "\u2026 - 4 entries.")

    # A list that the browser's memory cannot hold fails inside the core and shows the core's
    # "I/O error 12.", not a number of the browser's runtime; the open list stays.
    def test_list_beyond_memory(self):
        path = pathlib.Path(self.folder.name) / "beyond-memory.tlo"
        page.write_word_list(path, b"Generated", page.generated_entries(2**20 - 1))
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const Memory = WebAssembly.Memory;
            WebAssembly.Memory = function (limits) { return new Memory({ ...limits, maximum: 512 }); };"""})
        try:
            page.open_page(self.driver, page.page_url(PAGE))
            bundled = page.caption(self.driver)
            page.open_word_list(self.driver, path)
            self.assertEqual(page.error_text(self.driver, timeout=60), "I/O error 12.")
            self.assertEqual(page.caption(self.driver), bundled)
            page.search(self.driver, "en", "dog", whole_word=True)
            self.assertEqual(page.all_hits(self.driver), page.find_lines(TOOL, WORD_LIST, "dog", "en", True))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)

    # A list of 1,048,576 lines loads through the picker, and every hit of a search is listed.
    def test_million_lines(self):
        path = pathlib.Path(self.folder.name) / "million.tlo"
        page.write_word_list(path, b"Generated", page.generated_entries(2**20 - 1))
        bundled = page.caption(self.driver)
        page.open_word_list(self.driver, path)
        self.assertEqual(page.wait_caption(self.driver, bundled), "Generated - 2097152 entries.")
        expected = page.find_lines(TOOL, path, "ntjaba", "st")
        page.search(self.driver, "st", "ntjaba")
        self.assertEqual(page.status(self.driver), f"Entries found: {len(expected)}")
        grid = page.by_name(self.driver, "Results")
        grid.click()
        self.press(Keys.END)
        rows = page.shown_rows(self.driver)
        self.assertEqual((rows[-1][0], rows[-1][1] + " - " + rows[-1][2], rows[-1][3]),
                         (len(expected) - 1, expected[-1], True))
        # The scroll bar reaches the middle rows too.
        self.driver.execute_script(
            "const s = document.getElementById('resultsScroll'); s.scrollTop = (s.scrollHeight - s.clientHeight) / 2;")
        self.driver.execute_script("return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))")
        middle = page.shown_rows(self.driver)
        self.assertLess(abs(middle[0][0] - len(expected) // 2), 50)
        for hit, english, sesotho, _ in middle:
            self.assertEqual(english + " - " + sesotho, expected[hit])


class LayoutTest(PageTest):
    def overflow(self):
        return self.driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth")

    def small_targets(self):
        return self.driver.execute_script("""
            return [...document.querySelectorAll('button, input, a, [role=tab], label.check')]
              .filter((e) => e.offsetParent !== null && e.type !== 'file')
              .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
              .filter(([, r]) => r.width < 24 || r.height < 24)
              .map(([name, r]) => name + ' ' + r.width + 'x' + r.height);""")

    def clipped(self):
        """Controls and texts that lie partly outside the page's width. A table that scrolls in a box of
        its own counts by its box."""
        return self.driver.execute_script("""
            const width = document.documentElement.clientWidth;
            return [...document.querySelectorAll('button, input, label, p, table, #resultsScroll, .classes-scroll')]
              .filter((e) => e.offsetParent !== null && e.type !== 'file' && !e.closest('.classes-scroll > *'))
              .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > width + 0.5; })
              .map((e) => e.id || e.tagName);""")

    def covered(self):
        """Controls that something else covers where a tap would reach them, each scrolled to the top
        and to the bottom of the view in turn (where a bar that stays in view would lie over it)."""
        return self.driver.execute_script("""
            const covered = [];
            for (const e of document.querySelectorAll('button, input, a, [role=tab], #results'))
             for (const block of ['start', 'end']) {
              if (e.offsetParent === null || e.type === 'file') continue;
              e.scrollIntoView({ block, inline: 'nearest' });
              const r = e.getBoundingClientRect();
              for (const [x, y] of [[r.left + 2, r.top + 2], [r.right - 2, r.bottom - 2], [(r.left + r.right) / 2, (r.top + r.bottom) / 2]]) {
                const hit = document.elementFromPoint(x, y);
                if (hit && hit !== e && !e.contains(hit) && !hit.contains(e)) {
                  covered.push((e.id || e.textContent.trim()) + ' under ' + (hit.id || hit.tagName) + ' at ' + block);
                  break;
                }
              }
            }
            return covered;""")

    # From a small phone to a large desktop, and zoomed to 200 %, nothing scrolls sideways, is cut off
    # or lies under something else, and every control is at least 24 pixels each way.
    def test_widths_and_zoom(self):
        for width, height, scale in ((320, 568, 1), (360, 740, 1), (1280 // 2, 900 // 2, 2), (1280, 800, 1),
                                     (1920, 1080, 1)):
            with self.subTest(width=width, height=height, scale=scale):
                page.set_viewport(self.driver, width, height, scale)
                page.open_page(self.driver, page.page_url(PAGE))
                page.search(self.driver, "en", "dog")
                for tab in ("searchTab", "classesTab", "sourcesTab"):
                    page.by_id(self.driver, tab).click()
                    self.assertEqual(self.overflow(), 0, tab)
                    self.assertEqual(self.small_targets(), [], tab)
                    self.assertEqual(self.clipped(), [], tab)
                    self.assertEqual(self.covered(), [], tab)

    # On a phone each row shows its whole English and Sesotho text, wrapped, for the longest entries
    # of the bundled list too; the heading is one line that still shows the count of entries.
    def test_whole_entries_and_one_line_heading_on_a_phone(self):
        entries = page.bundled_entries(WORD_LIST)
        longest = sorted(entries, key=lambda entry: -len(entry[0]))[:3] + sorted(entries, key=lambda entry: -len(entry[1]))[:3]
        for width, height in ((360, 740), (320, 568)):
            page.set_viewport(self.driver, width, height)
            page.open_page(self.driver, page.page_url(PAGE))
            band = self.driver.execute_script("""
                const band = document.querySelector('.band').getBoundingClientRect();
                const count = document.querySelector('.caption-count').getBoundingClientRect();
                return [band.height, count.right <= document.documentElement.clientWidth, count.height];""")
            self.assertLess(band[0], 48, width)
            self.assertTrue(band[1], width)
            for english, sesotho in longest:
                with self.subTest(width=width, english=english):
                    page.search(self.driver, "en", english)
                    hits = page.shown_rows(self.driver)
                    index = [hit for hit, shown_english, shown_sesotho, _ in hits
                             if (shown_english, shown_sesotho) == (english, sesotho)][0]
                    self.driver.find_element("id", f"hit-{index}").click()
                    whole = self.driver.execute_script("""
                        const row = document.getElementById(arguments[0]);
                        const box = document.getElementById('resultsScroll').getBoundingClientRect();
                        const r = row.getBoundingClientRect();
                        const cells = [...row.cells].every((cell) =>
                            cell.scrollWidth <= cell.clientWidth && cell.scrollHeight <= cell.clientHeight);
                        return cells && r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5;""", f"hit-{index}")
                    self.assertTrue(whole)

    # Rows of different heights scroll through a long list as rows of one height do: the list reaches
    # its end, and every row on the way is listed once, in order.
    def test_wrapped_rows_scroll_to_the_end(self):
        page.set_viewport(self.driver, 360, 740)
        page.open_page(self.driver, page.page_url(PAGE))
        page.search(self.driver, "en", "a")
        expected = page.find_lines(TOOL, WORD_LIST, "a")
        self.assertEqual(page.all_hits(self.driver), expected)
        page.by_name(self.driver, "Results").click()
        self.press(Keys.END)
        last = page.shown_rows(self.driver)[-1]
        self.assertEqual((last[0], last[3]), (len(expected) - 1, True))
        self.press(Keys.PAGE_UP, Keys.PAGE_UP, Keys.HOME)
        self.assertEqual(page.shown_rows(self.driver)[0][0], 0)

    # Tab moves through the controls in reading order; the first stop is the page tabs.
    def test_keyboard_order(self):
        page.by_id(self.driver, "sesothoTitle").click()
        order = []
        for _ in range(10):
            self.press(Keys.TAB)
            order.append(self.focused_id())
        self.assertEqual(order, ["searchTab", "englishTerm", "searchEnglish", "sesothoTerm", "searchSesotho", "wholeWord", "results",
                                 "copyEntry", "openList", "webAddress"])
        # Space on the check box ticks it; arrows on the result list move the selection.
        page.search(self.driver, "en", "a")
        grid = page.by_name(self.driver, "Results")
        grid.click()
        self.press(Keys.HOME, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        selected = [row[0] for row in page.shown_rows(self.driver) if row[3]]
        self.assertEqual(selected, [2])
        self.assertEqual(grid.get_attribute("aria-activedescendant"), "hit-2")

    # Every text the page shares with the window is the window's, from the one table both are built
    # from: labels, buttons, tab names, accessible names, the notes and the clipboard error.
    def test_texts_are_the_windows(self):
        texts = json.loads((PAGE.parent / "web-core" / "texts.json").read_text(encoding="utf-8"))
        shown = {
            ("sesothoTitle", "textContent"): "sesothoTitle", ("englishTitle", "textContent"): "englishTitle",
            ("searchTab", "textContent"): "searchTab", ("classesTab", "textContent"): "classesTab",
            ("sourcesTab", "textContent"): "sourcesTab", ("englishTermLabel", "textContent"): "englishTermLabel",
            ("sesothoTermLabel", "textContent"): "sesothoTermLabel", ("englishTerm", "ariaLabel"): "englishName",
            ("sesothoTerm", "ariaLabel"): "sesothoName", ("searchEnglish", "textContent"): "searchButton",
            ("searchEnglish", "ariaLabel"): "searchEnglishName", ("searchSesotho", "ariaLabel"): "searchSesothoName",
            ("wholeWord", "ariaLabel"): "wholeWordName", ("results", "ariaLabel"): "resultsName",
            ("searchMessage", "ariaDescription"): "searchMessageDescription", ("copyEntry", "textContent"): "copyButton",
            ("copyEntry", "ariaLabel"): "copyName", ("copyHint", "textContent"): "copyHint",
            ("classesIntro", "textContent"): "classesIntro", ("classesIntroMore", "textContent"): "classesIntroMore",
            ("nounClasses", "ariaLabel"): "nounClassesName", ("sourcesIntro", "textContent"): "sourcesIntro",
            ("sources", "ariaLabel"): "sourcesName", ("errorTitle", "textContent"): "applicationTitle",
        }
        for (element_id, attribute), name in shown.items():
            with self.subTest(element_id=element_id, attribute=attribute):
                self.assertEqual(page.by_id(self.driver, element_id).get_property(attribute), texts[name])
        self.assertEqual(self.driver.title, texts["windowTitle"])
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('label.check').textContent.trim()"), texts["wholeWordLabel"])
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('label[for=copyLine]').textContent"), texts["clipboardError"])
        self.assertEqual(texts["copyButton"], "Copy")
        self.assertEqual(texts["clipboardError"], "Cannot open clipboard.")

    # The message and the status line are live regions; the hits are a table with a row count.
    def test_accessibility_semantics(self):
        self.assertEqual(page.by_id(self.driver, "searchMessage").get_attribute("role"), "status")
        self.assertEqual(page.by_id(self.driver, "statusLine").get_attribute("role"), "status")
        page.search(self.driver, "en", "dog")
        grid = page.by_name(self.driver, "Results")
        self.assertEqual(grid.tag_name, "table")
        self.assertEqual(grid.get_attribute("aria-rowcount"), str(page.hit_count(self.driver) + 1))
        names = {name: page.by_name(self.driver, name).tag_name for name in
                 ("English term", "Search English", "Sesotho term", "Search Sesotho", "Whole word search",
                  "Results", "Copy entry", "Noun classes", "Sources")}
        self.assertEqual(names["Search English"], "button")


if __name__ == "__main__":
    unittest.main(verbosity=2)
