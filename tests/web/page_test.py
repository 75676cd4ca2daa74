#!/usr/bin/python3
"""The web page in headless Chromium, opened from disk as a user opens the one file: the searches and
their messages against the maintainer tool's find, the copy line, the pages, word lists from the picker,
the phone width and zoom, and the keyboard order.

Usage: page_test.py PAGE TOOL WORD_LIST [unittest arguments]"""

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

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def setUp(self):
        page.set_viewport(self.driver, 1280, 900)
        page.open_page(self.driver, page.page_url(PAGE))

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
                expected = page.find_lines(TOOL, WORD_LIST, query, column, whole_word)
                self.assertEqual(page.status(self.driver), f"Entries found: {len(expected)}")
                self.assertEqual(page.hit_count(self.driver), len(expected))
                if len(expected) <= 400:
                    self.assertEqual(page.all_hits(self.driver), expected)
                else:
                    # The selection carries over from the last search, as in the window: Home shows the first hit.
                    by_id = page.by_id(self.driver, "StringGrid1")
                    by_id.click()
                    self.press(Keys.HOME)
                    rows = page.shown_rows(self.driver)
                    self.assertEqual(rows[0][1] + " - " + rows[0][2], expected[0])
                    self.press(Keys.END)
                    last = page.shown_rows(self.driver)[-1]
                    self.assertEqual((last[0], last[1] + " - " + last[2], last[3]),
                                     (len(expected) - 1, expected[-1], True))

    # An empty query asks for a word, a query with no hits says so; both list nothing and count 0.
    def test_messages(self):
        for query, expected in (("", "Please enter a word or part of a word"), ("zzzqx", "No entries found.")):
            for column in ("en", "st"):
                with self.subTest(query=query, column=column):
                    page.search(self.driver, column, query)
                    self.assertEqual(page.message(self.driver), expected)
                    self.assertEqual(page.status(self.driver), "Entries found: 0")
                    self.assertEqual(page.shown_rows(self.driver), [])
        # Typing into either box hides the message.
        page.by_name(self.driver, "Sesotho term").send_keys("n")
        self.assertEqual(page.message(self.driver), "")
        page.search(self.driver, "en", "dog")
        self.assertEqual(page.message(self.driver), "")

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


DOG_LINE = "dog - ntja   {From: Lerutapho, 2004}"
BITTEN_LINE = "I was bitten by a dog - ke longwe ke ntja   {From: Lerutapho, 2004}"
EMPTY_ROW_LINE = " -    {From: Lerutapho, 2004}"


class CopyTest(PageTest):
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
        self.assertEqual(page.text_of(self.driver, "selected-entry"), "I was bitten by a dog - ke longwe ke ntja")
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
        self.assertTrue(page.by_id(self.driver, "copy-fallback").get_attribute("hidden"))

    # With nothing listed the empty first row is copied, as in the window; on another page Alt+C does nothing.
    def test_copy_without_hits_and_on_other_pages(self):
        page.search(self.driver, "en", "zzzqx")
        self.alt_c()
        self.assertClipboard(EMPTY_ROW_LINE)
        page.search(self.driver, "en", "dog", whole_word=True)
        self.select_row("dog")
        page.by_id(self.driver, "tab-classes").click()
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
            line = page.by_id(self.driver, "copy-line")
            self.assertEqual(line.get_property("value"), DOG_LINE)
            self.assertEqual(self.focused_id(), "copy-line")
            self.assertEqual(self.driver.execute_script(
                "const box = document.activeElement; return box.value.substring(box.selectionStart, box.selectionEnd)"),
                DOG_LINE)
            self.assertEqual(page.by_id(self.driver, "copy-fallback").text.splitlines()[0], "Cannot open clipboard.")
        finally:
            self.driver.execute_cdp_cmd("Browser.grantPermissions",
                                        {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


class PagesTest(PageTest):
    # The Classes page shows the noun class table as a table; showing it clears the status line.
    def test_classes_page(self):
        page.search(self.driver, "en", "dog")
        page.by_id(self.driver, "tab-classes").click()
        self.assertEqual(page.status(self.driver), "")
        table = page.by_name(self.driver, "Noun classes")
        headers = [cell.get_property("textContent") for cell in table.find_elements("css selector", "thead th")]
        self.assertEqual(headers, ["Class", "      Prefix", " Subject Concord", "Possessive Concord",
                                   "         Example", "      Translation"])
        rows = table.find_elements("css selector", "tbody tr")
        self.assertEqual(len(rows), 17)
        self.assertEqual(rows[13].text.split(" ", 4), ["15", "ho-", "ho", "ha", "ho tsamaya to walk"])
        self.assertFalse(page.by_id(self.driver, "TabSheet1").is_displayed())

    def test_sources_page_and_tab_keys(self):
        tab = page.by_id(self.driver, "tab-search")
        tab.click()
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(self.focused_id(), "tab-sources")
        memo = page.by_name(self.driver, "Sources")
        self.assertTrue(memo.is_displayed())
        lines = memo.get_property("textContent").split("\n")
        self.assertEqual((len(lines), lines[0], lines[13]), (15, "CASALIS, E. 1841. Études sur la langue séchuana.", "    "))
        self.press(Keys.ARROW_RIGHT)
        self.assertEqual(self.focused_id(), "tab-search")
        self.assertTrue(page.by_id(self.driver, "TabSheet1").is_displayed())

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
            const input = document.getElementById('open-file');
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
            "const s = document.getElementById('results-scroll'); s.scrollTop = (s.scrollHeight - s.clientHeight) / 2;")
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
            return [...document.querySelectorAll('button, input, label, p, table, #results-scroll, .classes-scroll')]
              .filter((e) => e.offsetParent !== null && e.type !== 'file' && !e.closest('.classes-scroll > *'))
              .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > width + 0.5; })
              .map((e) => e.id || e.tagName);""")

    # At 360 pixels, and zoomed to 200 % on a desktop, nothing scrolls sideways or is cut off, and
    # every control is at least 24 pixels each way.
    def test_widths_and_zoom(self):
        for width, height, scale in ((360, 740, 1), (1280 // 2, 900 // 2, 2), (1280, 900, 1)):
            with self.subTest(width=width, scale=scale):
                page.set_viewport(self.driver, width, height, scale)
                page.open_page(self.driver, page.page_url(PAGE))
                page.search(self.driver, "en", "dog")
                for tab in ("tab-search", "tab-classes", "tab-sources"):
                    page.by_id(self.driver, tab).click()
                    self.assertEqual(self.overflow(), 0, tab)
                    self.assertEqual(self.small_targets(), [], tab)
                    self.assertEqual(self.clipped(), [], tab)

    # Tab moves through the controls in reading order; the first stop is the page tabs.
    def test_keyboard_order(self):
        page.by_id(self.driver, "Label5").click()
        order = []
        for _ in range(10):
            self.press(Keys.TAB)
            order.append(self.focused_id())
        self.assertEqual(order, ["tab-search", "Edit1", "Button1", "Edit2", "Button2", "CheckBox1", "StringGrid1",
                                 "Button3", "open-list", "Label7"])
        # Space on the check box ticks it; arrows on the result list move the selection.
        page.search(self.driver, "en", "a")
        grid = page.by_name(self.driver, "Results")
        grid.click()
        self.press(Keys.HOME, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        selected = [row[0] for row in page.shown_rows(self.driver) if row[3]]
        self.assertEqual(selected, [2])
        self.assertEqual(grid.get_attribute("aria-activedescendant"), "hit-2")

    # The message and the status line are live regions; the hits are a table with a row count.
    def test_accessibility_semantics(self):
        self.assertEqual(page.by_id(self.driver, "Panel2").get_attribute("role"), "status")
        self.assertEqual(page.by_id(self.driver, "StatusBar1").get_attribute("role"), "status")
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
