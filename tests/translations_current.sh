#!/usr/bin/env bash
# The committed translation source lists exactly the texts the sources look up: run lupdate over
# a copy and compare. Rebuild it with `cmake --build <dir> --target update_translations`.
set -euo pipefail
source_dir=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/translations/tollo_en.ts" "$work/tollo_en.ts"
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
  "$source_dir/src/views" "$source_dir/src/design" "$source_dir/src/app" -ts "$work/tollo_en.ts"
if ! diff -u "$source_dir/translations/tollo_en.ts" "$work/tollo_en.ts"; then
  echo "translations/tollo_en.ts is out of date: build the update_translations target" >&2
  exit 1
fi
