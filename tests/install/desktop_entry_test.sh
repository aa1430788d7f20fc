#!/usr/bin/env bash
# The desktop entry must pass desktop-file-validate, or menus and file
# managers may ignore it. Hints (several main categories) are allowed.
# Usage: desktop_entry_test.sh ENTRY
set -euo pipefail
if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIP: desktop-file-validate is missing (Debian package desktop-file-utils)"
  exit 77
fi
desktop-file-validate "$1"
echo "$1 is valid"
