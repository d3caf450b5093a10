#!/usr/bin/env python3
"""Names the built page's files by their content: each file's version (the start of its
SHA-256) is put after its name where the page asks for it (index.html's links, the
module's and the gazetteer's files through page.js, the service worker's list), and the
site's version, the digest of them all, names the service worker's cache. A new build is
then seen by the browser as new files: never a new index.html with an old page.js, nor a
new page.js with an old module. Run on the site folder after every build; running it again
gives the same files.

usage: stamp_site.py SITE
"""

import hashlib
import json
import pathlib
import re
import sys

# The files the page asks for by name, whose versions it carries.
VERSIONED = ["page.js", "style.css", "planetvis.js", "planetvis.wasm", "cities.js",
             "cities.wasm", "manifest.webmanifest", "icon.svg", "zoneinfo/zones.json"]
SITE_LINE = re.compile(r"^const SITE = .*;$", re.M)
LINKED = re.compile(r'(href|src)="(style\.css|planetvis\.js|page\.js)(\?v=[0-9a-f]+)?"')
FILES_ATTRIBUTE = re.compile(r"<html([^>]*?)( data-site='[^']*')?>")


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:12]


def main() -> int:
    site = pathlib.Path(sys.argv[1])
    files = {name: digest((site / name).read_bytes())
             for name in VERSIONED if (site / name).is_file()}
    version = digest("".join(f"{name} {files[name]}\n" for name in sorted(files)).encode())
    worker = site / "sw.js"
    stamped = SITE_LINE.sub(
        lambda _: "const SITE = " + json.dumps({"version": version, "files": files},
                                               sort_keys=True) + ";",
        worker.read_text(), count=1)
    worker.write_text(stamped)
    files["sw.js"] = digest(stamped.encode())
    index = site / "index.html"
    page = LINKED.sub(lambda m: f'{m[1]}="{m[2]}?v={files[m[2]]}"', index.read_text())
    site_data = json.dumps({"version": version, "files": files}, sort_keys=True)
    page = FILES_ATTRIBUTE.sub(lambda m: f"<html{m[1]} data-site='{site_data}'>", page, count=1)
    index.write_text(page)
    print(f"site {version}: " + ", ".join(f"{n} {v}" for n, v in sorted(files.items())),
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
