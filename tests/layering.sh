#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer its own library does not link: each
# layer may include only itself and the layers below it. Usage: layering.sh <source dir>
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"

# Each folder and the layers it may include from, its own first.
allowed='
base     base
time     time
store    store time base
delivery delivery store time base
sync     sync store time base
syncnet  syncnet sync store time base
deliver  deliver sync delivery store time base
cli      cli deliver sync delivery store time base
design   design base
views    views design store time base
app      app views design cli deliver sync delivery store time base
'

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' . | awk -v allowed="$allowed" '
  BEGIN {
    n = split(allowed, lines, "\n")
    for (i = 1; i <= n; i++) {
      m = split(lines[i], words, " ")
      if (m == 0) continue
      known[words[1]] = 1
      for (j = 1; j <= m; j++) may[words[1], words[j]] = 1
    }
  }
  {
    path = $0; sub(/^\.\//, "", path)
    split(path, parts, "/"); folder = parts[1]
    location = path; sub(/:[^:]*$/, "", location)
    target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
    if (!(folder in known)) { print "src/" folder ": a folder with no place in the layer table" > "/dev/stderr"; bad = 1; next }
    if ((target in known) && !((folder, target) in may)) {
      print "src/" location ": " folder " may not include " target " (a layer above or beside it)" > "/dev/stderr"; bad = 1
    }
  }
  END {
    if (bad) exit 1
    print "layering: every include runs downward"
  }'
