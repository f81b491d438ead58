#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders packaging/icons/tamrix-comm.svg into the PNG sizes of the hicolor icon theme
# (packaging/icons/hicolor/NxN/apps/tamrix-comm.png; the SVG itself is installed as the scalable
# one). The PNGs are kept in the repository, so that a build needs no SVG renderer; run this
# after changing the SVG. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
command -v rsvg-convert >/dev/null || { echo "render-icons.sh: needs rsvg-convert (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" tamrix-comm.svg -o "hicolor/${size}x${size}/apps/tamrix-comm.png"
done
