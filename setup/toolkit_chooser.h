// The toolkit's own file chooser (taken where the desktop's is not
// installed) in German, as the rest of the dialog.
#pragma once

class Fl_File_Chooser;
class Fl_Window;

namespace kavsetup {

// Gives the chooser German texts; the desktop's chooser takes the label of
// its toggle for hidden files from here too.
void useGermanChooserTexts();

// Adapts each chooser that is shown: lays its windows out anew for the
// German texts (every button wide enough for its label, the favourites
// menu's shortcuts matching its entries), takes a name typed into its name
// field as typed (in the folder it shows; "~", "~user" and "$NAME" at its
// start as a shell reads them, a "~" or "$" elsewhere as typed), lets a
// folder chooser take an existing folder's name only, with OK as with
// Enter, and shows an empty file's preview in German. Made to be called
// before the toolkit waits for events (Fl::add_check), which the toolkit
// does while a chooser is open.
void adaptShownChoosers(void* = nullptr);

// The chooser's main window and the window that manages its favourites.
Fl_Window* chooserWindow(Fl_File_Chooser& chooser);
Fl_Window* favouritesWindow(Fl_File_Chooser& chooser);

} // namespace kavsetup
