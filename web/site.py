#!/usr/bin/env python3
"""Finishes the browser build's site folder once the game is linked into it:

- index.html from web/index.html, told the game's files and their sizes (its loading bar counts them);
- sw.js from web/sw.js, told the build's id and the files to keep for offline starts;
- the web app manifest and the icons;
- a Brotli (.br) and a gzip (.gz) copy beside each big file, for servers that send them as they are.

Usage: site.py WEB_SOURCE_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME_FILES = ["skyraid.js", "skyraid.wasm", "skyraid.data"]
COMPRESS_OVER = 1024  # bytes: smaller files gain nothing from a copy


def fail(text):
    sys.exit(f"site.py: {text}")


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def template(src, marker, value):
    with open(src, encoding="utf-8") as f:
        text = f.read()
    if marker not in text:
        fail(f"{src} has no {marker}")
    return text.replace(marker, value)


def compress(site, names):
    """Writes NAME.br and NAME.gz beside each file, unless they are already newer than it."""
    brotli = shutil.which("brotli")
    if not brotli:
        fail("the brotli program is missing (apt-get install brotli)")
    jobs = []
    for name in names:
        path = os.path.join(site, name)
        if os.path.getsize(path) < COMPRESS_OVER:
            continue
        mtime = os.path.getmtime(path)
        gz = path + ".gz"
        if not os.path.exists(gz) or os.path.getmtime(gz) < mtime:
            with open(path, "rb") as f:
                data = f.read()
            # mtime=0: the same file gives the same copy.
            write_if_changed(gz, gzip.compress(data, compresslevel=9, mtime=0))
        br = path + ".br"
        if not os.path.exists(br) or os.path.getmtime(br) < mtime:
            jobs.append((br, subprocess.Popen([brotli, "-q", "11", "-f", "-o", br + ".tmp", path])))
    for br, job in jobs:
        if job.wait() != 0:
            fail(f"brotli could not compress {br[:-3]}")
        os.replace(br + ".tmp", br)


def main():
    if len(sys.argv) != 3:
        fail("usage: site.py WEB_SOURCE_DIR SITE_DIR")
    src, site = sys.argv[1], sys.argv[2]
    files = []
    build = hashlib.sha256()
    for name in GAME_FILES:
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            fail(f"{path} is missing: the game was not linked into the site folder")
        with open(path, "rb") as f:
            data = f.read()
        build.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
        files.append({"name": name, "size": len(data)})

    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    icons = sorted(n for n in os.listdir(os.path.join(src, "icons")) if n.endswith(".png"))
    for name in icons:
        with open(os.path.join(src, "icons", name), "rb") as f:
            data = f.read()
        build.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
        write_if_changed(os.path.join(site, "icons", name), data)
    with open(os.path.join(src, "manifest.webmanifest"), "rb") as f:
        manifest = f.read()
    json.loads(manifest)  # a broken manifest stops the build, not the install prompt
    write_if_changed(os.path.join(site, "manifest.webmanifest"), manifest)

    page = template(os.path.join(src, "index.html"), "/*SKYRAID_FILES*/[]", json.dumps(files))
    build.update(page.encode())
    write_if_changed(os.path.join(site, "index.html"), page.encode())

    kept = ["./", "index.html", "manifest.webmanifest"] + GAME_FILES + [f"icons/{n}" for n in icons]
    worker = template(os.path.join(src, "sw.js"), "/*SKYRAID_KEPT*/[]", json.dumps(kept))
    worker = worker.replace("/*SKYRAID_BUILD*/", build.hexdigest()[:16])
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())

    compress(site, GAME_FILES)


if __name__ == "__main__":
    main()
