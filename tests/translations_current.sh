#!/usr/bin/env bash
# Every committed translation lists exactly the texts the sources look up (run lupdate over a
# copy and compare), and every language but the English source has a finished translation of
# each. Rebuild the lists with `cmake --build <dir> --target update_translations`.
set -euo pipefail
source_dir=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
shopt -s nullglob
files=("$source_dir"/translations/tollo_*.ts)
if [ ${#files[@]} -eq 0 ]; then
  echo "no translations in $source_dir/translations" >&2
  exit 1
fi
copies=()
for ts in "${files[@]}"; do
  cp "$ts" "$work/"
  copies+=("$work/$(basename "$ts")")
done
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$source_dir/src" -ts "${copies[@]}"
for ts in "${files[@]}"; do
  name=$(basename "$ts")
  if ! diff -u "$ts" "$work/$name"; then
    echo "translations/$name is out of date: build the update_translations target" >&2
    status=1
  fi
  [ "$name" = tollo_en.ts ] && continue
  if grep -n -E 'type="(unfinished|vanished|obsolete)"|<translation>\s*</translation>|<numerusform>\s*</numerusform>|<translation/>|<numerusform/>' "$ts"; then
    echo "translations/$name: the texts above have no finished translation" >&2
    status=1
  fi
done
exit $status
