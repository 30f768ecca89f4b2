#!/usr/bin/env bash
# Installs the Debian packages Vornik needs to build, test and run, if any are missing.
# As root it uses apt-get; otherwise it prints the exact command to run and stops.
# --package adds what building the Debian package needs; --test adds that, the checks a
# packager runs on it, and clang with its libFuzzer for the fuzz targets; --windows adds the
# cross compiler, wine and what scripts/windows.sh needs to fetch sources and zip the result.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpng-dev libxxhash-dev fonts-dejavu-core
          libxcb1-dev libxcb-damage0-dev xvfb xauth x11-utils openbox imagemagick)
packaging=(dpkg-dev file)
checks=(lintian desktop-file-utils appstream shared-mime-info man-db)
fuzzing=(clang libclang-rt-dev)
windows=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev xz-utils zip)

for flag in "$@"; do
  case "$flag" in
    --package) packages+=("${packaging[@]}") ;;
    --test) packages+=("${packaging[@]}" "${checks[@]}" "${fuzzing[@]}") ;;
    --windows) packages+=("${windows[@]}") ;;
    *) echo "setup.sh: unknown option '$flag'; use --package, --test or --windows" >&2; exit 1 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Vornik needs these Debian packages. Install them, then run this command again:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
