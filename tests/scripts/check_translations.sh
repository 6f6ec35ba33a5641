#!/bin/sh
# check_translations.sh SOURCE SCRATCH: every tr("...") text of the sources,
# collected afresh, has its English in po/en.po (neither missing, empty nor
# fuzzy). Names each text that has none.
set -u
src=$1 scratch=$2
mkdir -p "$scratch"
sh "$src/scripts/extract-texts.sh" "$scratch/current.pot" 2>"$scratch/xgettext.log" ||
  { echo "xgettext failed:"; cat "$scratch/xgettext.log"; exit 1; }
msgmerge --quiet --no-fuzzy-matching --no-wrap -o "$scratch/merged.po" "$src/po/en.po" "$scratch/current.pot" ||
  { echo "msgmerge failed"; exit 1; }
missing=$( (msgattrib --untranslated --no-obsolete --no-wrap "$scratch/merged.po"
  msgattrib --only-fuzzy --no-obsolete --no-wrap "$scratch/merged.po") | grep '^msgid "..*"$')
if [ -n "$missing" ]; then
  echo "texts a player reads with no English in po/en.po (sh scripts/update-po.sh, then translate them):"
  printf '%s\n' "$missing"
  exit 1
fi
echo "$(grep -c '^msgid "..*"' "$scratch/current.pot") texts, every one with its English"
