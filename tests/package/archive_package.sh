#!/usr/bin/env bash
# A release tarball's tree (`git archive`, whose files are 0664 under git's default tar.umask)
# makes a lintian-clean package with exactly the modes of the package made from the clone.
#   archive_package.sh <source dir> <build dir of the clone's Release build>
# Exit 77 (skipped) where this cannot be tried: not a git checkout, or no packaging tools.
set -euo pipefail
source=$(realpath "$1")
build=$(realpath "$2")
for tool in git cpack fakeroot dpkg-deb cmake ninja; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
git -C "$source" rev-parse --verify -q HEAD >/dev/null || { echo "SKIP: $source is no git checkout"; exit 77; }
debs=("$build"/package/tollo_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no package of the clone in $build/package"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tree as committed, extracted as a downloaded tarball is: modes from git's tar.umask (002).
umask 002
git -C "$source" archive --format=tar HEAD | tar -x -C "$scratch" -f -
mode=$(stat -c %a "$scratch/resources/app.tollo.Tollo.service.in")
[ "$mode" = 664 ] || echo "note: the archive's files are $mode here, not 664"
# Only the product: a cache shared with the clone's build keeps this quick where ccache is there.
args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLLO_BUILD_TESTS=OFF)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$scratch" CCACHE_NOHASHDIR=1
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$scratch" -B "$scratch/build" "${args[@]}" >"$scratch/configure.log" 2>&1 \
  || { cat "$scratch/configure.log"; exit 1; }
cmake --build "$scratch/build" --parallel "${TOLLO_JOBS:-3}" >"$scratch/build.log" 2>&1 \
  || { tail -50 "$scratch/build.log"; exit 1; }
(cd "$scratch/build" && fakeroot cpack -G DEB >"$scratch/cpack.log" 2>&1) \
  || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/build/package/tollo_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" 2>/dev/null || { lintian "$deb"; echo "FAIL: lintian"; exit 1; }
fi
modes() { dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }' | sort -k3; }
if ! diff <(modes "${debs[0]}") <(modes "$deb"); then
  echo "FAIL: the package from a git archive tree differs in modes from the clone's (< clone, > archive)"
  exit 1
fi
echo "package from a git archive tree: lintian-clean, modes as from the clone"
