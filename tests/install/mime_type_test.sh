#!/usr/bin/env bash
# Builds a MIME database from the shipped file type alone, as shared-mime-info
# does on install, and checks that a file manager would see *.k80 files as
# Kalmor designs with the program's icon.
# Usage: mime_type_test.sh PACKAGE_XML
set -euo pipefail
if ! command -v update-mime-database >/dev/null; then
  echo "SKIP: update-mime-database is missing (Debian package shared-mime-info)"
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
database="$root/mime"
mkdir -p "$database/packages"
cp "$1" "$database/packages/"
# It warns on stderr about XML it skips; a warning is a fault here. The
# database is named as a data folder so it does not warn that none reads it.
XDG_DATA_HOME="$root" update-mime-database "$database" 2> "$root/warnings"
if [ -s "$root/warnings" ]; then
  cat "$root/warnings"
  exit 1
fi
grep -qx '50:application/x-kalmor-design:\*\.k80' "$database/globs2" || {
  echo "FAIL: *.k80 is not application/x-kalmor-design:"; cat "$database/globs2"; exit 1; }
grep -qx 'application/x-kalmor-design:kalmor' "$database/icons" || {
  echo "FAIL: design files do not show the kalmor icon:"; cat "$database/icons"; exit 1; }
echo "*.k80 is application/x-kalmor-design with the kalmor icon"
