#!/usr/bin/env bash
# Builds the libraries Vornik links on Windows (libpng, GoogleTest, Qt's Core, Gui, Widgets and
# Test) with mingw-w64 from Debian's own sources, once: each goes to a folder of the cache named
# by its version and the compiler's, which later runs reuse. Prints the folders, one a line.
# Usage: windows_libraries.sh CACHE_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$1"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
mkdir -p "$cache"

version_of() { dpkg-query -W -f='${Version}' "$1"; }
compiler="gcc$(x86_64-w64-mingw32-g++-posix -dumpversion)"

# Debian's sources come through an apt configuration of our own, so that the machine's lists
# stay as they are: the same archive and release as its packages.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -q)
fetch_source() {  # package=version into the current folder
  if [ ! -f "$apt_dir/updated" ]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/none"
    . /etc/os-release
    cat >"$apt_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $VERSION_CODENAME main
deb-src http://deb.debian.org/debian $VERSION_CODENAME-updates main
EOF
    apt-get "${apt_opts[@]}" update >&2
    touch "$apt_dir/updated"
  fi
  apt-get "${apt_opts[@]}" source "$1" >&2
}

# Runs `build PREFIX` unless PREFIX is already whole; a stopped build leaves no half folder.
once() {
  local prefix="$1" build="$2"
  if [ ! -f "$prefix/.complete" ]; then
    rm -rf "$prefix" "$prefix.work"
    mkdir -p "$prefix.work"
    (cd "$prefix.work" && "$build" "$prefix") >&2
    rm -rf "$prefix.work"
    touch "$prefix/.complete"
  fi
  echo "$prefix"
}

# The archive keeps only the newest libpng source; a new version of the machine's libpng-dev
# builds it again.
build_png() {
  fetch_source libpng1.6
  cmake -S libpng1.6-*/ -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
  cmake --build build
  cmake --install build
}

build_googletest() {
  cmake -S /usr/src/googletest -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$1" -Dgtest_disable_pthreads=OFF
  cmake --build build
  cmake --install build
}

# xxHash is compiled in from its header alone.
copy_xxhash() {
  mkdir -p "$1/include"
  cp /usr/include/xxhash.h "$1/include/"
}

# The host's own Qt tools (moc, rcc, uic) serve the cross build, so the source is the very
# version of the installed ones. What the editor does not use stays out.
build_qt() {
  fetch_source "qt6-base=$qt_version"
  cmake -S qt6-base-*/ -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$1" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
        -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  cmake --build build
  cmake --install build
  # Where Qt's offscreen platform, on which the tests run, looks for fonts: the same as Linux's.
  mkdir -p "$1/lib/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$1/lib/fonts/"
}

png_version="$(version_of libpng-dev)"
gtest_version="$(version_of googletest)"
qt_version="$(version_of qt6-base-dev)"
once "$cache/libpng-$png_version-$compiler" build_png
once "$cache/googletest-$gtest_version-$compiler" build_googletest
once "$cache/xxhash-$(version_of libxxhash-dev)" copy_xxhash
once "$cache/qt-$qt_version-$compiler" build_qt
