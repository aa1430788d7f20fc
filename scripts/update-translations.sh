#!/usr/bin/env bash
# Gathers the program's texts into the translation sources after a change of
# texts: the widgets' and the core's Russian texts into translations/kalmor_en.ts,
# the headless renderer's English texts (its own and those of the core's bulk
# rendering) into translations/kalmor_ru.ts. Then
# open the files in Qt Linguist (linguist-qt6) and translate what is new.
#
#   scripts/update-translations.sh [FOLDER]
# With FOLDER, the updated copies go there and translations/ stays as it is
# (the tests look that way for texts nobody has translated).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/translations}"
cd "$root"
if [[ "$out" != "$root/translations" ]]; then
  cp translations/kalmor_en.ts translations/kalmor_ru.ts "$out"/
fi
lupdate=/usr/lib/qt6/bin/lupdate
# Written in English: the renderer's command line and the bulk rendering it drives.
en_sources=$(find app/cli files/batch_rows.* files/csv_rows.* files/labels_file.* \
  render/line_template.* \( -name '*.cpp' -o -name '*.h' \) | sort)
ru_sources=$(find raster model render files workshop language panels shape_editor app \
  \( -name '*.cpp' -o -name '*.h' \) | sort | grep -vxF -f <(printf '%s\n' $en_sources))
"$lupdate" -silent -I "$root" -locations none -no-obsolete -source-language ru -target-language en \
  $ru_sources -ts "$out/kalmor_en.ts"
"$lupdate" -silent -I "$root" -locations none -no-obsolete -source-language en -target-language ru \
  $en_sources -ts "$out/kalmor_ru.ts"
