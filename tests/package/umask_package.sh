#!/usr/bin/env bash
# Packages the build under umask 077, as someone with a private umask would, into a scratch
# folder, and checks the package's modes: folders and programs (bin, libexec) 0755, other files
# (the sync module in libexec too) 0644, all root's.
#   umask_package.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
umask 077
(cd "$scratch" && fakeroot cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" \
  >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/tollo_*.deb)
bad=$(dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print; next }
  $1 ~ /^d/ && $1 != "drwxr-xr-x" { print; next }
  $1 ~ /^-/ && $6 ~ /^\.\/usr\/(bin|libexec)\// && $6 !~ /\.so$/ && $1 != "-rwxr-xr-x" { print; next }
  $1 ~ /^-/ && ($6 !~ /^\.\/usr\/(bin|libexec)\// || $6 ~ /\.so$/) && $1 != "-rw-r--r--" { print }')
if [ -n "$bad" ]; then
  echo "FAIL: modes of a package made under umask 077:"
  echo "$bad"
  exit 1
fi
echo "package made under umask 077: modes ok"
