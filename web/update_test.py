#!/usr/bin/env python3
"""The page after its site is rebuilt: loaded once (its service worker installed and in
control), then the site built again with a changed page.js and the page reloaded, in
headless Chromium. The new code must run (the page reports the site's new version and
the new page.js's mark), the module beside it must be the new build's, and the worker's
cache must be the new build's alone. The same again with the browser's cache only, the
worker gone.

usage: update_test.py --site BUILT_SITE
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_test  # noqa: E402  (its browser connection, server and Chromium)

HERE = pathlib.Path(__file__).resolve().parent


def rebuild(site: pathlib.Path, mark: str) -> None:
    """The site built again: page.js changed as a new build's would be, then stamped."""
    page = site / "page.js"
    page.write_text(page.read_text() + f"\nwindow.planetvisPageMark = '{mark}';\n")
    subprocess.run([sys.executable, str(HERE / "stamp_site.py"), str(site)], check=True,
                   stderr=subprocess.DEVNULL)


def loaded(devtools, what: str) -> dict:
    devtools.wait_for("document.body.dataset.ready === 'true'", what, timeout=60)
    return devtools.evaluate("""({
        version: document.body.dataset.site,
        mark: window.planetvisPageMark || null,
        module: performance.getEntriesByType('resource')
            .map((entry) => entry.name).filter((name) => name.includes('planetvis.wasm')),
        caches: 'caches' in self ? caches.keys() : [],
        controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
    })""")


def run(devtools, base_url: str, site: pathlib.Path, with_worker: bool) -> None:
    label = "with the service worker" if with_worker else "with the browser's cache only"
    devtools.call("Page.navigate", {"url": base_url})
    first = loaded(devtools, f"the first load {label}")
    if with_worker:
        devtools.wait_for("navigator.serviceWorker.ready.then(() => true)", "the worker")
        devtools.call("Page.reload")
        first = loaded(devtools, "the page under its worker")
        if not first["controlled"]:
            raise browser_test.Failure("the service worker does not control the page")
    mark = "second" if with_worker else "third"
    rebuild(site, mark)
    devtools.call("Page.reload")
    again = loaded(devtools, f"the reload after the rebuild {label}")
    if again["mark"] != mark:
        raise browser_test.Failure(f"{label}: the reload ran the old page.js")
    if not again["module"] or not all("?v=" in name for name in again["module"]):
        raise browser_test.Failure(f"{label}: the module was not asked for by its version")
    if again["version"] == first["version"]:
        raise browser_test.Failure(f"{label}: the page reports the old site {first['version']}")
    if with_worker:
        devtools.wait_for(f"caches.keys().then((k) => k.length === 1 && "
                          f"k[0] === 'planetvis-{again['version']}')",
                          "the worker's cache of the new build alone")
    print(f"  {label}: site {first['version']} -> {again['version']}, the new page.js ran")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the built page's folder")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="planetvis-update-", ignore_cleanup_errors=True) as temp:
        work = pathlib.Path(temp)
        site = work / "site"
        shutil.copytree(args.site, site)
        server = browser_test.start_server(str(site))
        base_url = f"http://127.0.0.1:{server.server_address[1]}/"
        profile = work / "profile"
        profile.mkdir()
        process, url = browser_test.start_chromium(args.chromium, profile)
        try:
            devtools = browser_test.DevTools(url)
            target = devtools.call("Target.createTarget", {"url": "about:blank"})
            devtools.page_channel = devtools.call("Target.attachToTarget", {
                "targetId": target["targetId"], "flatten": True})["sessionId"]
            for domain in ("Page", "Runtime"):
                devtools.call(f"{domain}.enable")
            run(devtools, base_url, site, with_worker=True)
            # The worker gone, the browser's own cache alone keeps the files.
            devtools.evaluate("navigator.serviceWorker.getRegistrations().then((all) => "
                              "Promise.all(all.map((r) => r.unregister()))).then(() => true)")
            devtools.evaluate("caches.keys().then((k) => Promise.all(k.map((n) => "
                              "caches.delete(n)))).then(() => true)")
            run(devtools, base_url, site, with_worker=False)
        except browser_test.Failure as failure:
            print(f"update test FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            browser_test.stop(process, server)
    print("update test: a rebuilt site's new code runs after a reload, with and without "
          "its service worker")
    return 0


if __name__ == "__main__":
    sys.exit(main())
