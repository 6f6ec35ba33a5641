#!/bin/sh
# Collects every tr("...") text of the game's sources into po/dedaru.pot and
# merges it into each po/LANG.po: new texts come in untranslated, texts that
# are gone are kept as obsolete (#~) entries. Translate the new ones (the
# test Translations.EveryTextHasEnglish names them), then rebuild.
set -e
cd "$(dirname "$0")/.."
sh scripts/extract-texts.sh po/dedaru.pot
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po" po/dedaru.pot
done
