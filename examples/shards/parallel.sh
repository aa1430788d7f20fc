#!/bin/bash
# Renders one batch on several machines at once, a shard of the list on
# each, with GNU parallel over ssh, and gathers the images and their labels
# into one folder: the files one run on one machine would have written.
#
#   examples/shards/parallel.sh SSHLOGINS DESIGN.k80 ROWS.csv OUT_DIR [OPTION...]
#
# SSHLOGINS      GNU parallel's --sshlogin list: "alpha,bob@beta,ssh -p 2222 gamma";
#                ":" is this machine
# OPTION...      more kalmor-render options: --size 1000 --wear blur:2000 ...
#                Give --seed N, or every shard draws a seed of its own.
# SHARDS         how many shards, one a host unless given; more than the
#                hosts lets the faster ones take more of them
# KALMOR_RENDER  the program on the hosts, kalmor-render on their PATH unless given
#
# Each host needs GNU parallel, rsync and kalmor-render. The design and the
# list are copied to it; each shard comes back as one tar file. The labels
# go to OUT_DIR/labels.jsonl, in the order of the list when every row made
# its image, else shard by shard. The exit status is 0 when every shard's was.
set -euo pipefail

if [ $# -lt 4 ]; then
  sed -n '2,/^set -e/{/^set -e/d; s/^# \{0,1\}//; p}' "$0" >&2
  exit 2
fi
logins=$1 design=$2 rows=$3 out=$4
shift 4
hosts=$(tr ',' '\n' <<<"$logins" | grep -c .)
shards=${SHARDS:-$hosts}
program=${KALMOR_RENDER:-kalmor-render}

# The shards' files are staged inside OUT_DIR, so that the images reach
# their names by a rename. The staging folder's name, relative to the
# login folder on each host and to OUT_DIR here, is where a shard works.
mkdir -p "$out"
out=$(cd "$out" && pwd)
here=$(mktemp -d "$out/.shards.XXXXXX")
trap 'rm -rf "$here"' EXIT
stage=$(basename "$here")
cp "$design" "$here/design.k80"
cp "$rows" "$here/rows.csv"
# One shard: rendered with all its host's cores, then packed for the way back.
cat > "$here/job.sh" <<EOF
#!/bin/bash
cd "\$(dirname "\$0")" || exit 1
k=\$1
mkdir -p "shard-\$k"
$(printf '%q ' "$program") design.k80 --batch rows.csv --out-dir "shard-\$k" --shard "\$k/$shards" \\
    --labels "labels-\$k.jsonl" -q $(printf '%q ' "$@")
status=\$?
tar -cf "shard-\$k.tar" "shard-\$k" \$(ls -d "labels-\$k.jsonl" 2>/dev/null)
rm -rf "shard-\$k" "labels-\$k.jsonl"
exit \$status
EOF

cd "$out"
status=0
parallel --will-cite --sshlogin "$logins" --jobs 1 \
  --basefile "$stage/design.k80" --basefile "$stage/rows.csv" --basefile "$stage/job.sh" \
  --return "$stage/shard-{}.tar" --cleanup \
  bash "$stage/job.sh" {} ::: $(seq 1 "$shards") || status=1

labels=()
for k in $(seq 1 "$shards"); do
  if [ ! -f "$here/shard-$k.tar" ]; then
    echo "parallel.sh: shard $k/$shards brought nothing back" >&2
    status=1
    continue
  fi
  tar -xf "$here/shard-$k.tar" -C "$here"
  find "$here/shard-$k" -mindepth 1 -maxdepth 1 -exec mv -f -t "$out" {} +
  [ -f "$here/labels-$k.jsonl" ] && labels+=("$here/labels-$k.jsonl")
done
if [ ${#labels[@]} -gt 0 ]; then
  if [ "$status" -eq 0 ]; then
    # Every row made its image and line, and the shards took the rows in
    # turn: a line of each shard in turn is the order of the list.
    paste -d '\n' "${labels[@]}" | sed '/^$/d' > "$out/labels.jsonl"
  else
    cat "${labels[@]}" > "$out/labels.jsonl"
  fi
fi
exit "$status"
