#!/bin/sh
# Holds the layering of src/ (docs/layering.md): a folder includes its own
# headers and those of the folders below it, never one above it or beside it,
# and SDL headers stay inside the platform's SDL backend (src/platform/sdl/);
# inside the platform only the SDL backend includes the SDL backend's headers.
# Prints every broken rule with its file and line; exits 1 when there is one.
set -eu
cd "${1:-$(dirname "$0")/..}"

# One folder a line, bottom first; folders on the same line are peers and do
# not include each other.
layers='platform
replay
net
core
effects
sides
world
combat
turns
bots editor
frontend
shell'

sources=$(find src -name '*.h' -o -name '*.cpp' | LC_ALL=C sort)
# shellcheck disable=SC2086 # one word per file; no source name holds a space
exec awk -v layers="$layers" '
BEGIN {
  n = split(layers, rows, "\n")
  for (i = 1; i <= n; ++i) {
    m = split(rows[i], names, " ")
    for (j = 1; j <= m; ++j) rank[names[j]] = i
  }
}
FNR == 1 {
  depth = split(FILENAME, part, "/")
  folder = part[2]
  # The parts of the platform: a file at its top is "", one in src/platform/sdl/
  # is "sdl", and so on.
  inner = folder == "platform" && depth > 3 ? part[3] : ""
  file = part[depth]
  ++files
  if (!(folder in rank)) {
    printf "%s: the folder %s has no place in the layering (add it to docs/layering.md and scripts/check-includes.sh)\n", FILENAME, folder
    ++broken
  }
}
/^[ \t]*#[ \t]*include/ {
  ++includes
  line = $0
  if (match(line, /<SDL[^>]*>|<SDL2\/[^>]*>/)) {
    sdlAllowed = folder == "platform" && inner == "sdl"
    if (!sdlAllowed) {
      printf "%s:%d: %s: SDL headers belong to the SDL backend in src/platform/sdl/\n", FILENAME, FNR, substr(line, RSTART, RLENGTH)
      ++broken
    }
    next
  }
  if (!match(line, /"[^"]*"/)) next
  target = substr(line, RSTART + 1, RLENGTH - 2)
  if (index(target, "/") == 0) next  # a header beside this file
  tn = split(target, tpart, "/")
  other = tpart[1]
  if (other == "platform" && tn > 2 && tpart[2] == "sdl" && folder == "platform" && inner != "sdl") {
    printf "%s:%d: includes \"%s\": only the SDL backend itself includes its headers\n", FILENAME, FNR, target
    ++broken
  }
  if (other == folder || !(folder in rank)) next
  if (!(other in rank)) {
    printf "%s:%d: includes \"%s\" from a folder outside the layering\n", FILENAME, FNR, target
    ++broken
  } else if (rank[other] >= rank[folder]) {
    where = rank[other] == rank[folder] ? "beside" : "above"
    printf "%s:%d: %s/ includes \"%s\", which is %s it\n", FILENAME, FNR, folder, target, where
    ++broken
  }
}
END {
  if (broken) {
    printf "include layering: %d broken rule(s) in %d files\n", broken, files
    exit 1
  }
  printf "include layering: %d files, %d includes, every folder includes only itself and the folders below it; SDL headers only in the SDL backend\n", files, includes
}' $sources
