#!/bin/sh
# check_manpage.sh PROGRAM MANPAGE RELEASE: the manual page documents exactly
# the options that `PROGRAM --help` lists (neither misses one nor keeps one
# that is gone), and `PROGRAM --version` names the program and the release.
set -u
program=$1 page=$2 release=$3
name=$(basename "$program")
help=$("$program" --help) || { echo "$name --help failed"; exit 1; }
# Long options as words: roff writes a minus as \- and switches fonts with \fX.
options() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }
from_help=$(printf '%s\n' "$help" | options)
from_page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page" | options)
status=0
missing=$(printf '%s\n' "$from_help" | while read -r o; do printf '%s\n' "$from_page" | grep -qx -- "$o" || echo "$o"; done)
stale=$(printf '%s\n' "$from_page" | while read -r o; do printf '%s\n' "$from_help" | grep -qx -- "$o" || echo "$o"; done)
if [ -n "$missing" ]; then
  echo "$name --help lists options its manual page $page does not:" $missing
  status=1
fi
if [ -n "$stale" ]; then
  echo "the manual page $page names options $name --help does not list:" $stale
  status=1
fi
version=$("$program" --version) || { echo "$name --version failed"; exit 1; }
case "$version" in
"$name $release" | "$name $release (commit "*")") ;;
*)
  echo "$name --version printed \"$version\", not \"$name $release\" (and the commit)"
  status=1
  ;;
esac
[ $status -eq 0 ] && echo "$name: $(printf '%s\n' "$from_help" | wc -l) options documented; $version"
exit $status
