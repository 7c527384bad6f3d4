#!/usr/bin/env bash
# The committed translation sources list exactly the texts the sources look up: run lupdate over
# a copy of each and compare. Rebuild them with `cmake --build <dir> --target update_translations`.
set -euo pipefail
source_dir=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source_dir"/translations/*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
    "$source_dir/src/views" "$source_dir/src/design" "$source_dir/src/app" "$source_dir/src/time" \
    -ts "$work/$name"
  if ! diff -u "$ts" "$work/$name"; then
    echo "translations/$name is out of date: build the update_translations target" >&2
    status=1
  fi
done
exit $status
