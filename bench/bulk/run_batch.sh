#!/bin/bash
# Times a batch of seals from a list: 1000 rows at 1000 px, PNG, each worn
# with 2000 blur lines, on every core. Usage:
#   bench/bulk/run_batch.sh [BUILD_DIR] [ROWS] [THREADS]
# BUILD_DIR defaults to build; THREADS to one per core.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
rows="${2:-1000}"
threads="${3:-$(nproc)}"
program="$build/app/kalmor-render"
[ -x "$program" ] || { echo "no $program: build the kalmor-render target first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# An organisation name, a city and a registration number per row, with the
# commas and quotes a real list has.
awk -v rows="$rows" 'BEGIN {
    print "name,upper.1,lower.1,centre.1"
    for (i = 1; i <= rows; i++)
        printf "seal-%04d,\"ООО \"\"Ромашка-%d\"\", ИНН 77%08d\",г. Москва,ОГРН %013d\n", i, i, i, i
}' > "$work/rows.csv"

start=$(date +%s.%N)
"$program" "$root/examples/round-seal.k80" --batch "$work/rows.csv" --out-dir "$work/out" \
    --size 1000 --format png --wear blur:2000 --seed 1 --threads "$threads" -q
end=$(date +%s.%N)

made=$(find "$work/out" -name '*.png' | wc -l)
awk -v made="$made" -v rows="$rows" -v threads="$threads" -v start="$start" -v end="$end" \
    'BEGIN { printf "%d images of %d rows, %d threads: %.2f s\n", made, rows, threads, end - start }'
