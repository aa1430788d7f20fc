#!/usr/bin/env bash
# Sets up, builds and runs every Kalmor test.
#   scripts/test.sh              in build/
#   scripts/test.sh --sanitize   in build-asan/, built with ASan and UBSan
#   scripts/test.sh --tsan       in build-tsan/, built with ThreadSanitizer:
#                                the tests that render on several threads
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [[ "${1:-}" == --tsan ]]; then
  build="$root/build-tsan"
  cmake -S "$root" -B "$build" -DKALMOR_SANITIZE=thread \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target kalmor-render kalmor_render_tests
  export QT_QPA_PLATFORM=offscreen
  # exitcode 66 on any report, also from the kalmor-render the tests start.
  export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp second_deadlock_stack=1 exitcode=66"
  cd "$build"
  # The memory test weighs a long batch, not the threads: under this
  # sanitizer it takes minutes and measures the sanitizer's memory.
  exec ctest --output-on-failure -j"$(nproc)" -R 'ParallelRender|KalmorRenderBatch|KalmorRenderLabels|KalmorRenderShards' \
    -E 'MemoryDoesNotGrowWithTheRows'
fi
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
