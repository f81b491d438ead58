#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree, unpacks it, checks that its files are where a
# Debian system looks for them and work, and runs lintian on it: no error, and every warning
# named in docs/installing.md.
#
#   package-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=${1:?source folder}
build=${2:?build folder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

if ! cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" > "$scratch/cpack.txt" 2>&1; then
  cat "$scratch/cpack.txt"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in ${debs[*]}"; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tamrix-comm_${version}_${arch}.deb" ] \
  || problem "package file $(basename "$deb") is not tamrix-comm_${version}_${arch}.deb"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"

# --- the files ----------------------------------------------------------------------------------
for prog in tamrix-comm tamrix-console tamrix-sim; do
  [ -x "$root/usr/bin/$prog" ] || problem "usr/bin/$prog is missing or not executable"
  file -b "$root/usr/bin/$prog" | grep -q ', stripped' || problem "usr/bin/$prog is not stripped"
  gzip -t "$root/usr/share/man/man1/$prog.1.gz" 2>/dev/null \
    || problem "usr/share/man/man1/$prog.1.gz is missing or no gzip file"
done
desktop="$root/usr/share/applications/tamrix-comm.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || problem "the desktop file does not validate"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/usr/bin/$exec_name" ] || problem "Exec=$exec_name is not a program of the package"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] \
    || problem "no scalable icon $icon.svg in the hicolor theme"
  for size in 16 22 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," \
      || problem "hicolor/${size}x${size}/apps/$icon.png is missing or not $size x $size"
  done
else
  problem "usr/share/applications/tamrix-comm.desktop is missing"
fi
[ -f "$root/usr/share/metainfo/tamrix-comm.metainfo.xml" ] || problem "the AppStream file is missing"
[ -f "$root/usr/share/tamrix-comm/help/index.html" ] || problem "the HTML help is missing"
# The dashboard as mosquitto's http_dir serves it: the page, its scripts and their licences.
dash="$root/usr/share/tamrix-comm/dashboard"
for f in index.html dashboard.css dashboard.js model.js vendor/mqtt.min.js vendor/uPlot.iife.min.js \
         vendor/uPlot.min.css vendor/mqtt.LICENSE.md vendor/uPlot.LICENSE; do
  [ -f "$dash/$f" ] || problem "usr/share/tamrix-comm/dashboard/$f is missing"
done
for f in $(grep -o 'src="[^"]*"\|href="[^"#]*"' "$dash/index.html" | sed 's/^[a-z]*="//; s/"$//'); do
  [ -f "$dash/$f" ] || problem "the dashboard's index.html names $f, which the package lacks"
done
[ ! -e "$dash/vendor/fetch.sh" ] || problem "the dashboard's fetch.sh is installed"
for f in tamrix-dashboard.conf tamrix-dashboard.acl; do
  [ -f "$root/usr/share/doc/tamrix-comm/examples/mosquitto/$f" ] || problem "the sample mosquitto/$f is missing"
done
grep -q '^http_dir /usr/share/tamrix-comm/dashboard$' \
  "$root/usr/share/doc/tamrix-comm/examples/mosquitto/tamrix-dashboard.conf" \
  || problem "the sample mosquitto configuration does not serve the installed dashboard"
for doc in copyright changelog.gz; do
  [ -f "$root/usr/share/doc/tamrix-comm/$doc" ] || problem "usr/share/doc/tamrix-comm/$doc is missing"
done

# The udev rule: where Debian 12's udev reads rules, numbered before 73-seat-late.rules applies
# the uaccess tag, and matching the instrument.
rules=("$root"/lib/udev/rules.d/*.rules)
if [ ${#rules[@]} -ne 1 ] || [ ! -f "${rules[0]}" ]; then
  problem "no single udev rule in lib/udev/rules.d"
else
  rule=${rules[0]}
  number=$(basename "$rule" | sed -n 's/^\([0-9][0-9]\)-.*/\1/p')
  [ -n "$number" ] && [ "$number" -lt 73 ] || problem "udev rule $(basename "$rule") is not numbered below 73"
  line=$(grep -v '^#' "$rule" | grep 'idVendor' || true)
  for part in 'SUBSYSTEM=="usb"' 'ATTR{idVendor}=="10c4"' 'ATTR{idProduct}=="83f5"' 'TAG+="uaccess"'; do
    [[ "$line" == *"$part"* ]] || problem "the udev rule lacks $part: $line"
  done
fi
[ ! -e "$root/usr/lib/udev" ] || problem "usr/lib/udev is left in the package"

# The dependencies come from the libraries the programs link, and what they open at run time:
# the SQLite plugin, libusb and libmosquitto.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libqt6network6 libqt6serialport6 libc6; do
  [[ "$depends" == *"$lib "* ]] || problem "Depends lacks $lib: $depends"
done
for lib in libqt6sql6-sqlite libusb-1.0-0 libmosquitto1; do
  [[ ", $depends," == *", $lib,"* ]] || problem "Depends lacks $lib: $depends"
done
# Those two are opened when first used, not linked: a start over TCP or RS-232 maps neither.
for prog in tamrix-comm tamrix-console; do
  needed=$(readelf -d "$root/usr/bin/$prog" | grep NEEDED || true)
  [[ "$needed" != *libusb* && "$needed" != *libmosquitto* ]] || problem "$prog links libusb or libmosquitto"
done

# The unpacked programs run (without a display for these options).
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tamrix-comm" --version 2>&1) \
  || problem "tamrix-comm --version failed: $out"
[ "$out" = "tamrix-comm $version" ] || problem "tamrix-comm --version says '$out', not 'tamrix-comm $version'"
for prog in tamrix-console tamrix-sim; do
  "$root/usr/bin/$prog" --help > /dev/null 2>&1 || problem "$prog --help failed"
done

# --- lintian ------------------------------------------------------------------------------------
status=0
lintian --fail-on error "$deb" > "$scratch/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.txt" || true
[ $status -eq 0 ] || problem "lintian reports errors (status $status)"
section=$(cat "$src/docs/installing.md")
for tag in $(sed -n 's/^W: [^ ]*: \([a-z0-9-]*\).*/\1/p' "$scratch/lintian.txt" | sort -u); do
  [[ "$section" == *"\`$tag\`"* ]] || problem "lintian warning $tag is not explained in docs/installing.md"
done

[ $fail -eq 0 ] && echo "package $(basename "$deb"): files, programs and lintian as expected"
exit $fail
