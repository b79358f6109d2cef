"""Checks the DOM Chromium dumped of each handoff specimen: one article per entry, each
sample carrying the class its code element names, no element made from user text, and no
script but the page's own font check.
Usage: check-dom.py <cases.json> <folder with dom-<n>.html>"""
import json
import sys
from html.parser import HTMLParser


class Elements(HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = []
        self.samples = []
        self.codes = []
        self.title = ""
        self.scripts = []
        self._in = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        classes = dict(attrs).get("class", "").split()
        if tag == "script":
            self.scripts.append(dict(attrs).get("id", ""))
        if tag == "p" and "sample" in classes:
            self.samples.append([c for c in classes if c.startswith("gm-")])
        self._in = tag

    def handle_endtag(self, tag):
        self._in = None

    def handle_data(self, data):
        if self._in == "code":
            self.codes.append(data)
        elif self._in == "title":
            self.title += data


cases = json.load(open(sys.argv[1]))
failures = []
for number, case in enumerate(cases, start=1):
    dom = Elements()
    dom.feed(open(f"{sys.argv[2]}/dom-{number}.html", encoding="utf-8").read())
    keys = case["keys"]
    if dom.tags.count("article") != len(keys):
        failures.append(f"specimen {number}: {dom.tags.count('article')} articles for {len(keys)} entries")
    if dom.samples != [[f"gm-{k}"] for k in keys] or dom.codes != [f".gm-{k}" for k in keys]:
        failures.append(f"specimen {number}: samples {dom.samples} and codes {dom.codes} do not follow the entries")
    if dom.scripts != ["gm-font-check-script"]:
        failures.append(f"specimen {number}: scripts {dom.scripts}, not only the page's own font check")
    hostile = {"b", "i", "tag"} & set(dom.tags)
    if hostile:
        failures.append(f"specimen {number}: elements made from user text: {sorted(hostile)}")
    if dom.title != case["title"] + " — Glyphmere handoff":
        failures.append(f"specimen {number}: title {dom.title!r}")
for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
sys.exit(1 if failures else 0)
