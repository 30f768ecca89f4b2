#!/usr/bin/env bash
# Vornik for Windows from the same source: cross-builds it with mingw-w64, runs every test that
# applies to Windows under wine with no display, and writes
# build/windows/vornik-VERSION-windows-x86_64.zip. The libraries it links (libpng, GoogleTest,
# Qt) are built once into ${XDG_CACHE_HOME:-~/.cache}/vornik-windows, which later runs reuse,
# and so is wine's prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

bash scripts/setup.sh --windows
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vornik-windows"
libraries="$(bash scripts/windows_libraries.sh "$cache")"
mapfile -t prefixes <<<"$libraries"
qt="${prefixes[-1]}"

build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      "-DVORNIK_WINDOWS_PREFIX=$(IFS=';'; echo "${prefixes[*]}")" \
      -DCMAKE_BUILD_TYPE=Release -DVORNIK_WERROR=ON -DVORNIK_TESTS=ON
cmake --build "$build"

# The DLLs the programs load, found where the compiler and Qt keep them.
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
dll_folders=("$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)
export WINEPATH="$(IFS=';'; echo "${dll_folders[*]}")"
export WINEPREFIX="$cache/wine-$(wine --version | tr -c 'A-Za-z0-9.\n-' _)"
# Quiet, without a display, and without offering to install wine's Mono and Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
# One wine server for the whole run: left to itself it ends a few seconds after its last
# program, and a test that starts just then fails before its first line. Wine's own services
# start with the first program, kept away from the output ctest reads, which they would hold
# open for as long as the server runs.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600

# The zip: both programs, the DLLs they load (followed from DLL to DLL), the Qt plugins the
# editor loads on Windows, all stripped, with the licence and a short README.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="vornik-$version-windows-x86_64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build/app/vornik.exe" "$build/tools/vornik-tool.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$stage/$dll" ] && continue
    for folder in "${dll_folders[@]}"; do
      if [ -e "$folder/$dll" ]; then
        cp "$folder/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done  # not found: one of Windows' own
  done
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp LICENSE "$stage/"
sed "s/@VERSION@/$version/" packaging/windows/README.txt | sed 's/$/\r/' >"$stage/README.txt"

# The zipped programs start with nothing but what the zip holds.
for program in vornik vornik-tool; do
  WINEPATH= wine "$stage/$program.exe" --version | grep -q "^$program $version" ||
    { echo "windows.sh: $program.exe from the zip does not start" >&2; exit 1; }
done
(cd "$build" && zip -q -r -X "$name.zip" "$name")
echo "Wrote $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1)) in $((SECONDS - started)) s"
