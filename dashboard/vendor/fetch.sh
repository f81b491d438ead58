#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches the dashboard's two libraries from the npm registry with `npm pack`, checks each
# package against the integrity the registry published for it when it was chosen, and copies
# the browser builds and licences here. `fetch.sh --check` only checks the files that are here
# against SHA256SUMS (no network). A new version: change the table, run it, commit the files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# package  version  npm integrity of the tarball  files taken (in the package -> here)
packages=(
  "mqtt 5.17.0 sha512-ZW1PXUkJ6EwnLHy68r6r9eHpmaSB1HEE1vA+w3PgKrto2xV/iB1eNAoaTxpgopovYlAnokkvO3b9S5NgCLGb+Q== dist/mqtt.min.js:mqtt.min.js LICENSE.md:mqtt.LICENSE.md"
  "uplot 1.6.32 sha512-KIMVnG68zvu5XXUbC4LQEPnhwOxBuLyW1AHtpm6IKTXImkbLgkMy+jabjLgSLMasNuGGzQm/ep3tOkyTxpiQIw== dist/uPlot.iife.min.js:uPlot.iife.min.js dist/uPlot.min.css:uPlot.min.css LICENSE:uPlot.LICENSE"
)

check() {
  (cd "$here" && sha256sum --quiet -c SHA256SUMS)
}

if [ "${1:-}" = "--check" ]; then
  check && echo "vendor: every file matches SHA256SUMS"
  exit
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "${packages[@]}"; do
  read -r name version integrity files <<<"$entry"
  (cd "$work" && npm pack --silent "$name@$version" >/dev/null)
  tarball="$work/$name-$version.tgz"
  got="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
  if [ "$got" != "$integrity" ]; then
    echo "fetch.sh: $name $version is not the package that was checked ($got)" >&2
    exit 1
  fi
  mkdir -p "$work/$name"
  tar xzf "$tarball" -C "$work/$name"
  for pair in $files; do
    cp "$work/$name/package/${pair%%:*}" "$here/${pair##*:}"
  done
done
check
echo "vendor: fetched and checked"
