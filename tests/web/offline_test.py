#!/usr/bin/python3
"""The hosted folder served from 127.0.0.1: Chromium finds a valid, installable web app, and after one
visit the page opens and searches with the server gone and the network off. A new release put in the
folder reaches a returning visitor on the next visit, from a plain static server that sends
Last-Modified and no Cache-Control (Python's http.server), and then works offline.

Usage: offline_test.py HOSTED_FOLDER TOOL WORD_LIST [unittest arguments]"""

import contextlib
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import pagedriver as page  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import assemble  # noqa: E402

HOSTED, TOOL, WORD_LIST = (pathlib.Path(argument).resolve() for argument in sys.argv[1:4])
del sys.argv[1:4]


@contextlib.contextmanager
def static_server(folder):
    """`python3 -m http.server` on 127.0.0.1 serving a folder; yields its address."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", str(folder),
                               str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    address = f"http://127.0.0.1:{port}/"
    try:
        deadline = time.monotonic() + 20
        while True:
            try:
                urllib.request.urlopen(address + "manifest.webmanifest").close()
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        yield address
    finally:
        server.terminate()
        server.wait()


def offline(driver, off):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": off, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.driver = page.start_browser()
        self.addCleanup(self.driver.quit)
        page.watch_policy(self.driver)

    def test_installable_and_works_offline(self):
        driver = self.driver
        with page.served(HOSTED) as (address, _):
            page.open_page(driver, address)
            WebDriverWait(driver, 30).until(
                lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(manifest.get("errors"), [])
            self.assertIn('"short_name": "Lerutapho"', manifest["data"])
            installability = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            self.assertEqual(installability["installabilityErrors"], [])

        # The server is gone and the network is off: the page comes from the service worker's cache.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        page.open_page(driver, address)
        page.search(driver, "st", "ntja", whole_word=True)
        self.assertEqual(page.all_hits(driver), page.find_lines(TOOL, WORD_LIST, "ntja", "st", whole_word=True))
        # An address the cache does not hold still fails, rather than showing something else.
        failed = driver.execute_async_script(
            "const done = arguments[0]; fetch('nothing-here.txt').then(() => done(false), () => done(true));")
        self.assertTrue(failed)
        self.assertEqual(page.policy_violations(driver), [])

    def kept(self):
        """The service worker's caches: name to the kept addresses' paths."""
        return self.driver.execute_async_script("""
            const done = arguments[0];
            (async () => {
              const kept = {};
              for (const name of await caches.keys())
                kept[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort();
              done(kept);
            })();""")

    def wait_for_cache(self, name):
        deadline = time.monotonic() + 30
        while list(self.kept()) != [name] and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(list(self.kept()), [name])

    # Visit, deploy a changed release (the page and the manifest), visit again: the new page shows
    # on that visit, its worker keeps every file of it under a new cache name and the old cache goes;
    # offline, the new release opens and searches.
    def test_new_release_reaches_a_returning_visitor(self):
        driver = self.driver
        with tempfile.TemporaryDirectory() as work:
            folder = pathlib.Path(work) / "site"
            shutil.copytree(HOSTED, folder)
            first = assemble.seal_hosted(folder)
            with static_server(folder) as address:
                page.open_page(driver, address)
                WebDriverWait(driver, 30).until(
                    lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
                self.wait_for_cache("lerutapho-" + first)
                self.assertEqual(self.kept()["lerutapho-" + first],
                                 ["/", "/icon-256.png", "/icon.svg", "/index.html", "/manifest.webmanifest"])

                # The next release; its files newer than the first visit, as a deploy leaves them.
                index = folder / "index.html"
                index.write_text(index.read_text(encoding="utf-8").replace(
                    '<p id="englishTitle" class="title-en">', '<p id="englishTitle" class="title-en">Next '),
                    encoding="utf-8")
                manifest = folder / "manifest.webmanifest"
                manifest.write_text(manifest.read_text(encoding="utf-8").replace(
                    '"short_name": "Lerutapho"', '"short_name": "Lerutapho 2"'), encoding="utf-8")
                second = assemble.seal_hosted(folder)
                self.assertNotEqual(first, second)
                for name in ("index.html", "manifest.webmanifest", "sw.js"):
                    stamp = time.time() + 60
                    os.utime(folder / name, (stamp, stamp))

                page.open_page(driver, address)
                self.assertTrue(page.text_of(driver, "englishTitle").startswith("Next "))
                self.wait_for_cache("lerutapho-" + second)

            offline(driver, True)
            page.open_page(driver, address)
            self.assertTrue(page.text_of(driver, "englishTitle").startswith("Next "))
            kept_manifest = driver.execute_async_script(
                "const done = arguments[0]; fetch('manifest.webmanifest').then((r) => r.text()).then(done, () => done(''));")
            self.assertIn('"short_name": "Lerutapho 2"', kept_manifest)
            page.search(driver, "st", "ntja", whole_word=True)
            self.assertEqual(page.all_hits(driver), page.find_lines(TOOL, WORD_LIST, "ntja", "st", whole_word=True))
            self.assertEqual(page.policy_violations(driver), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
