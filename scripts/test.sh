#!/usr/bin/env bash
# Sets up, builds and runs every Kalmor test.
#   scripts/test.sh              in build/
#   scripts/test.sh --sanitize   in build-asan/, built with ASan and UBSan
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [[ "${1:-}" == --sanitize ]]; then
  export BUILD_DIR="$root/build-asan"
  cmake -S "$root" -B "$BUILD_DIR" -DKALMOR_SANITIZE=ON >/dev/null
  # Qt keeps fonts, plugins and caches until exit on purpose; the leak report
  # would be all theirs, so only memory errors and undefined behaviour count.
  export ASAN_OPTIONS=detect_leaks=0
  export UBSAN_OPTIONS=print_stacktrace=1
fi
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)"
