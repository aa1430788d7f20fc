#!/usr/bin/env bash
# Fuzzes one entry point with libFuzzer for a while:
#
#   scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]
#
# TARGET is one of fuzz_design_file, fuzz_rtf, fuzz_bmp, fuzz_read_render.
# Builds in build-fuzz (clang, ASan, UBSan) and fuzzes over a working corpus in
# build-fuzz/corpus/TARGET, seeded from fuzz/corpus/TARGET. The run stops at
# the first failing input (pass -fork=1 -ignore_crashes=1 -ignore_ooms=1
# -ignore_timeouts=1 to go on for the whole time); every new one is kept in
# fuzz/regressions/TARGET/, where the replay test runs it in every build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(fuzz_design_file fuzz_rtf fuzz_bmp fuzz_read_render)
usage="usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]; TARGET: ${targets[*]}"
if (($# < 2)); then
  echo "$usage" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
if [[ ! " ${targets[*]} " == *" $target "* ]] || [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "$usage" >&2
  exit 2
fi

"$root/scripts/setup.sh"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALMOR_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$target"

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
regressions="$root/fuzz/regressions/$target"
mkdir -p "$corpus" "$artifacts" "$regressions"
rm -f "$artifacts"/*

# Known failures are not fed back as seeds: each would be reported again
# before the fuzzer gets anywhere new.
status=0
QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" "$build/fuzz/$target" "$corpus" "$root/fuzz/corpus/$target" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$artifacts/" "$@" || status=$?

kept=()
for found in "$artifacts"/*; do
  [ -f "$found" ] || continue
  known=false
  for old in "$regressions"/*; do
    if [ -f "$old" ] && cmp -s "$found" "$old"; then
      known=true
      break
    fi
  done
  if ! $known; then
    cp "$found" "$regressions/"
    kept+=("fuzz/regressions/$target/$(basename "$found")")
  fi
done
if ((${#kept[@]})); then
  echo
  echo "New failing inputs of $target, kept for the replay test; commit them:"
  echo "  git add ${kept[*]}"
  exit 1
fi
exit "$status"
