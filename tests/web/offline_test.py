#!/usr/bin/python3
"""The hosted folder served from 127.0.0.1: Chromium finds a valid, installable web app, and after one
visit the page opens and searches with the server gone and the network off.

Usage: offline_test.py HOSTED_FOLDER TOOL WORD_LIST [unittest arguments]"""

import pathlib
import sys
import unittest

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import pagedriver as page  # noqa: E402

HOSTED, TOOL, WORD_LIST = (pathlib.Path(argument).resolve() for argument in sys.argv[1:4])
del sys.argv[1:4]


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.driver = page.start_browser()
        self.addCleanup(self.driver.quit)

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
