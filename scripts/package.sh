#!/bin/sh
# Builds the Debian package (cpack -G DEB in the build folder, default build/),
# checks it with lintian (an error fails; warnings are listed in
# packaging/README.md), unpacks it into a scratch root (dpkg -x) and runs the
# unpacked game there under Xvfb from a folder that holds no game files, so
# that it has to find its own game folder. Prints the package's path.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build="${1:-build}"
jobs="${DEDARU_JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
rm -f "$build"/dedaru_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/dedaru_*.deb)
echo "lintian $deb:"
lintian --fail-on error "$deb"
root=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
bash tests/scripts/installed_game_test.sh "$root" "$(cd "$build" && pwd)/tests/dedaru-close-window"
echo "package: $deb"
