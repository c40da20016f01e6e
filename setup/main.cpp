// kavsetup: edits the configuration of the Kavrel-Checkwerk.
// Exit code 1 after saving, 2 after cancelling, -1 when no dialog can be
// shown, when the display is lost while it is open and when a library ends
// the process while it is open.
#include "config_window.h"
#include "kavplat/latin1.h"
#include "toolkit_settings.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

const kavsetup::ConfigWindow* shownDialog = nullptr;
int endedWith = kavsetup::kResultNone;  // once the dialog's window is gone

// The console shows UTF-8, whatever the dialog's own texts are.
void say(const std::string& latin1) { std::fputs(kavplat::latin1ToUtf8(latin1).c_str(), stderr); }

// Ends the process when something other than the dialog ends it. A dialog
// that had already ended keeps its result: a save that reached the store is
// no failure. One still open ends with -1 and the message, nothing saved.
[[noreturn]] void endUnasked(const std::string& message) {
    const int ended = shownDialog ? shownDialog->result() : endedWith;
    if (ended == kavsetup::kResultNone) say(message);
    kavsetup::endKeepingToolkitFiles(ended == kavsetup::kResultNone ? kavsetup::kResultNoDialog : ended);
}

// Xlib calls this when a connection to the display breaks (the X server
// ends, an ssh connection drops, the session logs out) and ends the process
// itself should it return; the toolkit's own handler ends it with 1, the
// code of a save.
int onDisplayLost(Display* display) {
    endUnasked(std::string("kavsetup: Die Verbindung zur grafischen Anzeige \"") + DisplayString(display) +
               "\" ist abgebrochen; der Konfigurationsdialog wurde beendet, ohne zu speichern.\n");
}

// Every ending the program means leaves through _exit and runs no exit
// handlers; this one runs only where a library calls exit(), as the
// desktop's toolkit does on an error of the X protocol and the toolkit on a
// fatal error, with 1, the code of a save. Registered as main starts, it
// runs before the handlers registered earlier, the static objects of the
// libraries the program starts with among them (the toolkit's print
// settings, which would be written back); those registered later (libXau's
// and harfbuzz's as they are first used, the German chooser texts') run
// before it, and none of them writes a file.
void onExitUnasked() {
    endUnasked("kavsetup: Der Konfigurationsdialog wurde unerwartet beendet, ohne zu speichern.\n");
}

bool displayLostHandlerKept = false;

using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);

SetIOErrorHandler xlibsSetIOErrorHandler() {
    static const auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(RTLD_NEXT, "XSetIOErrorHandler"));
    return set;
}

} // namespace

// Xlib keeps one handler of broken connections for the whole process, and
// the desktop's toolkit sets its own as it starts, that is as its file
// chooser opens for the first time, with the dialog open; GTK's ends the
// process with 1. This definition stands in front of Xlib's for every
// library (the program exports it; see CMakeLists.txt), so that no library
// replaces the dialog's handler once it is set.
extern "C" XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    if (displayLostHandlerKept) return onDisplayLost;
    return xlibsSetIOErrorHandler()(handler);
}

int main() {
    std::atexit(onExitUnasked);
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
    xlibsSetIOErrorHandler()(onDisplayLost);
    displayLostHandlerKept = true;
    {
        kavsetup::ConfigWindow window;
        shownDialog = &window;
        endedWith = window.run();
        shownDialog = nullptr;
    }
    kavsetup::endKeepingToolkitFiles(endedWith);
}
