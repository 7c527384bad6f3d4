#!/usr/bin/env bash
# The package the installed_package test needs: made from this build with cpack (as
# scripts/package does) when there is none or it is older than the build, and checked with
# lintian. Exit 77 (skipped) where the tools to make one are missing.
#   make_package.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
for tool in cpack fakeroot dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
done
debs=("$build"/package/tollo_*.deb)
if [ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] && [ "${debs[0]}" -nt "$build/src/app/tollo" ] \
   && [ "${debs[0]}" -nt "$build/src/app/tollo-deliver" ]; then
  echo "package up to date: ${debs[0]}"
  exit 0
fi
rm -f "$build"/package/tollo_*.deb
(cd "$build" && fakeroot cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/tollo_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" 2>/dev/null || { lintian --info "$deb"; exit 1; }
fi
echo "made $deb"
