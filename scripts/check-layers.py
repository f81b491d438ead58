#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under src/ includes a header from a layer above its own. Each folder has a
# rank; a folder may include its own headers and those of lower ranks only.
import pathlib
import re
import sys

RANKS = {
    "platform": 0,
    "platform/usb": 1,
    "support": 1,
    "platform/widgets": 1,
    "link": 2,
    "films/core": 2,
    "support/widgets": 2,
    "support/about": 2,
    "commands": 3,
    "publish/core": 3,
    "publish": 5,
    "publish/widgets": 6,
    "films/data": 4,
    "films": 5,
    "monitor/core": 4,
    "datalog/core": 3,
    "charts/core": 5,
    "charts": 6,
    "datalog": 6,
    "system/core": 4,
    "system": 6,
    "commsetup/core": 3,
    "commsetup": 6,
    "monitor": 7,
    "app": 8,
}

root = pathlib.Path(__file__).resolve().parent.parent / "src"
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    """The ranked folder a path under src/ belongs to (its deepest listed parent)."""
    parts = pathlib.PurePosixPath(rel).parent.parts
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in RANKS:
            return name
    return None


bad = []
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    rel = path.relative_to(root).as_posix()
    own = folder_of(rel)
    if own is None:
        bad.append(f"{rel}: its folder has no layer in scripts/check-layers.py")
        continue
    for name in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if "/" not in name:
            continue  # generated ui_*.h and the like
        other = folder_of(name)
        if other is None or other == own:
            continue
        if RANKS[other] >= RANKS[own]:
            bad.append(f"{rel}: includes {name} from {other}, which is not below {own}")

for line in bad:
    print(line, file=sys.stderr)
sys.exit(1 if bad else 0)
