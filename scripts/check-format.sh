#!/bin/sh
# Every C and C++ source of the repository is laid out as the repository's
# .clang-format says. Names each file that is not (run `clang-format -i` on
# it) and exits 1; exits 0 when all are.
set -eu
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi
files=$(find src tools tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f | LC_ALL=C sort)
count=$(echo "$files" | wc -l)
# One run over all files; its complaints name each file it would change.
# shellcheck disable=SC2086 # one word per file; no source name holds a space
unformatted=$(clang-format --dry-run --Werror $files 2>&1 | sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  for file in $unformatted; do echo "not formatted: $file (clang-format -i $file)"; done
  exit 1
fi
echo "format: $count sources match .clang-format"
