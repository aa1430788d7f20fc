#!/usr/bin/env bash
# Installs what Kalmor needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-svg-dev  # tests: Qt's SVG reader draws the vector output back
  qt6-tools-dev qt6-l10n-tools  # the translations: lrelease at build time, lupdate for translators
  qt6-translations-l10n  # Qt's own dialogs in Russian (qtbase_ru.qm)
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev  # files/png_encoding.cpp compresses the batch's PNGs with zlib itself
  fonts-liberation fonts-dejavu-core fonts-symbola
  xvfb xauth
  poppler-utils librsvg2-bin  # independent readers of the vector output in the tests
  parallel  # tests: a batch split into shards run by GNU parallel
  desktop-file-utils shared-mime-info  # tests/install: check the desktop entry and the design file type
  clang libclang-rt-14-dev  # scripts/fuzz.sh: libFuzzer's runtime is only recommended by clang
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
