#!/usr/bin/env bash
# Sets up, builds and starts Kalmor. Without a desktop session it runs on a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target kalmor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Kalmor on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a "$root/build/app/kalmor" "$@"
fi
exec "$root/build/app/kalmor" "$@"
