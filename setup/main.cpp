// kavsetup: edits the configuration of the Kavrel-Checkwerk.
// Exit code 1 after saving, 2 after cancelling, -1 when no dialog can be
// shown or the display is lost while it is open.
#include "config_window.h"
#include "kavplat/latin1.h"
#include "toolkit_settings.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const kavsetup::ConfigWindow* shownDialog = nullptr;
int endedWith = kavsetup::kResultNone;  // once the dialog's window is gone

// The console shows UTF-8, whatever the dialog's own texts are.
void say(const std::string& latin1) { std::fputs(kavplat::latin1ToUtf8(latin1).c_str(), stderr); }

// Xlib calls this when the connection to the display breaks (the X server
// ends, an ssh connection drops, the session logs out) and ends the process
// itself should it return; the toolkit's own handler ends it with 1, the
// code of a save. A dialog that had already ended keeps its result.
int onDisplayLost(Display* display) {
    const int ended = shownDialog ? shownDialog->result() : endedWith;
    if (ended == kavsetup::kResultNone) {
        say(std::string("kavsetup: Die Verbindung zur grafischen Anzeige \"") + DisplayString(display) +
            "\" ist abgebrochen; der Konfigurationsdialog wurde beendet, ohne zu speichern.\n");
    }
    kavsetup::endKeepingToolkitFiles(ended == kavsetup::kResultNone ? kavsetup::kResultNoDialog : ended);
}

} // namespace

int main() {
    // FLTK ends the process from inside when it cannot reach a display; ask
    // first, so a missing display is a message and an exit code.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        say(name && *name ? std::string("kavsetup: Die grafische Anzeige \"") + name +
                                "\" kann nicht geöffnet werden; der Konfigurationsdialog wird nicht angezeigt.\n"
                          : std::string("kavsetup: DISPLAY ist nicht gesetzt; der Konfigurationsdialog wird "
                                        "nicht angezeigt.\n"));
        kavsetup::endKeepingToolkitFiles(kavsetup::kResultNoDialog);
    }
    fl_open_display(display);
    // After the toolkit's own, which it sets as it takes the display.
    XSetIOErrorHandler(onDisplayLost);
    {
        kavsetup::ConfigWindow window;
        shownDialog = &window;
        endedWith = window.run();
        shownDialog = nullptr;
    }
    kavsetup::endKeepingToolkitFiles(endedWith);
}
