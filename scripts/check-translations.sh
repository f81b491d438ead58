#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the German translation lacks a text of the windows: lupdate reads the sources into
# a copy of translations/tamrix_de.ts (the file itself is left alone), and every text it finds
# new or still unfinished is named. Usage: check-translations.sh [REPO] [TS-NAME ...]
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(tamrix_de.ts)
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || { echo "check-translations: $lupdate is missing (qt6-l10n-tools)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in "${names[@]}"; do
  cp "$repo/translations/$name" "$work/$name"
  (cd "$repo" && "$lupdate" -silent -locations none -I src src -ts "$work/$name")
  # An unfinished message: its source and context, for the one who has to translate it.
  missing=$(python3 - "$work/$name" <<'PY'
import sys
import xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    for message in context.iter("message"):
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "unfinished"
        if kind in ("vanished", "obsolete"):
            continue
        if kind == "unfinished" or not (translation.text or translation.findall("numerusform")):
            print("%s: %s" % (context.findtext("name"), message.findtext("source")))
PY
)
  if [ -n "$missing" ]; then
    echo "$name: $(printf '%s\n' "$missing" | wc -l) texts are not translated:" >&2
    printf '  %s\n' "$missing" >&2
    status=1
  fi
done
exit $status
