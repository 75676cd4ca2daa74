"""Drives the web page in Debian's headless Chromium through chromedriver, as a user would: by the
controls' accessible names and ids, with real key presses and clicks. Shared by the page's tests and its
benchmark."""

import contextlib
import http.server
import os
import pathlib
import subprocess
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def start_browser(width=1280, height=900):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--no-first-run", "--disable-extensions", f"--window-size={width},{height}"):
        options.add_argument(argument)
    service = Service("/usr/bin/chromedriver", log_path=os.devnull)
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(120)
    # Every origin may write and read the clipboard, as a user who allowed it.
    driver.execute_cdp_cmd("Browser.grantPermissions",
                           {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return driver


def watch_policy(driver):
    """Records, in every page the browser opens from now on, what its Content Security Policy blocks."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.policyViolations = [];
        document.addEventListener('securitypolicyviolation',
            (event) => policyViolations.push(event.effectiveDirective + ' ' + event.blockedURI));"""})


def policy_violations(driver):
    return driver.execute_script("return window.policyViolations || []")


def set_viewport(driver, width, height, scale=1):
    """The page's viewport in CSS pixels; a scale of 2 is the browser zoomed to 200 %."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})


def wait_ready(driver, timeout=30):
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


def open_page(driver, url):
    driver.get(url)
    wait_ready(driver)


def by_id(driver, element_id):
    return driver.find_element(By.ID, element_id)


def by_name(driver, name):
    """The control whose accessible name (aria-label) is `name`."""
    return driver.find_element(By.CSS_SELECTOR, f'[aria-label="{name}"]')


def search(driver, column, query, whole_word=False):
    """Types the query into the English or Sesotho box and presses its Search button."""
    box, button = ("English term", "Search English") if column == "en" else ("Sesotho term", "Search Sesotho")
    check = by_name(driver, "Whole word search")
    if check.is_selected() != whole_word:
        check.click()
    field = by_name(driver, box)
    field.clear()
    if query:
        field.send_keys(query)
    by_name(driver, button).click()


def type_into(driver, column, text):
    """Types into the English or Sesotho box, key by key, without pressing Search."""
    by_name(driver, "English term" if column == "en" else "Sesotho term").send_keys(text)


def searches_run(driver):
    """How many searches the page has run since it opened."""
    return driver.execute_script("return performance.getEntriesByName('lerutapho-search').length")


def wait_status(driver, expected, timeout=10):
    WebDriverWait(driver, timeout).until(lambda d: status(d) == expected)


def bundled_entries(word_list):
    """The (english, sesotho) texts of a word list file, read as the dictionary reads a plain one:
    lines end in CR LF, the first is the heading, each entry line holds a filler byte ahead of every
    real byte, and its first comma parts the English term from the Sesotho term."""
    lines = pathlib.Path(word_list).read_bytes().split(b"\r\n")[1:]
    entries = []
    for line in lines:
        if not line:
            continue
        english, _, sesotho = line[1::2].partition(b",")
        entries.append((english.decode("cp1252"), sesotho.decode("cp1252")))
    return entries


def text_of(driver, element_id):
    return by_id(driver, element_id).get_property("textContent")


def status(driver):
    return text_of(driver, "statusLine")


def message(driver):
    return text_of(driver, "searchMessage")


def hit_count(driver):
    return int(driver.execute_script("return document.getElementById('results').getAttribute('aria-rowcount')")) - 1


# Scrolls the result list from top to bottom and gathers every row in order: an entry as
# "english - sesotho", a line (such as "walked: a form of walk") as it reads.
_COLLECT_HITS = """
const done = arguments[arguments.length - 1];
const scroller = document.getElementById('resultsScroll');
const lines = new Map();
const grab = () => {
  for (const row of document.querySelectorAll('#resultsBody tr'))
    lines.set(Number(row.dataset.hit), row.cells.length > 1
      ? row.cells[0].textContent + ' - ' + row.cells[1].textContent : row.cells[0].textContent);
};
const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
(async () => {
  scroller.scrollTop = 0;
  await frame();
  grab();
  while (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
    scroller.scrollTop += Math.max(1, scroller.clientHeight / 2);
    await frame();
    grab();
  }
  done([...lines.entries()].sort((a, b) => a[0] - b[0]).map((entry) => entry[1]));
})();
"""


def all_hits(driver):
    return driver.execute_async_script(_COLLECT_HITS)


def shown_rows(driver):
    """The rows now in the page: (row number, english, sesotho, selected); a line's text stands as
    its English, with None for its Sesotho."""
    return driver.execute_script("""
        return [...document.querySelectorAll('#resultsBody tr')].map((row) =>
            [Number(row.dataset.hit), row.cells[0].textContent, row.cells.length > 1 ? row.cells[1].textContent : null,
             row.getAttribute('aria-selected') === 'true']);""")


def open_word_list(driver, path):
    """Chooses a file in the page's "Open word list…" picker, as a user picking it from the device."""
    driver.find_element(By.ID, "openFile").send_keys(str(path))


def error_text(driver, timeout=30):
    """The error box's text once it shows, and closes it with its OK button."""
    WebDriverWait(driver, timeout).until(lambda d: d.execute_script("return document.getElementById('errorBox').open"))
    text = text_of(driver, "errorText")
    by_id(driver, "errorOk").click()
    return text


def caption(driver):
    return text_of(driver, "listCaption")


def wait_caption(driver, old, timeout=60):
    WebDriverWait(driver, timeout).until(lambda d: caption(d) != old)
    return caption(driver)


def scramble(text):
    """A word list line's stored form: a filler byte ahead of every real byte."""
    return b"".join(b"~" + bytes([byte]) for byte in text)


def write_word_list(path, heading, entries, line_end=b"\r\n"):
    """A word list file from a heading and (english, sesotho) byte pairs."""
    with open(path, "wb") as out:
        out.write(heading + line_end)
        for english, sesotho in entries:
            out.write(scramble(english + b"," + sesotho) + line_end)


def generated_entries(count):
    """Entries for a large list: syllables that repeat, so that searches have many hits and few."""
    syllables = [b"ba", b"ke", b"lo", b"ma", b"ntja", b"se", b"ho", b"di", b"tsa", b"mo"]
    for index in range(count):
        english = b"word %d %s" % (index, syllables[index % 7])
        sesotho = syllables[index % 10] + b" " + syllables[(index // 10) % 10] + syllables[index % 3]
        yield english, sesotho


@contextlib.contextmanager
def served(folder):
    """Serves a folder over HTTP on 127.0.0.1 at a free port; yields the base address."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=str(folder), **kwargs)

        def log_message(self, *args):
            pass

    Handler.extensions_map = {**Handler.extensions_map, ".webmanifest": "application/manifest+json",
                              ".js": "text/javascript"}
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/", server
    finally:
        server.shutdown()
        server.server_close()


def find_lines(tool, word_list, query, column="en", whole_word=False, forms=False):
    """What `lerutapho-wordlist find` prints for a query, one entry a line. With `forms`, the lines
    of `find --forms`, its "Forms of QUERY: BASE" lines as the page words them ("QUERY: a form of BASE")."""
    arguments = [str(tool), "find"]
    if forms:
        arguments.append("--forms")
    if column == "st":
        arguments.append("--sesotho")
    if whole_word:
        arguments.append("--whole-word")
    arguments += ["--", query, str(word_list)]
    result = subprocess.run(arguments, capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    if result.returncode not in (0, 1):
        raise RuntimeError(result.stderr.decode())
    lines = result.stdout.decode("utf-8").splitlines()
    prefix = f"Forms of {query}: "
    return [f"{query}: a form of {line[len(prefix):]}" if forms and line.startswith(prefix) else line for line in lines]


def page_url(path):
    return pathlib.Path(path).resolve().as_uri()
