#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs from
# it: both programs, the manual with every picture it shows, the examples
# (each one opens in the installed renderer), and a desktop entry whose
# program, icon and file type are all installed.
# Usage: install_tree_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in kalmor kalmor-render; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed as a program"
done
for file in \
    share/applications/kalmor.desktop \
    share/icons/hicolor/scalable/apps/kalmor.svg \
    share/mime/packages/kalmor.xml; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

# The "Документация" command looks from the program's folder into ../share/doc/kalmor.
docs="$prefix/bin/../share/doc/kalmor"
for manual in documentation.htm documentation.en.htm; do
  if [ -f "$docs/$manual" ]; then
    # Local pictures and pages the manual refers to; web links and anchors stay out.
    targets=$(grep -oE '(src|href)="[^"#]+"' "$docs/$manual" |
      sed -E 's/^[a-z]+="(.*)"$/\1/' | grep -vE '^[a-z]+:' | sort -u || true)
    while read -r target; do
      [ -z "$target" ] || [ -e "$docs/$target" ] ||
        fail "$manual refers to $target, which is not installed beside it"
    done <<< "$targets"
  else
    fail "share/doc/kalmor/$manual is not installed where the program looks for it"
  fi
done

examples="$prefix/share/kalmor/examples"
if [ -d "$source/examples" ]; then
  while IFS= read -r -d '' file; do
    relative=${file#"$source/examples/"}
    cmp -s "$file" "$examples/$relative" || fail "example $relative is missing or changed in the install"
  done < <(find "$source/examples" -type f -print0)
fi
if [ -d "$examples" ]; then
  while IFS= read -r -d '' design; do
    said=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/kalmor-render" "$design" -o "$prefix/seal.png" \
      --size 250 2>&1) || fail "the installed kalmor-render cannot draw ${design#"$examples/"}: $said"
  done < <(find "$examples" -name '*.k80' -print0)
fi

entry="$prefix/share/applications/kalmor.desktop"
if [ -f "$entry" ]; then
  value() { sed -n "s/^$1=//p" "$entry"; }
  exec_program=$(value Exec | cut -d' ' -f1)
  [ -x "$prefix/bin/$exec_program" ] || fail "Exec= starts $exec_program, which is not installed in bin/"
  icon=$(value Icon)
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon names no installed icon"
  for type in $(value MimeType | tr ';' ' '); do
    grep -q "<mime-type type=\"$type\">" "$prefix"/share/mime/packages/*.xml ||
      fail "MimeType= lists $type, which no installed file type defines"
  done
fi

if ((failures)); then
  echo "$failures fault(s) in the installed tree:"
  (cd "$prefix" && find . -path ./seal.png -prune -o -type f -print | sort)
  exit 1
fi
echo "installed tree complete"
