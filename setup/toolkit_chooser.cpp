#include "toolkit_chooser.h"

#include "kavplat/latin1.h"
#include "toolkit_settings.h"
#include "private_member.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/filename.H>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kavsetup {
namespace {

static_assert(FL_API_VERSION == 10308,
              "another FLTK release: compare its file chooser's windows and favourites menu with what is "
              "changed here, then name its version");

// The private members reached (private_member.h): the chooser's windows,
// the callback by which its main window is known, its name field, its OK
// button, and its preview box with the buffer it shows a text file's
// beginning from.
struct MainWindow {
    using type = Fl_Double_Window* Fl_File_Chooser::*;
    friend type reach(MainWindow);
};
struct FavouritesWindow {
    using type = Fl_Double_Window* Fl_File_Chooser::*;
    friend type reach(FavouritesWindow);
};
struct MainWindowCallback {
    using type = void (*)(Fl_Double_Window*, void*);
    friend type reach(MainWindowCallback);
};
struct NameField {
    using type = Fl_File_Input* Fl_File_Chooser::*;
    friend type reach(NameField);
};
struct OkButton {
    using type = Fl_Return_Button* Fl_File_Chooser::*;
    friend type reach(OkButton);
};
struct PreviewBox {
    using type = Fl_Box* Fl_File_Chooser::*;
    friend type reach(PreviewBox);
};
struct PreviewText {
    using type = char (Fl_File_Chooser::*)[2048];
    friend type reach(PreviewText);
};
template struct Reach<MainWindow, &Fl_File_Chooser::window>;
template struct Reach<NameField, &Fl_File_Chooser::fileName>;
template struct Reach<OkButton, &Fl_File_Chooser::okButton>;
template struct Reach<PreviewBox, &Fl_File_Chooser::previewBox>;
template struct Reach<PreviewText, &Fl_File_Chooser::preview_text_>;
template struct Reach<FavouritesWindow, &Fl_File_Chooser::favWindow>;
template struct Reach<MainWindowCallback, &Fl_File_Chooser::cb_window>;

// A label is centred in its button with room to each side, as the chooser
// sizes its own "OK" button (the label plus 40 pixels, of which the return
// key symbol takes 20).
int widthFor(Fl_Button& button) {
    int width = 0, height = 0;
    button.measure_label(width, height);
    return width + (dynamic_cast<Fl_Return_Button*>(&button) ? 40 : 20);
}

// Symbols ("@8>") and the one-letter "X" of the favourites' delete button
// stand in square buttons, as the arrows beside it; a check button's label
// stands beside its box.
bool hasTextLabel(const Fl_Button& button) {
    return button.label() && button.label()[0] && button.label()[1] && button.label()[0] != '@' &&
           !dynamic_cast<const Fl_Light_Button*>(&button);
}

// Widens the buttons of a row (the buttons of a group that stand at one
// height) to the left where their labels need it, keeping the row's right
// edge and the gaps between them; the buttons to their left move along.
void fitButtonRows(Fl_Group& group) {
    std::vector<Fl_Button*> buttons;
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* inner = child->as_group()) fitButtonRows(*inner);
        if (auto* button = dynamic_cast<Fl_Button*>(child); button && hasTextLabel(*button)) buttons.push_back(button);
    }
    std::sort(buttons.begin(), buttons.end(), [](const Fl_Button* a, const Fl_Button* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() > b->x();
    });
    bool moved = false;
    int newLeftOfNext = 0, oldLeftOfNext = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Fl_Button& button = *buttons[i];
        int right = button.x() + button.w();
        if (i > 0 && buttons[i - 1]->y() == button.y())
            right = std::min(right, newLeftOfNext - (oldLeftOfNext - right));
        const int width = std::max(button.w(), widthFor(button));
        oldLeftOfNext = button.x();
        newLeftOfNext = right - width;
        if (newLeftOfNext != button.x() || width != button.w()) {
            button.resize(newLeftOfNext, button.y(), width, button.h());
            moved = true;
        }
    }
    if (moved) {
        // Later resizing of the window starts from the new places.
        group.init_sizes();
        group.redraw();
    }
}

// The favourites menu came with the toolkit's English shortcuts (Alt+A,
// Alt+M, Alt+F, Alt+H). An entry with a letter for its shortcut gets the
// first letter of its label, and none where that is no letter (the home
// folder's path); the favourite folders keep their digits.
void matchShortcuts(Fl_Menu_Button& menu) {
    for (int i = 0; i < menu.size(); ++i) {
        Fl_Menu_Item& item = const_cast<Fl_Menu_Item&>(menu.menu()[i]);
        if (!item.label() || !(item.shortcut() & FL_ALT)) continue;
        const int key = item.shortcut() & FL_KEY_MASK;
        if (!std::isalpha(key)) continue;
        const unsigned char first = static_cast<unsigned char>(item.label()[0]);
        item.shortcut(first < 0x80 && std::isalpha(first) ? FL_ALT + std::tolower(first) : 0);
    }
}

void fitMenus(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* menu = dynamic_cast<Fl_Menu_Button*>(child)) matchShortcuts(*menu);
        else if (auto* inner = child->as_group()) fitMenus(*inner);
    }
}

// The chooser's own handling of its name field, called on every change. It
// makes a relative name absolute against the process's working folder, not
// the folder it shows, and puts the cursor before the text it sets, so that
// each further key lands at the start; where the text holds a "~" or "$",
// it expands one at the start of any part of a path as soon as it is typed
// ("~" is the home folder before a user's name can follow it), then selects
// the whole field with the cursor at its start, so that the next key
// replaces all of it; and a path typed from "/" on leaves the folder it
// shows for the list of file systems, which empties the field under the
// cursor.
Fl_Callback* chooserNameCallback = nullptr;
// The chooser's OK button, which takes the name field's text as it stands.
Fl_Callback* chooserOkCallback = nullptr;

bool isVariableNameCharacter(char c, bool first) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '_' || (byte < 0x80 && (std::isalpha(byte) || (!first && std::isdigit(byte))));
}

// The home folder a shell gives "~" (user empty) or "~user"; none where
// there is no such user.
std::optional<std::string> homeFolder(const std::string& user) {
    if (user.empty()) {
        if (const char* home = std::getenv("HOME")) return std::string(home);
    }
    const passwd* entry = user.empty() ? getpwuid(getuid()) : getpwnam(user.c_str());
    if (!entry || !entry->pw_dir) return std::nullopt;
    return std::string(entry->pw_dir);
}

// The typed text as the name it stands for, or none while its start may
// still grow: a "~" or "~user" up to the first "/", or a "$NAME" (a letter
// or "_", then letters, digits and "_"), with nothing typed after it yet
// and the name not taken. Such a start is read as a shell reads it (the
// home folder, the user's, the variable's value); one that names no user or
// variable stays as typed. A name that is then still relative is taken in
// the folder the chooser shows. Only the start changes.
std::optional<std::string> nameTaken(const std::string& typed, const std::string& folder, bool taken) {
    std::string name = typed;
    size_t length = 0;
    std::optional<std::string> value;
    if (!typed.empty() && typed[0] == '~') {
        length = std::min(typed.find('/'), typed.size());
        if (length == typed.size() && !taken) return std::nullopt;
        value = homeFolder(typed.substr(1, length - 1));
    } else if (!typed.empty() && typed[0] == '$') {
        while (++length < typed.size() && isVariableNameCharacter(typed[length], length == 1)) {}
        if (length == typed.size() && !taken) return std::nullopt;
        if (const char* set = length > 1 ? std::getenv(typed.substr(1, length - 1).c_str()) : nullptr) value = set;
    }
    if (value) {
        // A folder ending in "/" before the "/" typed after it: one of them.
        if (!value->empty() && value->back() == '/' && length < typed.size()) value->pop_back();
        name.replace(0, length, *value);
    }
    if (!name.empty() && name[0] != '/' && !folder.empty()) name.insert(0, folder == "/" ? folder : folder + "/");
    return name;
}

// The name field's path bar, a row of buttons along its top, one for each
// folder of its text, sets the text to the folder clicked as the mouse
// button is let go over it, or anywhere after a press on it: the release
// goes to the field then. A middle click below it pastes, which may change
// the text while that release is handled. Asked in the field's own
// callback only: a release that reaches another widget first (OK's) is no
// click on the path bar.
bool clickedOnPathBar(const Fl_Input& field) {
    const int barHeight = 10;  // DIR_HEIGHT of the toolkit's Fl_File_Input.cxx
    return Fl::event() == FL_RELEASE &&
           (Fl::event_y() < field.y() + barHeight || Fl::event_button() != FL_MIDDLE_MOUSE);
}

bool isEnter(int key) { return key == FL_Enter || key == FL_KP_Enter; }

// Of the dialog's choosers the log file's takes new names, a folder
// chooser none.
bool isFolderChooser(Fl_File_Chooser& chooser) { return (chooser.type() & Fl_File_Chooser::CREATE) == 0; }

// The names a chooser takes: the log file's any name but a folder's, a
// folder chooser an existing folder's only, where the toolkit's took an
// existing file's too.
bool takes(Fl_File_Chooser& chooser, const char* name) {
    const bool isFolder = fl_filename_isdir(name) != 0;
    return isFolderChooser(chooser) ? isFolder : !isFolder;
}

void askForAnExistingFolder() { fl_alert("%s", Fl_File_Chooser::existing_file_label); }

// A name holding a "~" or "$" where nameTaken leaves it (past its start,
// or a start that names no user or variable) stays as typed, out of the
// sight of the chooser's handling, which would expand it, and without its
// completion and change of folder. OK and Enter take it as they take
// another: OK where the chooser takes it, Enter opening the folder it
// names, taking it, or, in a folder chooser, asking for an existing one. A
// click on the path bar opens the folder clicked, as the chooser opens it
// for another name.
void takeAsTyped(Fl_File_Chooser& chooser, const std::string& name, bool pathBarClick) {
    Fl_Return_Button& ok = *(chooser.*reach(OkButton()));
    const bool taken = takes(chooser, name.c_str());
    if (taken || isFolderChooser(chooser)) ok.activate();
    else ok.deactivate();
    if (!pathBarClick && !isEnter(Fl::event_key())) return;
    std::string folder = name;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (pathBarClick) {
        if (folder != chooser.directory()) chooser.directory(folder.c_str());
        return;
    }
    if (fl_filename_isdir(name.c_str()) && folder != chooser.directory()) chooser.directory(folder.c_str());
    else if (taken) chooserOkCallback(&ok, ok.user_data());
    else if (isFolderChooser(chooser)) askForAnExistingFolder();
}

// What is typed into the name field is the name taken (nameTaken). The text
// is made absolute here, the cursor kept where it was in it, before the
// chooser's own handling sees it; where that handling leaves the text as it
// was, the cursor stays where it was. A start that may still grow is left
// as typed, out of the chooser's sight: its handling would expand it; so is
// a name holding a "~" or "$" elsewhere (takeAsTyped).
void takeName(Fl_Input& field, void* data, bool taken, bool pathBarClick) {
    auto* chooser = static_cast<Fl_File_Chooser*>(field.window()->user_data());
    const std::string folder = chooser->directory();
    const std::optional<std::string> name = nameTaken(field.value(), folder, taken);
    if (!name) return;
    const std::string& text = *name;
    const int shift = static_cast<int>(text.size()) - static_cast<int>(std::strlen(field.value()));
    const int position = std::max(0, field.position() + shift), mark = std::max(0, field.mark() + shift);
    if (!text.empty() && text[0] == '/' && text.find('/', 1) == std::string::npos && folder != "/") {
        // A name right below the root: the chooser shows the root first, so
        // that its own handling finds the folder it shows.
        chooser->directory("/");
    }
    if (text != field.value()) field.value(text.c_str());
    field.position(position, mark);
    if (text.find_first_of("~$") != std::string::npos) {
        takeAsTyped(*chooser, text, pathBarClick);
        return;
    }
    // The chooser's handling takes an existing file's name with Enter, also
    // in a folder chooser.
    if (isEnter(Fl::event_key()) && isFolderChooser(*chooser) && access(text.c_str(), F_OK) == 0 &&
        !fl_filename_isdir(text.c_str())) {
        askForAnExistingFolder();
        return;
    }
    chooserNameCallback(&field, data);
    if (!chooser->shown()) return;
    // The chooser completes a name as it is typed; after a "/" there is no
    // name yet, and the one entry of a folder without subfolders ("..")
    // would be offered as its completion.
    const std::string shown = field.value();
    const bool completedNothing = !text.empty() && text.back() == '/' && shown.compare(0, text.size(), text) == 0;
    if (shown == text || completedNothing) {
        if (shown != text) field.value(text.c_str());
        field.position(position, mark);
    }
}

void takeTypedName(Fl_Widget* widget, void* data) {
    auto& field = *static_cast<Fl_Input*>(widget);
    takeName(field, data, isEnter(Fl::event_key()), clickedOnPathBar(field));
}

// OK takes a start left as typed as Enter does: the chooser's handling then
// sees the name it stands for, as if typed (as Enter where OK was pressed
// with it, which answers the name then), and OK takes it where the chooser
// still lets it (not a folder's name in the log file's chooser). A folder
// chooser takes an existing folder's name only and asks for one on
// another, as Enter does: the toolkit's OK took a missing folder it was
// opened on and an existing file's name.
void takeTypedNameOnOk(Fl_Widget* button, void* data) {
    auto* chooser = static_cast<Fl_File_Chooser*>(button->window()->user_data());
    Fl_Input& field = *(chooser->*reach(NameField()));
    bool answered = false;
    if (!nameTaken(field.value(), chooser->directory(), false)) {
        takeName(field, field.user_data(), true, false);
        answered = isEnter(Fl::event_key());
    }
    if (!chooser->shown()) return;
    if (!isFolderChooser(*chooser)) {
        if (button->active()) chooserOkCallback(button, data);
        return;
    }
    if (field.value()[0] && !takes(*chooser, field.value())) {
        if (!answered) askForAnExistingFolder();
        return;
    }
    chooserOkCallback(button, data);
}

// An empty file's preview reads as the chooser's other texts.
void previewInGerman(Fl_File_Chooser& chooser) {
    Fl_Box& preview = *(chooser.*reach(PreviewBox()));
    const char* shown = preview.label();
    if (shown && shown != chooser.*reach(PreviewText()) && std::strcmp(shown, "<empty file>") == 0)
        preview.label("<leere Datei>");
}

} // namespace

void useGermanChooserTexts() {
    struct Text {
        const char** text;
        const char* german;  // ISO-8859-1
    };
    // Alt+T opens the list of filters, as the "T" of its label "Typ:" says.
    // The chooser adds an entry for every file where no filter shows "(*)";
    // the log-file chooser's "Alle Dateien (*)" stands in its place. Only a
    // folder chooser asks for an existing name (where Enter names none): the
    // log file's takes new names.
    const Text texts[] = {
        {&Fl_File_Chooser::show_label, "&Typ:"},
        {&Fl_File_Chooser::favorites_label, "Favoriten"},
        {&Fl_File_Chooser::add_favorites_label, "Zu den Favoriten hinzufügen"},
        {&Fl_File_Chooser::manage_favorites_label, "Favoriten verwalten"},
        {&Fl_File_Chooser::filesystems_label, "Dateisysteme"},
        {&Fl_File_Chooser::all_files_label, "Alle Dateien (*)"},
        {&Fl_File_Chooser::custom_filter_label, "Eigener Filter"},
        {&Fl_File_Chooser::existing_file_label, "Bitte wählen Sie ein vorhandenes Verzeichnis aus."},
        {&Fl_File_Chooser::filename_label, "Dateiname:"},
        {&Fl_File_Chooser::new_directory_label, "Name des neuen Verzeichnisses:"},
        {&Fl_File_Chooser::new_directory_tooltip, "Neues Verzeichnis erstellen"},
        {&Fl_File_Chooser::preview_label, "Vorschau"},
        {&Fl_File_Chooser::save_label, "Speichern"},
        {&Fl_File_Chooser::hidden_label, "Versteckte Dateien anzeigen"},
        {&Fl_Native_File_Chooser::file_exists_message, "Die Datei existiert bereits. Soll sie ersetzt werden?"},
        {&fl_cancel, "Abbrechen"},
    };
    // The toolkit keeps the pointers; the UTF-8 copies live to the end.
    static std::vector<std::string> utf8;
    if (!utf8.empty()) return;
    for (const Text& text : texts) utf8.push_back(kavplat::latin1ToUtf8(text.german));
    for (size_t i = 0; i < utf8.size(); ++i) *texts[i].text = utf8[i].c_str();
}

Fl_Window* chooserWindow(Fl_File_Chooser& chooser) { return chooser.*reach(MainWindow()); }
Fl_Window* favouritesWindow(Fl_File_Chooser& chooser) { return chooser.*reach(FavouritesWindow()); }

void adaptShownChoosers(void*) {
    if (!runsOnTheBuiltToolkit()) return;
    const auto mainWindowCallback = reinterpret_cast<Fl_Callback*>(reach(MainWindowCallback()));
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (window->callback() != mainWindowCallback || !window->user_data()) continue;
        auto& chooser = *static_cast<Fl_File_Chooser*>(window->user_data());
        for (Fl_Window* own : {chooserWindow(chooser), favouritesWindow(chooser)}) {
            fitButtonRows(*own);
            fitMenus(*own);
        }
        Fl_File_Input& field = *(chooser.*reach(NameField()));
        if (field.callback() != takeTypedName) {
            chooserNameCallback = field.callback();
            field.callback(takeTypedName);
        }
        Fl_Return_Button& ok = *(chooser.*reach(OkButton()));
        if (ok.callback() != takeTypedNameOnOk) {
            chooserOkCallback = ok.callback();
            ok.callback(takeTypedNameOnOk);
        }
        // OK in a folder chooser answers any name (takeTypedNameOnOk); the
        // toolkit greys it out for a missing folder's.
        if (isFolderChooser(chooser) && field.value()[0]) ok.activate();
        previewInGerman(chooser);
    }
}

} // namespace kavsetup
