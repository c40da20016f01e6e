// The toolkit's own settings, taken without writing them back.
//
// Nothing of the dialog's but the store and kavrel.ini may outlive a run,
// yet the toolkit keeps settings in files of its own and writes them back
// unasked: reading its options (visible focus, tooltips, which file chooser)
// marks /etc/fltk/fltk.org/fltk.prefs and ~/.fltk/fltk.org/fltk.prefs
// changed, so the first key press writes both, making them where they did
// not exist; a file holding a value continued on a second line is written
// back by whatever reads it through the toolkit, and its file chooser writes
// ~/.fltk/fltk.org/filechooser.prefs each time it opens. Here they are read
// as the toolkit reads them, from files only ever opened for reading, and
// handed to it through private members of the toolkit release this program
// was built against. On any other release the toolkit reads them itself (and
// may write its files, as every program of it does).
#pragma once

namespace kavsetup {

// Whether the toolkit this program runs on is the release it was built
// against, the only one whose private members it reaches.
bool runsOnTheBuiltToolkit();

// Gives the toolkit its options as it would read them itself: the
// defaults, then the system's settings file, then the user's, which
// overrides what it sets. Neither file is made or changed.
void readToolkitOptions();

// Gives the toolkit's file chooser the user's chooser settings (favourite
// folders among them) as a copy that lives in memory only.
void keepChooserSettingsInMemory();

// Ends the process with the exit code, leaving the toolkit's print
// settings, which it reads as it loads, unwritten.
[[noreturn]] void endKeepingToolkitFiles(int exitCode);

} // namespace kavsetup
