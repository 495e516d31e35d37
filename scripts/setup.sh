#!/usr/bin/env bash
# Installs the Debian packages Kovra needs to build, run and test, only those that are missing,
# so a second run returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6uitools6 libqt6opengl6-dev libgl-dev
  libudev-dev
  googletest libgtest-dev
  clang libclang-rt-14-dev clang-format-14
  fonts-ipafont-gothic
  xvfb xauth
  qt6-translations-l10n
  help2man man-db desktop-file-utils appstream lintian dpkg-dev
  locales
  python3
  linux-perf  # profiles the benchmarks (bench/scale.sh and the send cycle)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
