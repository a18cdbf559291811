#!/usr/bin/python3
"""Finishes the page's folder after the link (web/page.cmake runs it): copies the page's own
files (web/page), writes the service worker with the build's digest and the list of every file
it caches, and puts a brotli and a gzip copy beside each file that compresses, for a server
that sends them as they are (web/serve.py does).

Usage: web/package.py PAGE_FOLDER SITE_FOLDER   (Debian: python3-brotli)
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

import brotli

WORKER = "service_worker.js"
COMPRESSED = (".br", ".gz")
# Below this a compressed copy saves less than its headers cost.
SMALLEST = 256


def site_files(site):
    return sorted(name for name in os.listdir(site)
                  if os.path.isfile(os.path.join(site, name)) and not name.endswith(COMPRESSED))


def write_worker(page, site):
    cached = [name for name in site_files(site) if name != WORKER]
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    with open(os.path.join(page, WORKER)) as f:
        template = f.read()
    with open(os.path.join(site, WORKER), "w") as f:
        f.write("const BUILD = %s;\nconst FILES = %s;\n" % (
            json.dumps(digest.hexdigest()[:16]), json.dumps(["./"] + cached)))
        f.write(template)
    return digest.hexdigest()[:16], len(cached)


def compress(site):
    for name in os.listdir(site):
        if name.endswith(COMPRESSED):
            os.remove(os.path.join(site, name))
    sent = 0
    for name in site_files(site):
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        smallest = len(data)
        if len(data) >= SMALLEST:
            for suffix, packed in ((".br", brotli.compress(data, quality=11)),
                                   (".gz", gzip.compress(data, compresslevel=9, mtime=0))):
                if len(packed) <= len(data) * 0.9:  # a PNG gains too little to keep
                    with open(path + suffix, "wb") as f:
                        f.write(packed)
                    smallest = min(smallest, len(packed))
        sent += smallest
    return sent


def main():
    page, site = sys.argv[1], sys.argv[2]
    for name in os.listdir(page):
        if name != WORKER:
            shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    build, count = write_worker(page, site)
    sent = compress(site)
    print("page: build %s, %d files cached by the service worker, %.2f MB sent compressed"
          % (build, count, sent / 1e6))


if __name__ == "__main__":
    main()
