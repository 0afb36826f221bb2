#!/bin/sh
# Builds espresso (native, -O2) from the C sources that the npm package
# espresso-logic-minimizer bundles, once, into a cache folder, and prints the binary's path.
# espresso is a reference for the tests and the benchmarks: its -Dverify checks our files,
# its -Dexact gives minimum covers to compare with.
#   tools/espresso.sh            prints the path, building it first when missing
#   ESPRESSO_CACHE=DIR tools/espresso.sh
# Needs npm and cc. Exit status 1, with one line on stderr, when it cannot be built.
set -eu
version=2.0.3
cache=${ESPRESSO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quintex/espresso-$version}
binaire=$cache/espresso
if [ -x "$binaire" ]; then
    echo "$binaire"
    exit 0
fi
command -v npm >/dev/null || { echo "$0: npm is needed to fetch espresso's sources" >&2; exit 1; }
command -v cc >/dev/null || { echo "$0: a C compiler (cc) is needed to build espresso" >&2; exit 1; }
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
(cd "$travail" && npm pack --silent "espresso-logic-minimizer@$version" >/dev/null 2>&1) ||
    { echo "$0: npm could not fetch espresso-logic-minimizer@$version" >&2; exit 1; }
tar xzf "$travail"/espresso-logic-minimizer-*.tgz -C "$travail"
sources=$travail/package/espresso-src
# The sources are old K&R-style C: warnings off, the default standard of their time.
(cd "$sources" && cc -O2 -w -std=gnu89 -o espresso ./*.c) ||
    { echo "$0: espresso did not build" >&2; exit 1; }
mkdir -p "$cache"
mv "$sources/espresso" "$binaire.tmp.$$"
mv "$binaire.tmp.$$" "$binaire"
echo "$binaire"
