#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer its own library does not link: each
# layer may include only itself and the layers below it. Usage: layering.sh <source dir>
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"

# The layers a folder may include from, its own first.
declare -A allowed=(
  [base]="base"
  [time]="time"
  [store]="store time base"
  [delivery]="delivery store time base"
  [deliver]="deliver delivery store time base"
  [design]="design base"
  [views]="views design store time base"
  [app]="app views design deliver delivery store time base"
)

status=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder: a folder with no place in the layer table (tests/layering.sh)" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"$include")
    [ "$target" = "$include" ] && continue
    if [ ! -d "$target" ]; then
      continue
    fi
    if ! grep -qw -- "$target" <<<"${allowed[$folder]}"; then
      echo "src/$file:$line: $folder may not include $target (a layer above or beside it)" >&2
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" || true)
done
[ $status -eq 0 ] && echo "layering: every include runs downward"
exit $status
