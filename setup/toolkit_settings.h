// The toolkit's own settings, taken without writing them back.
//
// Nothing of the dialog's but the store and kavrel.ini may outlive a run,
// yet the toolkit keeps settings in files of its own and writes them back
// unasked: reading its options (visible focus, tooltips, which file chooser)
// marks /etc/fltk/fltk.org/fltk.prefs and ~/.fltk/fltk.org/fltk.prefs
// changed, so the first key press writes both, making them where they did
// not exist, and its file chooser writes ~/.fltk/fltk.org/filechooser.prefs
// each time it opens. Here both are read as the toolkit reads them, without
// writing, and handed to it through private members of the toolkit release
// this program was built against. On any other release the toolkit reads
// them itself (and may write its files, as every program of it does).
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

} // namespace kavsetup
