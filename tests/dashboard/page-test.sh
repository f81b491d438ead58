#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page as mosquitto serves it, without a browser: the vendored libraries are the ones
# recorded, every file index.html names is there, the scripts are classic ones (mosquitto
# sends no Content-Type, which a module needs), and the page with its libraries stays
# within 500 KB.
#
#   page-test.sh DASHBOARD_DIR
set -euo pipefail
dash=${1:?dashboard folder}
fail=0
problem() { echo "FAIL: $*"; fail=1; }

"$dash/vendor/fetch.sh" --check || problem "the vendored files differ from vendor/SHA256SUMS"
names=$(grep -o 'src="[^"]*"\|href="[^"#]*"' "$dash/index.html" | sed 's/^[a-z]*="//; s/"$//')
[ -n "$names" ] || problem "index.html names no files"
served=("$dash/index.html")
for f in $names; do
  [ -f "$dash/$f" ] && served+=("$dash/$f") || problem "index.html names $f, which is not there"
done
! grep -q 'type="module"' "$dash/index.html" || problem "index.html loads an ES module"
! grep -Eq '^(import|export) ' "$dash"/*.js || problem "a script of the page is an ES module"
total=$(cat "${served[@]}" | wc -c)
echo "the page and its libraries: $total bytes"
[ "$total" -le 512000 ] || problem "the page and its libraries are $total bytes, over 500 KB"
[ $fail -eq 0 ] && echo "page: files, hashes and size as expected"
exit $fail
