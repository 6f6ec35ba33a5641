#!/bin/sh
# extract-texts.sh OUTPUT.pot: every tr("...") text of the game's sources, in
# This file is part of Dedaru.
set -e
cd "$(dirname "$0")/.."
find src tools -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=translatable \
    --add-comments=Translators: --package-name=dedaru --msgid-bugs-address= \
    --copyright-holder="The Dedaru. developers" --no-wrap --sort-by-file --output="$1"
# xgettext's template header, said in our words.
sed -i -e '1s/.*/# The texts of Dedaru. that a player reads, in Russian, the source language./' \
  -e '3s/.*/# This file is part of Dedaru./' -e '4s/.*/# Collected by scripts\/extract-texts.sh from the tr("...") calls./' "$1"
