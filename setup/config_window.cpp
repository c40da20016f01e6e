#include "config_window.h"

#include "kavplat/latin1.h"
#include "text_wrap.h"
#include "toolkit_chooser.h"
#include "toolkit_settings.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace kavsetup {

using kavplat::latin1ToUtf8;

namespace {
#include "images/banner.xpm"
#include "images/folder.xpm"
#include "images/wrench.xpm"

// The dialog was laid out in dialog units of a narrow 8-point font; these
// factors turn them into pixels that leave room for the wider toolkit font.
int px(double dialogUnitsX) { return static_cast<int>(dialogUnitsX * 1.75 + 0.5); }
int py(double dialogUnitsY) { return static_cast<int>(dialogUnitsY * 1.625 + 0.5); }

struct CommandTarget {
    ConfigController* controller;
    int id;
};

void onWidgetCommand(Fl_Widget*, void* data) {
    auto* target = static_cast<CommandTarget*>(data);
    target->controller->onCommand(target->id);
}

// Esc and the close box both reach the window callback; both mean "Abbrechen".
void onWindowClose(Fl_Widget*, void* data) { static_cast<ConfigController*>(data)->onCommand(kCancel); }

// In a dialog, Enter presses the button that has the focus; the default
// button ("Speichern") takes it only while no other button has it. The
// toolkit offers Enter to the focused widget first, then to every shortcut.
class PushButton : public Fl_Button {
public:
    using Fl_Button::Fl_Button;
    int handle(int event) override {
        if (event == FL_KEYBOARD && Fl::focus() == this &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            simulate_key_action();
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }
};

// The log-level list as a closed drop-down list is used from the keyboard:
// it shows its focus, Up and Left step to the level before, Down and Right
// to the next, Home and End to the first and the last, a digit picks the
// level that its entry starts with, and the focus stays; Space opens it.
class LevelList : public Fl_Choice {
public:
    using Fl_Choice::Fl_Choice;
    int handle(int event) override {
        if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) && size() > 1) {
            const int last = size() - 2;  // the menu ends with an empty item
            int index = -1;
            const int key = Fl::event_key();
            if (key == FL_Up || key == FL_Left) index = std::max(value() - 1, 0);
            else if (key == FL_Down || key == FL_Right) index = std::min(value() + 1, last);
            else if (key == FL_Home) index = 0;
            else if (key == FL_End) index = last;
            else if (Fl::event_length() == 1 && Fl::event_text()[0] >= '0' && Fl::event_text()[0] - '0' <= last)
                index = Fl::event_text()[0] - '0';
            if (index >= 0) {
                if (index != value()) {
                    picked(menu() + index);
                    redraw();
                }
                return 1;
            }
        }
        return Fl_Choice::handle(event);
    }

protected:
    // The toolkit draws the focus box around the entry shown, and none while
    // no entry is selected (as after "Der Log-Level wurde nicht angegeben."):
    // then it is drawn here, where the toolkit would draw it.
    void draw() override {
        Fl_Choice::draw();
        if (mvalue() || Fl::focus() != this) return;
        const Fl_Boxtype face = Fl::scheme() ? FL_UP_BOX : FL_DOWN_BOX;
        const int dx = Fl::box_dx(face), dy = Fl::box_dy(face);
        const int arrowWidth = 20;
        draw_focus(box(), x() + dx, y() + dy + 1, w() - arrowWidth - 2 * dx, h() - 2 * dy - 2);
    }
};

} // namespace

struct ConfigWindow::Widgets {
    Fl_Pixmap bannerImage{banner_xpm};
    Fl_Pixmap folderImage{folder_xpm};
    Fl_Pixmap wrenchPixmap{wrench_xpm};
    Fl_RGB_Image wrenchImage{&wrenchPixmap, FL_GRAY};
    std::map<int, Fl_Input*> edits;
    std::map<int, Fl_Widget*> focusable;
    Fl_Choice* logLevel = nullptr;
    // FLTK keeps label pointers; the UTF-8 copies live here.
    std::vector<std::unique_ptr<std::string>> labels;
    std::vector<std::unique_ptr<CommandTarget>> commandTargets;
    // Declared last, so the widgets go before the images and texts they show.
    std::unique_ptr<Fl_Double_Window> window;

    const char* keep(const std::string& latin1) {
        labels.push_back(std::make_unique<std::string>(latin1ToUtf8(latin1)));
        return labels.back()->c_str();
    }

    void bindCommand(Fl_Widget* widget, ConfigController* controller, int id) {
        commandTargets.push_back(std::make_unique<CommandTarget>(CommandTarget{controller, id}));
        widget->callback(onWidgetCommand, commandTargets.back().get());
    }
};

namespace {

// The folder of a file's path: none for an empty path, "." for a bare name.
std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return path.empty() ? std::string() : std::string(".");
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ConfigWindow::ConfigWindow() : widgets_(new Widgets), controller_(*this) {
    readToolkitOptions();
    keepChooserSettingsInMemory();
    // Window managers and task bars name the dialog and its boxes after the program.
    Fl_Window::default_xclass("kavsetup");
    Fl::scheme("gtk+");
    FL_NORMAL_SIZE = 12;
    useGermanChooserTexts();
    Fl::add_check(adaptShownChoosers);
    Widgets& w = *widgets_;
    w.window.reset(new Fl_Double_Window(px(286), py(185), w.keep("Konfiguration des Kavrel-Checkwerks")));
    w.window->callback(onWindowClose, &controller_);
    w.window->icon(&w.wrenchImage);

    // The banner keeps its real size, as a bitmap would; the strip beside it
    // continues its white right edge.
    auto* banner = new Fl_Box(0, 0, px(286), 75);
    banner->image(&w.bannerImage);
    banner->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    banner->box(FL_FLAT_BOX);
    banner->color(FL_WHITE);

    struct Row {
        const char* label;
        int y;
        int edit;
        int button;
        const char* tip;
    };
    const Row rows[] = {
        {"Programmverzeichnis:", 54, kEditProgramDir, kChooseProgramDir, "Programmverzeichnis auswählen"},
        {"Eingabeverzeichnis:", 72, kEditInputDir, kChooseInputDir, "Eingabeverzeichnis auswählen"},
        {"Ausgabeverzeichnis:", 90, kEditOutputDir, kChooseOutputDir, "Ausgabeverzeichnis auswählen"},
        {"Log-Datei:", 108, kEditLogFile, kChooseLogFile, "Log-Datei auswählen"},
    };
    for (const Row& row : rows) {
        auto* label = new Fl_Box(px(7), py(row.y), px(82), py(12), w.keep(row.label));
        label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        auto* edit = new Fl_Input(px(90), py(row.y), px(162), py(12));
        w.edits[row.edit] = edit;
        w.focusable[row.edit] = edit;
        auto* choose = new PushButton(px(257), py(row.y - 1), px(15), py(14));
        choose->image(&w.folderImage);
        choose->tooltip(w.keep(row.tip));
        w.bindCommand(choose, &controller_, row.button);
    }

    auto* levelLabel = new Fl_Box(px(7), py(126), px(82), py(12), w.keep("Log-Level:"));
    levelLabel->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    w.logLevel = new LevelList(px(90), py(126), px(162), py(12));
    w.focusable[kListLogLevel] = w.logLevel;

    auto* save = new Fl_Return_Button(px(121), py(164), px(50), py(14), w.keep("&Speichern"));
    w.bindCommand(save, &controller_, kSave);
    auto* exportButton = new PushButton(px(175), py(164), px(50), py(14), w.keep("&Exportieren"));
    w.bindCommand(exportButton, &controller_, kExport);
    auto* cancel = new PushButton(px(230), py(164), px(50), py(14), w.keep("&Abbrechen"));
    w.bindCommand(cancel, &controller_, kCancel);

    w.window->end();
}

ConfigWindow::~ConfigWindow() = default;

int ConfigWindow::run() {
    fl_close = "OK";
    fl_ok = "OK";
    controller_.initDialog();
    // The dialog opens in the middle of the screen's work area.
    Fl_Double_Window& window = *widgets_->window;
    int screenX, screenY, screenW, screenH;
    Fl::screen_work_area(screenX, screenY, screenW, screenH);
    window.position(screenX + (screenW - window.w()) / 2, screenY + (screenH - window.h()) / 2);
    window.show();
    while (widgets_->window->shown()) Fl::wait();
    return result_ == kResultNone ? kResultCancelled : result_;
}

// The edits hold file-system names, which are UTF-8 as the toolkit's texts are.
std::string ConfigWindow::controlText(int id) const {
    auto it = widgets_->edits.find(id);
    return it == widgets_->edits.end() ? std::string() : it->second->value();
}

void ConfigWindow::setControlText(int id, const std::string& text) {
    auto it = widgets_->edits.find(id);
    if (it != widgets_->edits.end()) it->second->value(text.c_str());
}

void ConfigWindow::addLogLevelEntry(const std::string& text) {
    // add() reads "/", "&" and "_" as menu syntax; the entries contain none
    // but a "-", which it leaves alone. Menu items keep a copy of the text.
    widgets_->logLevel->add(latin1ToUtf8(text).c_str());
    widgets_->logLevel->value(-1);
}

int ConfigWindow::selectedLogLevel() const { return widgets_->logLevel->value(); }

void ConfigWindow::selectLogLevel(int index) {
    widgets_->logLevel->value(index);
    widgets_->logLevel->redraw();
}

void ConfigWindow::setFocus(int id) {
    auto it = widgets_->focusable.find(id);
    if (it != widgets_->focusable.end()) it->second->take_focus();
}

namespace {

// A message box is as wide as its longest line, plus its icon and margins.
constexpr int kMessageBoxFrame = 90;
constexpr int kWidestMessageLine = 600;

// The text of a message box in lines that keep the box within the screen,
// as the box's label shows it: there "@" starts a symbol and "@@" is an "@".
std::string messageBoxLabel(const std::string& utf8Text) {
    int screenX, screenY, screenW, screenH;
    Fl::screen_work_area(screenX, screenY, screenW, screenH);
    const int widest = std::max(100, std::min(kWidestMessageLine, screenW - kMessageBoxFrame - 40));
    fl_font(fl_message_font_, fl_message_size_ == -1 ? FL_NORMAL_SIZE : fl_message_size_);
    auto width = [](const std::string& line) { return fl_width(line.c_str(), static_cast<int>(line.size())); };
    const std::string wrapped = wrapText(utf8Text, widest, width);
    std::string label;
    for (char c : wrapped) label += c == '@' ? std::string("@@") : std::string(1, c);
    return label;
}

// A message box stands over the dialog, as a box with an owner window
// does, and within the work area of the dialog's screen. The toolkit puts
// its box under the mouse pointer, or, told not to, where the box stands
// already; it sizes the box only as it opens it (FLTK 1.3.8's fl_ask.cxx,
// resizeform()): the text with a margin of 10 pixels, at least 340 by 30,
// right of a 50-pixel icon, above its one button, which is as wide as its
// label plus 50 and at least 25 high, within a margin of 10. The same size
// is worked out here beforehand, and the box placed for it.
void placeMessageBoxOver(const Fl_Window& owner, const std::string& label) {
    Fl_Window* box = fl_message_icon()->window();
    fl_font(fl_message_font_, fl_message_size_ == -1 ? FL_NORMAL_SIZE : fl_message_size_);
    int textWidth = 0, textHeight = 0;
    fl_measure(label.c_str(), textWidth, textHeight);
    textWidth = std::max(textWidth + 10, 340);
    textHeight = std::max(textHeight + 10, 30);
    for (int i = 0; i < box->children(); ++i) {
        if (const auto* button = dynamic_cast<const Fl_Button*>(box->child(i))) {
            fl_font(button->labelfont(), button->labelsize());
            break;
        }
    }
    int buttonWidth = 0, buttonHeight = 0;
    fl_measure(fl_close, buttonWidth, buttonHeight);
    buttonWidth += 50;
    buttonHeight = std::max(buttonHeight + 10, 25);
    const int width = std::max(textWidth + 10 + 50, buttonWidth - 10) + 20;
    const int height = buttonHeight + 30 + textHeight;

    const int centreX = owner.x() + owner.w() / 2, centreY = owner.y() + owner.h() / 2;
    int screenX, screenY, screenW, screenH;
    Fl::screen_work_area(screenX, screenY, screenW, screenH, centreX, centreY);
    const int x = std::max(screenX, std::min(centreX - width / 2, screenX + screenW - width));
    const int y = std::max(screenY, std::min(centreY - height / 2, screenY + screenH - height));
    box->position(x, y);
}

} // namespace

void ConfigWindow::messageBox(const std::string& text, const std::string& title, BoxIcon icon) {
    std::string utf8Title = latin1ToUtf8(title);
    fl_message_title(utf8Title.c_str());
    const std::string label = messageBoxLabel(latin1ToUtf8(text));
    placeMessageBoxOver(*widgets_->window, label);
    // The toolkit's own chooser places its questions under the pointer still.
    const int underThePointer = fl_message_hotspot();
    fl_message_hotspot(0);
    if (icon == BoxIcon::Error)
        fl_alert("%s", label.c_str());
    else
        fl_message("%s", label.c_str());
    fl_message_hotspot(underThePointer);
}

namespace {

std::string pathIn(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A chooser opens on the folder the field names; a relative one (a bare
// file name's is ".") is taken from the folder kavsetup was started in, as
// kavrun takes it from its own.
std::string absoluteFolder(const std::string& folder) {
    if (folder.empty() || folder[0] == '/') return folder;
    char* current = getcwd(nullptr, 0);
    if (!current) return folder;
    std::string absolute = current;
    std::free(current);
    return folder == "." ? absolute : pathIn(absolute, folder);
}

// The toolkit's choosers show a filter as its name followed by its pattern
// in parentheses, and read the pattern back from what they show, from its
// first "(" on: "Log-Dateien (*.LOG)" with "*.log" showed as "Log-Dateien
// (*.LOG)(*.log)" and matched no file in the toolkit's own chooser. A
// description that ends in a pattern in parentheses is handed over split
// there, so it is shown as it is and its pattern is the one matched
// (without regard to case, as the choosers match).
std::string chooserFilter(const std::string& description, const std::string& pattern) {
    const size_t open = description.rfind('(');
    if (open != std::string::npos && description.size() > open + 2 && description.back() == ')')
        return description.substr(0, open) + "\t" + description.substr(open + 1, description.size() - open - 2);
    return description + "\t" + pattern;
}

// The toolkit's own chooser asks and warns in boxes of its own (the name of
// a new folder, a folder that cannot be made); they carry the chooser's
// title, as the dialog's boxes carry one.
class BoxTitleDuring {
public:
    explicit BoxTitleDuring(const std::string& title) { fl_message_title_default(title.c_str()); }
    ~BoxTitleDuring() { fl_message_title_default(nullptr); }
    BoxTitleDuring(const BoxTitleDuring&) = delete;
    BoxTitleDuring& operator=(const BoxTitleDuring&) = delete;
};

} // namespace

bool ConfigWindow::browseForFolder(const std::string& prompt, const std::string& initialFolder,
                                   std::string* chosen) {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    std::string utf8Prompt = latin1ToUtf8(prompt);
    chooser.title(utf8Prompt.c_str());
    const std::string folder = absoluteFolder(initialFolder);
    if (!folder.empty()) chooser.directory(folder.c_str());
    BoxTitleDuring boxTitle(utf8Prompt);
    if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename()) return false;
    *chosen = chooser.filename();
    return true;
}

bool ConfigWindow::openFile(const OpenFileRequest& request, std::string* chosen) {
    // The log file usually does not exist before the first check, so the
    // chooser must accept a new name: an open-file chooser of the toolkit
    // only takes existing files. Without SAVEAS_CONFIRM an existing file is
    // taken without an overwrite question, as the open-file dialog did.
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    std::string utf8Title = latin1ToUtf8(request.title);
    chooser.title(utf8Title.c_str());
    std::string filters;
    for (const auto& filter : request.filters) {
        if (!filters.empty()) filters += "\n";
        filters += chooserFilter(latin1ToUtf8(filter.first), latin1ToUtf8(filter.second));
    }
    chooser.filter(filters.c_str());
    chooser.filter_value(request.filterIndex - 1);
    const std::string directory = absoluteFolder(parentDirectory(request.initialPath));
    const std::string file = baseName(request.initialPath);
    if (!directory.empty()) chooser.directory(directory.c_str());
    // The toolkit's own chooser takes a preselected bare name in the
    // process's working folder, not in the folder it was handed; the
    // desktop's takes only the name of the path.
    if (!file.empty()) chooser.preset_file(pathIn(directory, file).c_str());
    BoxTitleDuring boxTitle(utf8Title);
    if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename()) return false;
    *chosen = chooser.filename();
    return true;
}

void ConfigWindow::endDialog(int result) {
    result_ = result;
    widgets_->window->hide();
}

} // namespace kavsetup
