#!/usr/bin/env bash
# Checks the Debian package as a packager would: it builds, lintian finds no error, the desktop
# and software-centre entries validate, and unpacked into a temporary root every file lies where
# the desktop entry, the metainfo, the icon theme and the manual reader look for it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --test
bash scripts/package.sh >build/package.log 2>&1 || { cat build/package.log >&2; exit 1; }
deb=$(ls build/package/vornik_*.deb)
version=$(dpkg-deb -f "$deb" Version)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

failures=0
fail() {
  echo "check_package: $*" >&2
  failures=$((failures + 1))
}
# The value of KEY=VALUE in a desktop entry.
entry_value() { sed -n "s/^$2=//p" "$1"; }
# The text of every <TAG>...</TAG> in a metainfo file, one a line.
xml_values() { sed -n "s:.*<$2[^>]*>\([^<]*\)</$2>.*:\1:p" "$1"; }

check_control() {
  dpkg-deb -f "$deb" Recommends | grep -qw fonts-dejavu-core || fail "the package does not recommend fonts-dejavu-core"
  dpkg-deb -f "$deb" Depends | grep -qw libqt6widgets6 || fail "the package's dependencies were not found by dpkg-shlibdeps"
}

check_desktop_entry() {
  local desktop=$root/usr/share/applications/vornik.desktop
  [ -f "$desktop" ] || { fail "no desktop entry at usr/share/applications/vornik.desktop"; return; }
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
  local program
  program=$(entry_value "$desktop" Exec | cut -d' ' -f1)
  [ -x "$root/usr/bin/$program" ] || fail "the desktop entry starts '$program', which is not in usr/bin"
  local type
  for type in $(entry_value "$desktop" MimeType | tr ';' ' '); do
    grep -q "type=\"$type\"" /usr/share/mime/packages/freedesktop.org.xml ||
      fail "the desktop entry opens '$type', which the shared MIME database does not define"
  done
  check_icon "$(entry_value "$desktop" Icon)"
}

# Every size a desktop asks the hicolor theme for, as a PNG of that size; no old pixmap beside.
check_icon() {
  local size png
  for size in 16 24 32 48 64 128 256; do
    png=usr/share/icons/hicolor/${size}x${size}/apps/$1.png
    file -b "$root/$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "$png is missing or not a $size x $size PNG"
  done
  [ ! -e "$root/usr/share/pixmaps" ] || fail "the package still installs usr/share/pixmaps"
}

check_metainfo() {
  local files=("$root"/usr/share/metainfo/*.metainfo.xml)
  [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || { fail "not exactly one metainfo file in usr/share/metainfo"; return; }
  local metainfo=${files[0]} id
  id=$(xml_values "$metainfo" id)
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id '$id'"
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the metainfo"
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
  local launchable binary
  launchable=$(xml_values "$metainfo" launchable)
  [ -f "$root/usr/share/applications/$launchable" ] || fail "the metainfo launches '$launchable', which is not installed"
  for binary in $(xml_values "$metainfo" binary); do
    [ -x "$root/usr/bin/$binary" ] || fail "the metainfo provides '$binary', which is not in usr/bin"
  done
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
}

# A page for every program, readable without a warning, naming the packaged version.
check_manual_pages() {
  local program page
  for program in "$root"/usr/bin/*; do
    page=usr/share/man/man1/$(basename "$program").1.gz
    [ -f "$root/$page" ] || { fail "no manual page $page"; continue; }
    [ -z "$(man --warnings -l "$root/$page" 2>&1 >/dev/null)" ] || fail "$page renders with warnings"
    zcat "$root/$page" | head -1 | grep -q "\"Vornik $version\"" || fail "$page does not name version $version"
  done
}

check_programs_run() {
  "$root/usr/bin/vornik-tool" --version | grep -qx "vornik-tool $version" || fail "the installed vornik-tool does not run"
  "$root/usr/bin/vornik" --version | grep -qx "vornik $version" || fail "the installed vornik does not run"
}

lintian --fail-on error "$deb" || fail "lintian reports errors"
check_control
check_desktop_entry
check_metainfo
check_manual_pages
check_programs_run

if [ "$failures" -ne 0 ]; then
  echo "check_package: $failures problems in $deb" >&2
  exit 1
fi
echo "check_package: $deb is sound"
