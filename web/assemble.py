#!/usr/bin/python3
"""Puts the web page together: the page, its style, its script, the core compiled to WebAssembly (with
the WebAssembly inlined by emscripten), the bundled word list, the sources text and the pictures, all in
one HTML file that works opened from disk. Also writes the folder for a web host: the same page as
index.html with a link to its manifest, the manifest, the service worker and the icons.

Each page carries a Content Security Policy that allows its own inlined scripts and style (by their
hashes), the WebAssembly they compile, its pictures and, on a web host, its own origin: nothing else."""

import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil
import sys

# The files the service worker keeps for use without a network, besides itself.
KEPT_FILES = ("index.html", "manifest.webmanifest", "icon.svg", "icon-256.png")
WORKER = "sw.js"
VERSION_PATTERN = re.compile(r'"lerutapho-(@VERSION@|[0-9a-f]{16})"')


def script_safe(text, what):
    # Inline scripts end at the first "</script"; nothing of ours may hold it.
    if "</script" in text.lower():
        sys.exit(f"assemble: {what} holds '</script' and cannot be inlined")
    return text


def word_list_script(data):
    """The word list's bytes as a JavaScript string of one character per byte: printable ASCII as it
    stands, anything else escaped. About the file's own size, where base64 would add a third."""
    out = []
    for byte in data:
        if byte == 0x0D:
            out.append("\\r")
        elif byte == 0x0A:
            out.append("\\n")
        elif byte in (0x22, 0x5C, 0x3C):  # quote, backslash, and "<" so no "</script" can form
            out.append("\\x%02x" % byte)
        elif 0x20 <= byte <= 0x7E:
            out.append(chr(byte))
        else:
            out.append("\\x%02x" % byte)
    return 'window.lerutaphoBundledList = "' + "".join(out) + '";'


def data_uri(path, kind):
    return f"data:{kind};base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def fill(template, values):
    # One pass: a value that holds "@NAME@" is not taken for a placeholder.
    return re.sub(r"@([A-Z_]+|text:[A-Za-z]+)@", lambda match: values[match.group(1)], template)


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def with_policy(page, hosted):
    """The page with its Content Security Policy: the hashes of its inline scripts and style, and
    nothing from the network but, on a web host, its own origin (the manifest, the icons, the worker)."""
    scripts = [source_hash(text) for text in re.findall(r"<script>(.*?)</script>", page, re.DOTALL)]
    styles = [source_hash(text) for text in re.findall(r"<style>(.*?)</style>", page, re.DOTALL)]
    own = "'self'" if hosted else "'none'"
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(scripts + ["'wasm-unsafe-eval'"]),
        "style-src " + " ".join(styles),
        "img-src data:" + (" 'self'" if hosted else ""),
        # The core reads its WebAssembly from a data address inlined in the page; no network.
        "connect-src data:" + (" 'self'" if hosted else ""),
        "manifest-src " + own,
        "worker-src " + own,
        "base-uri 'none'",
        "form-action 'none'",
    ])
    return page.replace("@POLICY@", f'<meta http-equiv="Content-Security-Policy" content="{policy}">', 1)


def seal_hosted(hosted):
    """Names the service worker's cache after every file it keeps and after the worker itself, so
    that a release that changes any of them reaches returning visitors with a cache of its own."""
    hosted = pathlib.Path(hosted)
    worker = (hosted / WORKER).read_text(encoding="utf-8")
    template = VERSION_PATTERN.sub('"lerutapho-@VERSION@"', worker)
    digest = hashlib.sha256(template.encode("utf-8"))
    for name in KEPT_FILES:
        data = (hosted / name).read_bytes()
        digest.update(b"%s\0%d\0" % (name.encode("ascii"), len(data)))
        digest.update(data)
    version = digest.hexdigest()[:16]
    (hosted / WORKER).write_text(template.replace("@VERSION@", version), encoding="utf-8")
    return version


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", required=True, help="the core as emscripten wrote it (JavaScript)")
    parser.add_argument("--web", required=True, help="the folder of the page's sources")
    parser.add_argument("--texts", required=True, help="the texts the page shares with the window (JSON)")
    parser.add_argument("--word-list", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--icon-name", required=True, help="the icon's file name in the icon theme folders")
    parser.add_argument("--credit", required=True)
    parser.add_argument("--address", required=True)
    parser.add_argument("--page", required=True, help="the one-file page to write")
    parser.add_argument("--hosted", required=True, help="the folder for a web host to write")
    args = parser.parse_args()

    web = pathlib.Path(args.web)
    resources = pathlib.Path(args.resources)
    values = {
        "STYLE": (web / "page.css").read_text(encoding="utf-8"),
        "CORE": script_safe(pathlib.Path(args.core).read_text(encoding="utf-8"), "the core"),
        "WORDLIST": word_list_script(pathlib.Path(args.word_list).read_bytes()),
        "SCRIPT": script_safe((web / "page.js").read_text(encoding="utf-8"), "the script"),
        "SOURCES": html.escape(pathlib.Path(args.sources).read_text(encoding="utf-8").rstrip("\r\n")),
        "LOGO": data_uri(resources / "logo.png", "image/png"),
        "ICON": data_uri(resources / "icon.svg", "image/svg+xml"),
        "CREDIT": html.escape(args.credit),
        "ADDRESS": html.escape(args.address),
        "POLICY": "@POLICY@",
    }
    texts = json.loads(pathlib.Path(args.texts).read_text(encoding="utf-8"))
    values.update({"text:" + name: html.escape(str(text)) for name, text in texts.items()})
    template = (web / "page.html").read_text(encoding="utf-8")
    hosted_head = ('<link rel="manifest" href="manifest.webmanifest">\n'
                   '<meta name="theme-color" content="#800000">\n'
                   '<link rel="apple-touch-icon" href="icon-256.png">')
    page = with_policy(fill(template, {**values, "HOSTED_HEAD": ""}), hosted=False)
    hosted_page = with_policy(fill(template, {**values, "HOSTED_HEAD": hosted_head}), hosted=True)

    page_path = pathlib.Path(args.page)
    page_path.parent.mkdir(parents=True, exist_ok=True)
    page_path.write_text(page, encoding="utf-8")

    hosted = pathlib.Path(args.hosted)
    hosted.mkdir(parents=True, exist_ok=True)
    (hosted / "index.html").write_text(hosted_page, encoding="utf-8")
    shutil.copyfile(web / "manifest.webmanifest", hosted / "manifest.webmanifest")
    shutil.copyfile(resources / "icon.svg", hosted / "icon.svg")
    shutil.copyfile(resources / "hicolor" / "256x256" / "apps" / args.icon_name, hosted / "icon-256.png")
    shutil.copyfile(web / WORKER, hosted / WORKER)
    seal_hosted(hosted)


if __name__ == "__main__":
    main()
