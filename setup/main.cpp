// kavsetup: edits the configuration of the Kavrel-Checkwerk.
// Exit code 1 after saving, 2 after cancelling, -1 when no dialog can be shown.
#include "config_window.h"
#include "kavplat/latin1.h"
#include "toolkit_settings.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    // FLTK ends the process from inside when it cannot reach a display; ask
    // first, so a missing display is a message and an exit code.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        std::string message = name && *name
                                  ? std::string("kavsetup: Die grafische Anzeige \"") + name +
                                        "\" kann nicht geöffnet werden; der Konfigurationsdialog wird nicht angezeigt.\n"
                                  : std::string("kavsetup: DISPLAY ist nicht gesetzt; der Konfigurationsdialog wird "
                                                "nicht angezeigt.\n");
        // The console shows UTF-8, whatever the dialog's own texts are.
        std::fputs(kavplat::latin1ToUtf8(message).c_str(), stderr);
        return kavsetup::kResultNoDialog;
    }
    fl_open_display(display);
    int result = kavsetup::kResultCancelled;
    {
        kavsetup::ConfigWindow window;
        result = window.run();
    }
    kavsetup::endKeepingToolkitFiles(result);
}
