#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build, the tests and run.sh need, only when missing.
# The package test needs dpkg-dev (dpkg-shlibdeps for cpack), file, lintian and
# desktop-file-utils; the console's line editing needs libreadline-dev; the test of a film
# database another program holds locked, sqlite3. The window tests that need a real window
# manager run openbox on Xvfb and read it with xprop and xdotool (x11-utils, xdotool); the
# layout tests run under the Adwaita styles too (adwaita-qt6); the libusb backend runs against
# a device that umockdev emulates (umockdev, libumockdev-dev). The build links libmosquitto; the publishing
# tests start the mosquitto broker, subscribe with mosquitto_sub and make their TLS certificates
# with openssl. `ensure-deps.sh fuzz` adds what bench/fuzz.sh needs: clang with libFuzzer.
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config clang-format python3
          qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite libqcustomplot-dev
          libusb-1.0-0-dev libgtest-dev libgmock-dev libgl-dev
          xvfb x11-apps imagemagick fonts-dejavu-core
          libreadline-dev libmosquitto-dev mosquitto mosquitto-clients openssl
          dpkg-dev file lintian desktop-file-utils sqlite3
          openbox xdotool x11-utils adwaita-qt6 umockdev libumockdev-dev)
packages+=(libsqlite3-dev) # the film database bounds each statement with SQLite's progress handler
packages+=(dbus-daemon) # the desktop-notification test runs a dbus-daemon of its own
packages+=(chromium-headless-shell python3-websocket nodejs) # the dashboard: its browser test over DevTools, its model under node
packages+=(poppler-utils) # the run report tests read its PDF with pdftotext, pdfinfo and pdffonts
packages+=(libqt6sql6-psql postgresql-15) # the lab archive: Qt's PostgreSQL driver, and the server its tests start
packages+=(qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n fonts-noto-cjk) # translations: lupdate/lrelease and their CMake functions, Qt's own texts, the Japanese script
case "${1:-}" in
  "") ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  *) echo "ensure-deps: unknown group '$1' (known: fuzz)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
