// Every text a player reads goes through tr(). The Russian text is the key:
// xgettext collects the tr("...") calls into the message catalogue, and the
// language the player chose answers with its translation. Without a catalogue
// (the default) tr() returns the Russian text itself, byte for byte.
#pragma once

namespace dedaru {

const char* tr(const char* russianText);

}  // namespace dedaru
