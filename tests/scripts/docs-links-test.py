#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Every relative link of README.md and the pages in docs/ leads somewhere: to a file of the tree
# and, with a #fragment, to a heading of that page (the anchors a Markdown viewer makes from
# headings: lower case, blanks to "-", punctuation dropped). Pages are edited by many hands;
# a renamed heading or page must not leave a dead link behind.
#
#   docs-links-test.py SOURCE_DIR
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
link = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def without_code(text):
    # Links inside code (indented blocks, fences, `spans`) are text, not links.
    text = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    text = re.sub(r"^(    |\t).*$", "", text, flags=re.M)
    return re.sub(r"`[^`\n]*`", "", text)


def anchors(page):
    out = set()
    for line in page.read_text(encoding="utf-8").splitlines():
        m = re.match(r"#+\s+(.*?)\s*$", line)
        if m:
            slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
            out.add(slug)
    return out


problems = []
for page in pages:
    for target in link.findall(without_code(page.read_text(encoding="utf-8"))):
        if re.match(r"[a-z]+:", target):
            continue
        path, _, fragment = target.partition("#")
        dest = (page.parent / path).resolve() if path else page
        if not dest.exists():
            problems.append(f"{page.relative_to(root)}: {target}: no such file")
        elif fragment and dest.suffix == ".md" and fragment not in anchors(dest):
            problems.append(f"{page.relative_to(root)}: {target}: no such heading")

for p in problems:
    print(p)
print(f"{len(pages)} pages, {len(problems)} dead links")
sys.exit(1 if problems else 0)
