#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file includes a header from a layer above its own. Each folder has a rank; a
# folder may include its own headers and those of lower ranks only. The program's library
# (src/) lies below the programs built on it (console/, sim/) and the benchmarks (bench/),
# which may also use the test fakes; src/ never includes from any of them.
# A bare name ("ReadingJson.h") is looked up in the includer's folder, then wherever else the
# build's include paths could find it: one from another folder is checked like a folder-named
# include, and must name its folder, so that an include block shows the layers (the test
# fakes alone go by their bare names, as in the tests).
import pathlib
import re
import sys

RANKS = {
    "platform": 0,
    "platform/usb": 1,
    "support": 1,
    "platform/widgets": 1,
    "link": 2,
    "link/wiring": 3,
    "films/core": 2,
    "support/widgets": 2,
    "support/about": 2,
    "support/language": 2,
    "commands": 3,
    "publish/core": 3,
    "publish": 5,
    "publish/widgets": 6,
    "films/store": 3,
    "films/transfer": 4,
    "films/editor": 5,
    "films": 6,
    "monitor/core": 4,
    "alarms/core": 5,
    "alarms": 6,
    "archive/core": 5,
    # Between the archive and alarms cores, which share rank 5, and what shows their words.
    "archive/text": 5.5,
    "report/core": 6,
    "report": 7,
    "archive": 7,
    "lab/core": 6,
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
    # Outside src/: named by their path from the repository.
    "console": 9,
    "sim": 9,
    "tests/fakes": 9,
    "bench": 10,
}

repo = pathlib.Path(__file__).resolve().parent.parent
src = repo / "src"
# Folders whose files are checked, and those whose headers a bare name may reach besides.
CHECKED = [src, repo / "console", repo / "sim", repo / "bench"]
INCLUDE_ROOTS = CHECKED + [repo / "tests" / "fakes"]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def key_of(path):
    """A file's path as the ranks name it: from src/ for the library, else from the repo."""
    path = path.resolve()
    if src in path.parents:
        return path.relative_to(src).as_posix()
    return path.relative_to(repo).as_posix()


def folder_of(rel):
    """The ranked folder a path belongs to (its deepest listed parent)."""
    parts = pathlib.PurePosixPath(rel).parent.parts
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in RANKS:
            return name
    return None


# Every header a bare name could mean, by its name.
headers = {}
for root in INCLUDE_ROOTS:
    for h in root.rglob("*.h"):
        headers.setdefault(h.name, []).append(h)

bad = []
for root in CHECKED:
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = key_of(path)
        own = folder_of(rel)
        if own is None:
            bad.append(f"{rel}: its folder has no layer in scripts/check-layers.py")
            continue
        for name in include.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" in name:
                others = [folder_of(name)]
            elif (path.parent / name).exists():
                continue  # beside the includer
            else:
                # Generated ui_*.h and the like are found nowhere here.
                others = sorted({folder_of(key_of(h)) for h in headers.get(name, [])} - {None})
                for other in others:
                    if other != own and other != "tests/fakes":
                        bad.append(f"{rel}: includes {name} from {other} without its folder")
            for other in others:
                if other is None or other == own:
                    continue
                if RANKS[other] >= RANKS[own]:
                    bad.append(f"{rel}: includes {name} from {other}, which is not below {own}")

for line in bad:
    print(line, file=sys.stderr)
sys.exit(1 if bad else 0)
