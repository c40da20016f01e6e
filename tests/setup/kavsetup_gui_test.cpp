// The real kavsetup window on a virtual X server, driven with the keyboard.
#include "child.h"
#include "process.h"
#include "read_file.h"
#include "temp_dir.h"
#include "toolkit_chooser.h"
#include "toolkit_settings.h"


#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

// After the test's own headers: the toolkit's drawing header brings X11's
// macros along.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

// The toolkit's font matching, used in this process by the chooser test,
// keeps caches that are never freed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace kavsetup {
namespace {

using kavtest::fileExists;
using kavtest::readFile;
using kavtest::TempDir;
using kavtest::writeFile;

using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

const char kTitle[] = "Konfiguration des Kavrel-Checkwerks";

std::string kavsetupPath() { return kavtest::binDir() + "/kavsetup"; }

// Exit code of the child, or -2 when it did not end in time (it is killed then).
int waitFor(pid_t pid, int seconds) {
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

class VirtualDisplay {
public:
    // Empty name when the server did not come up.
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        int quiet = open("/dev/null", O_WRONLY);
        pid_ = kavtest::startProgram(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {},
            "", quiet, quiet);
        close(quiet);
        close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&wait, 1, 60000) > 0) {
            ssize_t n = read(fds[0], number, sizeof number - 1);
            if (n > 0) name_ = ":" + std::string(number, static_cast<size_t>(n) - (number[n - 1] == '\n'));
        }
        close(fds[0]);
    }
    ~VirtualDisplay() { end(); }
    // Ends the X server, as a logout or a lost connection ends it for its clients.
    void end() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor(pid_, 10);
            pid_ = -1;
        }
    }
    const std::string& name() const { return name_; }

    // Runs an X client against this display; returns its exit code. The
    // clients speak UTF-8 (xdotool types the names' umlauts) also where the
    // test runs without a locale; Debian's C library always has C.UTF-8.
    int run(const std::string& command) const {
        return kavtest::runProgram("/bin/sh", {"-c", command}, "", {{"DISPLAY", name_}, {"LC_ALL", "C.UTF-8"}})
            .exitCode;
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Polls until done() holds; false only when it still does not after a
// minute, which no machine load explains.
template <class Done>
bool waitUntil(Done done) {
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool waitForFile(const std::string& path) {
    return waitUntil([&] { return fileExists(path); });
}

class KavsetupGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build requires every tool the window test drives (Xvfb, xdotool, xclip, xwd, convert).
        display_.reset(new VirtualDisplay);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        // The toolkit takes GTK's file chooser where GTK happens to be
        // installed and its own elsewhere; the test pins its own, so it
        // drives the same chooser on every machine.
        // Each of the toolkit's settings files holds a value continued on a
        // line of its own, as the toolkit writes values of more than 60
        // characters; its own reader takes such a file as changed.
        toolkitPrefs_ = scratch_.make(".fltk/fltk.org") + "/fltk.prefs";
        systemFolder_ = scratch_.make("etc-fltk");
        toolkitFiles_ = {
            {toolkitPrefs_, kToolkitPrefs + continued("[./andere]\nlang")},
            {scratch_.path() + "/.fltk/fltk.org/filechooser.prefs",
             "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: filechooser\n\n[.]\n\n" +
                 continued("favorite00:" + scratch_.path())},
            {scratch_.path() + "/.fltk/fltk.org/printers.prefs",
             "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: printers\n\n" +
                 continued("[./printers]\nbefehl")},
            {scratch_.make("etc-fltk/fltk.org") + "/fltk.prefs",
             "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n" +
                 continued("[./options]\nShowTooltips:1\n\n[./andere]\nlang")},
        };
        for (const auto& [path, content] : toolkitFiles_) {
            writeFile(path, content);
            // Dated back, so that a rewrite with the same content shows too.
            const utimbuf longAgo{1000000000, 1000000000};
            ASSERT_EQ(utime(path.c_str(), &longAgo), 0);
        }

        registry_ = scratch_.make("registry");
        programDir_ = scratch_.make("prog");
        key_ = scratch_.make("registry/Software/Kavrel/Checkwerk");
        writeFile(key_ + "/Programmverzeichnis", programDir_ + '\0');
        writeFile(key_ + "/Eingabeverzeichnis", "/daten/ein\0"s);
        writeFile(key_ + "/Ausgabeverzeichnis", "/daten/aus\0"s);
        // The dialog shows, exports and saves it in UTF-8.
        writeFile(key_ + "/Log-Datei", kUnsavedLogFile);
        writeFile(key_ + "/Log-Level", "dword:00000004");
    }

    // The toolkit keeps settings in files of its own below HOME; nothing of
    // them may outlive a run, not even a rewrite of the file the test put there.
    void TearDown() override {
        std::vector<std::string> seeded;
        for (const auto& [path, content] : toolkitFiles_) {
            if (!fileExists(path)) continue;  // a test that took the user's away
            seeded.push_back(path);
            struct stat st;
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mtime, 1000000000) << "the toolkit rewrote " << path;
            EXPECT_EQ(readFile(path), content);
        }
        std::vector<std::string> toolkitFiles;
        for (const std::string& folder : {scratch_.path() + "/.fltk", systemFolder_})
            if (fileExists(folder))
                for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                    if (entry.is_regular_file()) toolkitFiles.push_back(entry.path().string());
        std::sort(toolkitFiles.begin(), toolkitFiles.end());
        std::sort(seeded.begin(), seeded.end());
        EXPECT_EQ(toolkitFiles, seeded);
    }

    // The line of a settings file that starts with `start`, followed by a
    // value of 150 characters as the toolkit writes it: 60 characters, then
    // lines of 80 that begin with "+".
    static std::string continued(const std::string& start) {
        const std::string value(150, 'v');
        return start + ":" + value.substr(0, 60) + "\n+" + value.substr(60, 80) + "\n+" + value.substr(140) + "\n";
    }

    // Starts kavsetup (in the folder `from`, the test's own where empty) and
    // waits until its window is mapped; returns its pid.
    pid_t startDialog(const std::string& from = "") {
        std::string leaks = std::string("suppressions=") + KAVSETUP_TEST_DIR +
                            "/gui-leaks.supp:print_suppressions=0:exitcode=23";
        stderrPath_ = scratch_.path() + "/stderr.txt";
        int err = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The toolkit's file chooser keeps its list of recent files below
        // HOME; a scratch HOME keeps the user's own list out of the test.
        pid_t pid = kavtest::startProgram({kavsetupPath()},
                                          {{"DISPLAY", display_->name()},
                                           {"KAVREL_REGISTRY", registry_},
                                           {"LSAN_OPTIONS", leaks},
                                           {"HOME", scratch_.path()},
                                           {"KAVSETUP_TOOLKIT_SYSTEM_FOLDER", systemFolder_},
                                           {"XDG_DATA_HOME", scratch_.path()}},
                                          from, -1, err);
        close(err);
        window_ = scratch_.path() + "/window.txt";
        int found = display_->run("timeout 60 xdotool search --sync --onlyvisible --name '^"s + kTitle + "$' > '" +
                                  window_ + "'");
        EXPECT_EQ(found, 0) << "the dialog window did not appear";
        return pid;
    }

    // Focuses the window whose id is the first line of windowFile and types
    // the keys.
    void typeIn(const std::string& windowFile, const std::string& keys) {
        display_->run("xdotool windowfocus --sync $(head -1 '" + windowFile + "')");
        display_->run("xdotool key --delay 50 " + keys);
    }
    void typeInDialog(const std::string& keys) { typeIn(window_, keys); }

    // The text of the focused input field of a window (whose id is the first
    // line of windowFile), read through the clipboard: select all, copy, and
    // ask the X server for the clipboard's content.
    std::string focusedFieldText(const std::string& windowFile) {
        std::string copied = scratch_.path() + "/clipboard.txt";
        std::remove(copied.c_str());
        display_->run("xdotool windowfocus --sync $(head -1 '" + windowFile + "')");
        display_->run("xdotool key ctrl+a ctrl+c");
        display_->run("timeout 5 xclip -o -selection clipboard > '" + copied + "' 2>/dev/null");
        return readFile(copied);
    }

    // Waits until the focused field of the window satisfies `ready`: a
    // window that is mapped may still be filling in its fields, and keys
    // typed before that land among the text it fills in.
    template <class Ready>
    bool waitForFieldText(const std::string& windowFile, Ready ready, std::string* last) {
        return waitUntil([&] {
            *last = focusedFieldText(windowFile);
            return ready(*last);
        });
    }

    struct Geometry {
        int x = -1, y = -1, width = -1, height = -1;
    };
    // Where the window whose id is the first line of windowFile stands.
    Geometry windowGeometry(const std::string& windowFile) {
        std::string shell = scratch_.path() + "/geometry.txt";
        display_->run("xdotool getwindowgeometry --shell $(head -1 '" + windowFile + "') > '" + shell + "'");
        const std::string shape = readFile(shell);
        auto number = [&shape](const std::string& name) {
            size_t at = shape.find("\n" + name + "=");
            return at == std::string::npos ? -1 : std::atoi(shape.c_str() + at + name.size() + 2);
        };
        return {number("X"), number("Y"), number("WIDTH"), number("HEIGHT")};
    }

    // Waits until a visible window whose name matches the pattern appears;
    // its id goes to the file named windowFile.
    bool waitForWindow(const std::string& namePattern, const std::string& windowFile) {
        return display_->run("timeout 60 xdotool search --sync --onlyvisible --name '" + namePattern + "' > '" +
                             windowFile + "'") == 0;
    }

    bool isShown(const std::string& namePattern) {
        return display_->run("xdotool search --onlyvisible --name '" + namePattern + "' >/dev/null") == 0;
    }
    bool dialogIsShown() { return isShown("^"s + kTitle + "$"); }
    // Waits until no visible window's name matches the pattern.
    bool waitUntilGone(const std::string& namePattern) {
        return waitUntil([&] { return !isShown(namePattern); });
    }

    // The pixels of a window (whose id is the first line of windowFile), or
    // of a rectangle of it ("WIDTHxHEIGHT+X+Y").
    std::string windowPixels(const std::string& windowFile, const std::string& rectangle = "") {
        std::string pixels = scratch_.path() + "/pixels.rgb";
        display_->run("xwd -silent -id $(head -1 '" + windowFile + "') | convert xwd:- " +
                      (rectangle.empty() ? "" : "-crop " + rectangle + " ") + "rgb:'" + pixels + "'");
        return readFile(pixels);
    }
    std::string dialogPixels(int x, int y, int width, int height) {
        return windowPixels(window_, std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) +
                                         "+" + std::to_string(y));
    }

    // Clicks the left mouse button at a place of a window (whose id is the
    // first line of windowFile), in the window's own coordinates.
    void clickIn(const std::string& windowFile, int x, int y) {
        display_->run("xdotool mousemove --sync --window $(head -1 '" + windowFile + "') " + std::to_string(x) + " " +
                      std::to_string(y) + " click 1");
    }

    // Whether a box stands over the toolkit's chooser (whose id is the first
    // line of chooserFile): it carries the chooser's title, so it is another
    // visible window of that name. Its id goes to boxFile.
    bool boxOverChooser(const std::string& chooserFile, const std::string& titlePattern, const std::string& boxFile) {
        const std::string chooser = readFile(chooserFile);
        display_->run("xdotool search --onlyvisible --name '" + titlePattern + "' | grep -vx '" +
                      chooser.substr(0, chooser.find('\n')) + "' > '" + boxFile + "'");
        return !readFile(boxFile).empty();
    }

    // The toolkit's chooser keeps FLTK 1.3.8's layout of its name field: the
    // path bar, a row of buttons above the field's text (one for each folder
    // of the path it holds, the root's first), is the field's top 10 pixels,
    // and the field spans x 115 to 480 from y 300 of the chooser's window.
    static constexpr int kPathBarLeft = 115, kPathBarWidth = 365, kPathBarMiddle = 305;
    // Its OK button, widened with "Abbrechen" beside it, spans x 300 to
    // 385 and y 345 to 370.
    void clickOk(const std::string& chooserFile) { clickIn(chooserFile, 340, 357); }
    // Where the path bar's buttons stand: the middle of each, told apart by
    // the dark edges between them.
    std::vector<int> pathBarButtons(const std::string& chooserFile) {
        const std::string row = windowPixels(chooserFile, std::to_string(kPathBarWidth) + "x1+" +
                                                              std::to_string(kPathBarLeft) + "+" +
                                                              std::to_string(kPathBarMiddle));
        std::vector<int> edges;
        bool inEdge = false;
        for (size_t pixel = 0; pixel * 3 + 2 < row.size(); ++pixel) {
            const bool dark = static_cast<unsigned char>(row[pixel * 3]) < 128;
            if (dark && !inEdge) edges.push_back(kPathBarLeft + static_cast<int>(pixel));
            inEdge = dark;
        }
        std::vector<int> middles;
        for (size_t i = 0; i + 1 < edges.size(); ++i) middles.push_back((edges[i] + edges[i + 1]) / 2);
        return middles;
    }

    // Ends the X server under the dialog, which must then end as a lost
    // display ends it: -1 and the message that says so.
    void loseTheDisplay(pid_t dialog) {
        const std::string name = display_->name();
        display_->end();
        EXPECT_EQ(waitFor(dialog, 60), 255);
        EXPECT_EQ(readFile(stderrPath_), "kavsetup: Die Verbindung zur grafischen Anzeige \"" + name +
                                             "\" ist abgebrochen; der Konfigurationsdialog wurde beendet, ohne "
                                             "zu speichern.\n");
    }

    // Presses the Log-Datei button, seven tabs from the program folder's
    // field, and waits for its chooser, whose window id goes to the file
    // *chooser names; false where none appears.
    bool openLogFileChooser(std::string* chooser) {
        typeInDialog("Tab Tab Tab Tab Tab Tab Tab space");
        *chooser = scratch_.path() + "/chooser.txt";
        return waitForWindow("^Log-Datei ausw", *chooser);
    }

    // Lets the toolkit take the desktop's (GTK 2) chooser, as it does by
    // default where GTK 2 is installed; false where it is not.
    bool useDesktopChooser() {
        // As the toolkit looks for it, in a child: loading it here would
        // leave its caches to this process's leak check.
        const auto loads = [] { return dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY) ? 0 : 1; };
        if (kavtest::inChild(kavtest::ChildSetup(), loads) != 0) return false;
        auto& [path, content] = toolkitFiles_.front();
        content.replace(content.find("FNFCUsesGTK:0"), 13, "FNFCUsesGTK:1");
        writeFile(path, content);
        const utimbuf longAgo{1000000000, 1000000000};
        return utime(path.c_str(), &longAgo) == 0;
    }

    // Seeded by hand as ISO-8859-1, without NUL: a save writes it back in
    // UTF-8 with its NUL, so these bytes show that nothing was saved.
    static constexpr const char* kUnsavedLogFile = "/var/log/pr\xFC" "f.log";
    static constexpr const char* kToolkitPrefs =
        "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n"
        "[.]\n\n\n[./options]\n\nFNFCUsesGTK:0\n\n";

    TempDir scratch_;
    std::unique_ptr<VirtualDisplay> display_;
    std::string registry_, programDir_, key_, window_, stderrPath_, toolkitPrefs_, systemFolder_;
    // The toolkit's settings files the test put there, with their content.
    std::vector<std::pair<std::string, std::string>> toolkitFiles_;
};

TEST_F(KavsetupGuiTest, ExportWithKeyboardThenEscapeLeavesStoreAlone) {
    pid_t pid = startDialog();

    std::string shot = scratch_.path() + "/kavsetup.png";
    display_->run("xwd -root -silent | convert xwd:- png:'" + shot + "'");
    EXPECT_EQ(readFile(shot).substr(0, 4), "\x89PNG");

    typeInDialog("alt+e");
    std::string ini = programDir_ + "/kavrel.ini";
    ASSERT_TRUE(waitForFile(ini)) << readFile(stderrPath_);
    // The success box is a window of its own and takes the focus; Return
    // confirms it.
    EXPECT_EQ(display_->run("timeout 60 xdotool search --sync --onlyvisible --name '^Exportieren$' >/dev/null"), 0);
    display_->run("xdotool key Return");
    typeInDialog("Escape");

    EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
    EXPECT_EQ(readFile(ini), "Programmverzeichnis=" + programDir_ +
                                 "\r\n"
                                 "Eingabeverzeichnis=/daten/ein\r\n"
                                 "Ausgabeverzeichnis=/daten/aus\r\n"
                                 "Log-Datei=/var/log/pr\xC3\xBC"
                                 "f.log\r\n"
                                 "Log-Level=4\r\n");
    EXPECT_EQ(readFile(key_ + "/Log-Datei"), kUnsavedLogFile);  // Esc saved nothing
    EXPECT_EQ(readFile(stderrPath_), "");
}

// Also with a HOME that holds no files of the toolkit: keys leave none there.
TEST_F(KavsetupGuiTest, ReturnSavesAndEndsWithOne) {
    std::filesystem::remove_all(scratch_.path() + "/.fltk");
    pid_t pid = startDialog();
    // The dialog stands in the middle of the 800 x 600 screen.
    const Geometry shape = windowGeometry(window_);
    EXPECT_LE(std::abs(shape.x + shape.width / 2 - 400), 1) << shape.x << "+" << shape.width;
    EXPECT_LE(std::abs(shape.y + shape.height / 2 - 300), 1) << shape.y << "+" << shape.height;
    // Window managers and task bars name it after the program.
    std::string byClass = scratch_.path() + "/class.txt";
    display_->run("xdotool search --class '^kavsetup$' > '" + byClass + "'");
    EXPECT_NE(readFile(byClass).find(readFile(window_)), std::string::npos) << readFile(byClass);
    typeInDialog("Tab shift+Tab Return");
    EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
    EXPECT_EQ(readFile(key_ + "/Log-Datei"), "/var/log/pr\xC3\xBC" "f.log\0"s);
    EXPECT_EQ(readFile(key_ + "/Log-Level"), "dword:00000004");
    EXPECT_FALSE(fileExists(programDir_ + "/kavrel.ini"));
    EXPECT_FALSE(fileExists(scratch_.path() + "/.fltk"));
    EXPECT_EQ(readFile(stderrPath_), "");
}

// Enter presses the button that has the focus; "Speichern" takes it only
// while no other button has it.
TEST_F(KavsetupGuiTest, EnterPressesTheFocusedButton) {
    struct Case {
        const char* button;
        const char* tabs;    // from the program directory's edit to the button
        const char* opens;   // the window its press opens, closed again with Esc
    };
    const Case cases[] = {
        {"Abbrechen", "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab", nullptr},
        {"Exportieren", "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab", "^Exportieren$"},
        // The title's "ä" is left out: these literals are Latin-1, xdotool speaks UTF-8.
        {"Programmverzeichnis", "Tab", "bitte das Programmverzeichnis aus:$"},
    };
    const std::string ini = programDir_ + "/kavrel.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::remove(ini.c_str());
        pid_t pid = startDialog();
        typeInDialog(std::string(c.tabs) + " Return");
        if (c.opens) {
            const std::string opened = scratch_.path() + "/opened.txt";
            ASSERT_TRUE(waitForWindow(c.opens, opened)) << readFile(stderrPath_);
            typeIn(opened, "Escape");
            EXPECT_TRUE(waitUntilGone(c.opens));
            EXPECT_TRUE(dialogIsShown());
            typeInDialog("Escape");
        }
        EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
        EXPECT_EQ(readFile(key_ + "/Log-Datei"), kUnsavedLogFile);
        EXPECT_EQ(fileExists(ini), std::string(c.button) == "Exportieren");
    }
    EXPECT_EQ(readFile(stderrPath_), "");
}

// The log-level list from the keyboard, as a closed drop-down list: it
// shows that it has the focus, also while no level is chosen, Up and Left
// step to the level before, Down and Right to the next (no further than the
// first and the last), Home and End to the first and the last, a digit
// picks one, none of them moves the focus, and Enter there saves.
TEST_F(KavsetupGuiTest, LevelListTakesArrowsHomeEndAndDigits) {
    std::remove((key_ + "/Log-Level").c_str());
    pid_t pid = startDialog();
    std::string field;
    ASSERT_TRUE(waitForFieldText(window_, [&](const std::string& t) { return t == programDir_; }, &field)) << field;
    // The list's place in the window (the layout's dialog units in pixels).
    const int x = 158, y = 205, width = 284, height = 20;
    const std::string unfocused = dialogPixels(x, y, width, height);
    ASSERT_FALSE(unfocused.empty());
    typeInDialog("Tab Tab Tab Tab Tab Tab Tab Tab");
    EXPECT_TRUE(waitUntil([&] { return dialogPixels(x, y, width, height) != unfocused; }))
        << "the list does not show its focus";
    // From no level: 0, 1, 0, then 5, 6, 6 and 5; then 0, 0, 1, 6, 6, 5, 4
    // and 3. Had Left or Right moved the focus, Return would press a button
    // other than "Speichern" or leave the level elsewhere.
    typeInDialog("Down Down Up 5 Down Down Up Home Left Right End Right Left Left Left Return");
    EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
    EXPECT_EQ(readFile(key_ + "/Log-Level"), "dword:00000003");
    EXPECT_EQ(readFile(stderrPath_), "");
}

// A message naming a path of 1,000 characters breaks it into lines, so
// that its box fits the screen.
TEST_F(KavsetupGuiTest, MessageBoxForLongPathFitsTheScreen) {
    std::string longDir;
    while (longDir.size() < 1000) longDir += "/verzeichnis";
    longDir.resize(1000);
    writeFile(key_ + "/Programmverzeichnis", longDir + '\0');
    pid_t pid = startDialog();
    typeInDialog("alt+e");  // the folder does not exist
    const std::string box = scratch_.path() + "/box.txt";
    ASSERT_TRUE(waitForWindow("^Fehler$", box)) << readFile(stderrPath_);
    const Geometry shape = windowGeometry(box);
    EXPECT_GE(shape.x, 0);
    EXPECT_GE(shape.y, 0);
    EXPECT_LE(shape.x + shape.width, 800) << shape.x << "+" << shape.width;
    EXPECT_LE(shape.y + shape.height, 600) << shape.y << "+" << shape.height;
    EXPECT_GT(shape.height, 150);  // the path's lines are all there
    typeIn(box, "Return");
    typeInDialog("Escape");
    EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
}

// A message box stands over the dialog, as a box with an owner window
// does, wherever the mouse pointer is.
TEST_F(KavsetupGuiTest, MessageBoxStandsOverTheDialogWhereverThePointerIs) {
    std::remove((key_ + "/Programmverzeichnis").c_str());
    pid_t pid = startDialog();
    const Geometry dialog = windowGeometry(window_);
    const std::string box = scratch_.path() + "/box.txt";
    for (const char* pointer : {"795 595", "3 3", "400 560"}) {
        SCOPED_TRACE(pointer);
        display_->run("xdotool mousemove " + std::string(pointer));
        typeInDialog("alt+s");  // "Das Programmverzeichnis wurde nicht angegeben."
        ASSERT_TRUE(waitForWindow("^Fehler$", box)) << readFile(stderrPath_);
        const Geometry shape = windowGeometry(box);
        EXPECT_LE(std::abs(shape.x + shape.width / 2 - (dialog.x + dialog.width / 2)), 1)
            << shape.x << "+" << shape.width << " over " << dialog.x << "+" << dialog.width;
        EXPECT_LE(std::abs(shape.y + shape.height / 2 - (dialog.y + dialog.height / 2)), 1)
            << shape.y << "+" << shape.height << " over " << dialog.y << "+" << dialog.height;
        typeIn(box, "Return");
        EXPECT_TRUE(waitUntilGone("^Fehler$"));
    }
    typeInDialog("Escape");
    EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
    EXPECT_EQ(readFile(stderrPath_), "");
}

// The toolkit's own chooser (the test pins it) speaks German, and its
// "Alle Dateien (*)" shows every file, also one without a dot: a typed
// "READ" is completed to an existing README only there. Alt+T opens its
// filter list.
TEST_F(KavsetupGuiTest, ToolkitChooserIsGermanAndShowsEveryFileUnderAlleDateien) {
    std::string logDir = scratch_.make("logs");
    writeFile(logDir + "/README", "");
    writeFile(key_ + "/Log-Datei", logDir + "/alt.log" + '\0');
    pid_t pid = startDialog();
    std::string chooser;
    ASSERT_TRUE(openLogFileChooser(&chooser)) << readFile(stderrPath_);
    std::string field;
    ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == logDir + "/alt.log"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";

    // Alt+F opens the window that manages the favourite folders ("Favoriten verwalten").
    typeIn(chooser, "alt+f");
    const std::string favourites = scratch_.path() + "/favourites.txt";
    ASSERT_TRUE(waitForWindow("^Favoriten verwalten$", favourites)) << readFile(stderrPath_);
    typeIn(favourites, "Escape");
    EXPECT_TRUE(waitUntilGone("^Favoriten verwalten$"));

    // Under "Log-Dateien (*.LOG)" README is not there to complete a name.
    typeIn(chooser, "End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
    display_->run("xdotool type --delay 50 READ");
    ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == logDir + "/READ"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    // The third filter, then the name typed again.
    typeIn(chooser, "alt+t Down Down Return End BackSpace");
    display_->run("xdotool type --delay 50 D");
    ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == logDir + "/README"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    display_->run("xdotool key Return");
    EXPECT_TRUE(waitUntilGone("^Log-Datei ausw")) << "the chooser did not take README";
    typeInDialog("alt+s");
    EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
    // An existing file keeps its name without a dot.
    EXPECT_EQ(readFile(key_ + "/Log-Datei"), logDir + "/README" + '\0');
    EXPECT_EQ(readFile(stderrPath_), "");
}

TEST_F(KavsetupGuiTest, LogFileChooserAcceptsANameThatDoesNotExistYet) {
    // The log file is written by the first check; before that it does not
    // exist, and the chooser must still take its name.
    std::string logDir = scratch_.make("logs");
    writeFile(key_ + "/Log-Datei", logDir + "/alt.log" + '\0');
    pid_t pid = startDialog();

    std::string chooser;
    ASSERT_TRUE(openLogFileChooser(&chooser)) << readFile(stderrPath_);
    // The chooser shows the present file's name once it has read its folder.
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::string field;
    ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return endsWith(t, "alt.log"); }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    // A typed name without extension gets ".log". (The title is matched
    // without its "ä": these literals are Latin-1, xdotool speaks UTF-8.)
    // A name typed over the present one is taken in the folder the chooser
    // shows, not in the folder kavsetup was started from (the test's).
    display_->run("xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
    display_->run("xdotool type --delay 50 neu");
    ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == logDir + "/neu"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    display_->run("xdotool key Return");
    EXPECT_TRUE(waitUntilGone("^Log-Datei ausw")) << "the chooser did not take the new name";
    // The dialog handles its keys after the chooser's loop has returned the
    // name, so "Speichern" saves the new one. (Return would press the
    // chooser's button again, which has the focus.)
    typeInDialog("alt+s");

    EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
    EXPECT_EQ(readFile(key_ + "/Log-Datei"), logDir + "/neu.log" + '\0');
    EXPECT_FALSE(fileExists(logDir + "/neu.log"));  // choosing creates nothing
    EXPECT_EQ(readFile(stderrPath_), "");
}

// Every button, with its children, of a group of the toolkit's chooser.
void buttonsOf(Fl_Group& group, std::vector<Fl_Button*>* buttons) {
    for (int i = 0; i < group.children(); ++i) {
        if (auto* button = dynamic_cast<Fl_Button*>(group.child(i))) buttons->push_back(button);
        if (auto* inner = group.child(i)->as_group()) buttonsOf(*inner, buttons);
    }
}

// The toolkit's chooser in this process, laid out as the dialog lays it
// out: each label fits its button with the room the chooser gives its own
// "OK" (the label's width and 20 pixels, the return key symbol another
// 20), no button leaves its window or covers another, the favourites
// menu's shortcuts match its German entries, and its preview is German.
TEST_F(KavsetupGuiTest, ToolkitChooserLabelsFitTheirButtonsAndItsPreviewIsGerman) {
    ASSERT_EQ(setenv("DISPLAY", display_->name().c_str(), 1), 0);
    ASSERT_EQ(setenv("HOME", scratch_.path().c_str(), 1), 0);
    fl_open_display();
    keepChooserSettingsInMemory();
    // As the dialog sets the toolkit up.
    Fl::scheme("gtk+");
    FL_NORMAL_SIZE = 12;
    useGermanChooserTexts();
    Fl_File_Chooser chooser(scratch_.path().c_str(), "*", Fl_File_Chooser::CREATE, "Log-Datei");
    chooser.show();
    favouritesWindow(chooser)->show();
    adaptShownChoosers();

    for (Fl_Window* window : {chooserWindow(chooser), favouritesWindow(chooser)}) {
        SCOPED_TRACE(window->label());
        std::vector<Fl_Button*> buttons;
        buttonsOf(*window, &buttons);
        int labelled = 0;
        for (Fl_Button* button : buttons) {
            const char* label = button->label();
            // Symbols, the delete button's "X" and check buttons' labels beside their boxes aside.
            if (!label || !label[0] || !label[1] || *label == '@' || dynamic_cast<Fl_Light_Button*>(button)) continue;
            SCOPED_TRACE(label);
            ++labelled;
            fl_font(button->labelfont(), button->labelsize());
            int width = 0, height = 0;
            fl_measure(label, width, height);
            const bool returnKey = dynamic_cast<Fl_Return_Button*>(button) != nullptr;
            EXPECT_LE(width + (returnKey ? 40 : 20), button->w());
            EXPECT_GE(button->x(), 0);
            EXPECT_LE(button->x() + button->w(), window->w());
            for (Fl_Button* other : buttons) {
                if (other != button && other->y() == button->y()) {
                    EXPECT_TRUE(other->x() >= button->x() + button->w() || other->x() + other->w() <= button->x())
                        << "covers " << (other->label() ? other->label() : "");
                }
            }
        }
        EXPECT_GE(labelled, 2);  // "OK" or "Speichern", and "Abbrechen"
    }

    std::vector<const Fl_Menu_Item*> entries;
    for (int i = 0; i < chooserWindow(chooser)->children(); ++i)
        if (auto* group = chooserWindow(chooser)->child(i)->as_group())
            for (int j = 0; j < group->children(); ++j)
                if (auto* menu = dynamic_cast<Fl_Menu_Button*>(group->child(j)))
                    for (int k = 0; k < menu->size(); ++k)
                        if (menu->menu()[k].label()) entries.push_back(&menu->menu()[k]);
    ASSERT_GE(entries.size(), 4u);  // three entries of the chooser's and the home folder
    const std::pair<int, const char*> shortcuts[] = {
        {FL_ALT + 'z', "Zu den Favoriten hinzuf"}, {FL_ALT + 'f', "Favoriten verwalten"},
        {FL_ALT + 'd', "Dateisysteme"}, {0, scratch_.path().c_str()}};
    for (size_t i = 0; i < std::size(shortcuts); ++i) {
        EXPECT_EQ(std::string(entries[i]->label()).rfind(shortcuts[i].second, 0), 0u) << entries[i]->label();
        EXPECT_EQ(entries[i]->shortcut(), shortcuts[i].first) << entries[i]->label();
    }

    // An empty file's preview is German, as the chooser's other texts.
    const std::string empty = scratch_.path() + "/leer.log";
    writeFile(empty, "");
    chooser.value(empty.c_str());
    chooser.preview(1);
    adaptShownChoosers();
    std::vector<std::string> labels;
    std::vector<Fl_Group*> groups = {chooserWindow(chooser)};
    while (!groups.empty()) {
        Fl_Group* group = groups.back();
        groups.pop_back();
        for (int i = 0; i < group->children(); ++i) {
            if (group->child(i)->label()) labels.push_back(group->child(i)->label());
            if (auto* inner = group->child(i)->as_group()) groups.push_back(inner);
        }
    }
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "<leere Datei>"), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "<empty file>"), 0);

    chooser.hide();
    favouritesWindow(chooser)->hide();
}

// Without a display the dialog says so and ends with -1, writing nothing:
// the store keeps its values and the toolkit's files, each holding a
// continued value, stay as they were (TearDown).
TEST_F(KavsetupGuiTest, WithoutADisplaySaysSoAndWritesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "DISPLAY ist nicht gesetzt"},
        {":97531", "Die grafische Anzeige \":97531\" kann nicht"},
    };
    const std::string errPath = scratch_.path() + "/stderr.txt";
    for (const auto& [display, says] : cases) {
        SCOPED_TRACE(display);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = kavtest::startProgram({kavsetupPath()},
                                          {{"DISPLAY", display},
                                           {"KAVREL_REGISTRY", registry_},
                                           {"HOME", scratch_.path()},
                                           {"KAVSETUP_TOOLKIT_SYSTEM_FOLDER", systemFolder_}},
                                          "", -1, err);
        close(err);
        EXPECT_EQ(waitFor(pid, 60), 255);
        std::string message = readFile(errPath);
        EXPECT_EQ(message.rfind("kavsetup: ", 0), 0u) << message;
        EXPECT_NE(message.find(says), std::string::npos) << message;
        EXPECT_NE(message.find("der Konfigurationsdialog wird nicht angezeigt."), std::string::npos) << message;
        EXPECT_EQ(readFile(key_ + "/Log-Datei"), kUnsavedLogFile);
    }
}

// This program loads the toolkit too, which reads its print settings from
// the HOME of whoever runs it as it loads: it leaves them, and every other
// file of the toolkit, as they were (TearDown).
TEST_F(KavsetupGuiTest, ThisProgramLeavesTheToolkitFilesOfWhoeverRunsIt) {
    const auto listed = kavtest::runProgram("/proc/self/exe", {"--gtest_list_tests"}, "", {{"HOME", scratch_.path()}});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.out.find("ThisProgramLeavesTheToolkitFilesOfWhoeverRunsIt"), std::string::npos) << listed.out;
}

// The X server ends under the open dialog (a logout, a dropped ssh
// connection): a failure, -1 and a message, never the exit code of a save.
// Nothing is written: not the value typed into a field, not a fresh
// store's folder, not the toolkit's files (TearDown).
TEST_F(KavsetupGuiTest, ALostDisplayEndsWithMinusOneAndWritesNothing) {
    for (const bool freshStore : {false, true}) {
        SCOPED_TRACE(freshStore ? "a fresh store" : "a store with values");
        if (freshStore) {
            display_.reset(new VirtualDisplay);
            ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
            std::filesystem::remove_all(registry_);
        }
        pid_t pid = startDialog();
        // Six tabs from the program folder's field reach the log file's.
        typeInDialog("Tab Tab Tab Tab Tab Tab End");
        display_->run("xdotool type --delay 50 neu");
        std::string field;
        ASSERT_TRUE(waitForFieldText(
            window_, [](const std::string& t) { return t.size() >= 3 && t.compare(t.size() - 3, 3, "neu") == 0; },
            &field))
            << field;
        loseTheDisplay(pid);
        if (freshStore) {
            EXPECT_FALSE(fileExists(registry_));
        } else {
            EXPECT_EQ(readFile(key_ + "/Log-Datei"), kUnsavedLogFile);
        }
        EXPECT_FALSE(fileExists(programDir_ + "/kavrel.ini"));
    }
}

// The desktop's toolkit sets its own handler of a lost display as its
// chooser first opens, one that ends the process with 1: after its chooser
// was cancelled, and with it still open, a lost display is the same failure
// as before, and nothing is written (the toolkit's files: TearDown).
TEST_F(KavsetupGuiTest, ALostDisplayAfterTheDesktopsChooserEndsWithMinusOneAndWritesNothing) {
    if (!useDesktopChooser()) GTEST_SKIP() << "GTK 2 (libgtk2.0-0) is not installed: no desktop's chooser to open";
    const std::string logs = scratch_.make("logs");
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "the chooser cancelled" : "the chooser still open");
        if (!cancelled) {
            display_.reset(new VirtualDisplay);
            ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        }
        writeFile(key_ + "/Log-Datei", logs + "/alt.log" + '\0');
        pid_t pid = startDialog();
        std::string chooser;
        ASSERT_TRUE(openLogFileChooser(&chooser)) << readFile(stderrPath_);
        // The desktop's chooser names the file without its folder.
        std::string field;
        ASSERT_TRUE(waitForFieldText(chooser, [](const std::string& t) { return t == "alt.log"; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        if (cancelled) {
            typeIn(chooser, "Escape");
            ASSERT_TRUE(waitUntilGone("^Log-Datei ausw"));
        }
        loseTheDisplay(pid);
        EXPECT_EQ(readFile(key_ + "/Log-Datei"), logs + "/alt.log" + '\0');
        EXPECT_FALSE(fileExists(programDir_ + "/kavrel.ini"));
    }
}

// What is typed into the toolkit's chooser is the name taken, in its file
// mode (the log file) and its folder mode (the input folder): a bare name
// in the folder the chooser shows, an absolute path, a name with an umlaut,
// and a "~/...", "~user/..." or "$HOME/..." read as a shell reads it, each
// key after the expansion adding to it; a "~user" that names no user is a
// name as typed, in the chooser's folder, as is a "$NAME" that names no
// variable and a lone "$", also where OK clicked with the mouse takes
// them, and so is a "~" or "$HOME" past the start, also where the
// chooser's own text comes before it. Each is typed over the whole name
// field as it stands selected (the file mode opens so), or after that text
// (End first). The dialog's field shows it, and "Speichern" stores it. (The names' umlauts are written as UTF-8
// bytes: these literals are Latin-1, xdotool and the store speak UTF-8.)
TEST_F(KavsetupGuiTest, WhatIsTypedIntoTheToolkitChooserIsTheNameTaken) {
    const std::string home = scratch_.path();
    const std::string logs = scratch_.make("logs");
    const std::string input = scratch_.make("ein");
    scratch_.make("mit leer");
    scratch_.make("ein/gr\xC3\xBCn");
    scratch_.make("x");
    scratch_.make("ein/~/x");  // OK in the folder mode takes an existing folder
    struct Mode {
        const char* keys;   // from the program folder's field to the chooser's button
        const char* title;  // the chooser's, as a pattern
        const char* value;  // the store's value the chooser sets
        std::string shows;  // the chooser's name field as it opens
        const char* take;   // what takes the typed name
        const char* added;  // what the dialog adds to a name without extension
    };
    const Mode file = {"Tab Tab Tab Tab Tab Tab Tab space", "^Log-Datei ausw", "Log-Datei", logs + "/alt.log",
                       "Return", ".log"};
    const Mode folder = {"Tab Tab Tab space", "Eingabeverzeichnis aus:$", "Eingabeverzeichnis", input + "/",
                         "Tab space", ""};  // Return in a folder's path would open it
    struct Case {
        const Mode& mode;
        std::string typed;
        std::string taken;  // in the chooser's field, then in the dialog's
        std::string shows = taken;  // in the chooser's field before it takes it
        const char* first = nullptr;  // keys before typing, where not typed over the field
        const char* take = nullptr;   // keys that take it where not the mode's; "" clicks OK
    };
    // This process's user, as "~user" names it; and one no system has.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    std::string userHome = user->pw_dir;
    if (!userHome.empty() && userHome.back() == '/') userHome.pop_back();
    const std::string noUser = "niemand-kavsetup";
    ASSERT_EQ(getpwnam(noUser.c_str()), nullptr);
    const std::string noVariable = "KAVSETUP_KEINE_VARIABLE";
    ASSERT_EQ(std::getenv(noVariable.c_str()), nullptr);
    const Case cases[] = {
        {file, "praxis", logs + "/praxis"},
        {file, home + "/mit leer/neu", home + "/mit leer/neu"},
        {file, "~/protokoll", home + "/protokoll"},
        {file, "$HOME/protokoll", home + "/protokoll"},
        {file, "~" + std::string(user->pw_name) + "/kavsetup-protokoll", userHome + "/kavsetup-protokoll"},
        {file, "~" + noUser, logs + "/~" + noUser, "~" + noUser},
        {file, "~" + noUser, logs + "/~" + noUser, "~" + noUser, nullptr, ""},
        {file, "$" + noVariable, logs + "/$" + noVariable, "$" + noVariable, nullptr, ""},
        {file, "$" + noVariable, logs + "/$" + noVariable, "$" + noVariable, nullptr, "Tab Return"},
        {file, "$", logs + "/$", "$", nullptr, ""},
        {file, "pr\xC3\xBC" "f", logs + "/pr\xC3\xBC" "f"},
        {folder, "gr\xC3\xBCn", input + "/gr\xC3\xBCn"},
        {folder, home + "/mit leer", home + "/mit leer"},
        {folder, "~/x", home + "/x"},
        {folder, "$HOME/x", home + "/x"},
        {file, "sub/$HOME/protokoll", logs + "/sub/$HOME/protokoll"},
        {file, "sub/~/protokoll", logs + "/sub/~/protokoll"},
        {folder, "~/x", input + "/~/x", input + "/~/x", "End"},
    };
    for (const Case& c : cases) {
        const std::string take = c.take ? (*c.take ? c.take : "a click on OK") : c.mode.take;
        SCOPED_TRACE((c.first ? c.first + ", then "s : ""s) + c.typed + ", taken with " + take);
        writeFile(key_ + "/Eingabeverzeichnis", input + '\0');
        writeFile(key_ + "/Log-Datei", logs + "/alt.log" + '\0');
        pid_t pid = startDialog();
        typeInDialog(c.mode.keys);
        const std::string chooser = scratch_.path() + "/chooser.txt";
        ASSERT_TRUE(waitForWindow(c.mode.title, chooser)) << readFile(stderrPath_);
        std::string field;
        ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == c.mode.shows; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        // Reading the field left all of it selected (Ctrl+A).
        if (c.first) typeIn(chooser, c.first);
        display_->run("xdotool type --delay 50 '" + c.typed + "'");
        EXPECT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == c.shows; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        if (c.take && !*c.take) clickOk(chooser);
        else typeIn(chooser, take);
        EXPECT_TRUE(waitUntilGone(c.mode.title)) << "the chooser did not take the name";
        // Back from the chooser's button to its field.
        typeInDialog("shift+Tab");
        const std::string taken = c.taken + c.mode.added;
        EXPECT_TRUE(waitForFieldText(window_, [&](const std::string& t) { return t == taken; }, &field))
            << "the dialog's field holds \"" << field << "\"";
        typeInDialog("alt+s");
        EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
        EXPECT_EQ(readFile(key_ + "/" + c.mode.value), taken + '\0');
        EXPECT_EQ(readFile(stderrPath_), "");
    }
}

// A click on a folder's button in the path bar of the toolkit's folder
// chooser opens that folder, whatever its name holds: the list shows its
// entries, and OK takes it, or the entry then clicked in the list. The
// chooser opens on a folder "sub2" below the one clicked; Enter in its list
// presses OK.
TEST_F(KavsetupGuiTest, APathBarClickInTheToolkitChooserOpensTheFolderClicked) {
    const std::string input = scratch_.make("ein");
    const char title[] = "Eingabeverzeichnis aus:$";
    struct Case {
        std::string folder;  // in the input folder, holding "other" and "sub2", which holds "inner"
        bool pickInList;     // the list's first entry after "../": "other" where it shows the folder clicked
        std::string taken;
    };
    const Case cases[] = {
        {"a$b", false, input + "/a$b/"},
        {"a$b", true, input + "/a$b/other"},
        {"$HOME", true, input + "/$HOME/other"},
        {"~", true, input + "/~/other"},
        {"ab", true, input + "/ab/other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + (c.pickInList ? ", then the list's first entry" : ""));
        const std::string clicked = input + "/" + c.folder;
        scratch_.make("ein/" + c.folder + "/other");
        scratch_.make("ein/" + c.folder + "/sub2/inner");
        writeFile(key_ + "/Eingabeverzeichnis", clicked + "/sub2" + '\0');
        pid_t pid = startDialog();
        typeInDialog("Tab Tab Tab space");
        const std::string chooser = scratch_.path() + "/chooser.txt";
        ASSERT_TRUE(waitForWindow(title, chooser)) << readFile(stderrPath_);
        std::string field;
        ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == clicked + "/sub2/"; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        // The root's button comes first, then one for each folder below it.
        const size_t button = std::count(clicked.begin(), clicked.end(), '/');
        const std::vector<int> buttons = pathBarButtons(chooser);
        ASSERT_GT(buttons.size(), button + 1) << "the path bar's buttons were not told apart";
        clickIn(chooser, buttons[button], kPathBarMiddle);
        EXPECT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == clicked + "/"; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        if (c.pickInList) {
            // The list's second row, 16 pixels high at the dialog's text
            // size, from y 47 of the chooser's window (FLTK 1.3.8's layout).
            clickIn(chooser, 60, 71);
            typeIn(chooser, "Return");
        } else {
            typeIn(chooser, "Tab space");
        }
        EXPECT_TRUE(waitUntilGone(title)) << "the chooser did not take a name";
        // Back from the chooser's button to its field.
        typeInDialog("shift+Tab");
        EXPECT_TRUE(waitForFieldText(window_, [&](const std::string& t) { return t == c.taken; }, &field))
            << "the dialog's field holds \"" << field << "\"";
        typeInDialog("alt+s");
        EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
        EXPECT_EQ(readFile(key_ + "/Eingabeverzeichnis"), c.taken + '\0');
        EXPECT_EQ(readFile(stderrPath_), "");
    }
}

// The toolkit's folder chooser takes no name but an existing folder's: on
// a missing one it was opened on (a relative one, taken in the folder
// kavsetup was started in, or a "~/x", taken as typed there) and on one
// typed into it (a missing folder's, a "$NAME" that names no variable, an
// existing file's), Enter in the name field, a click on OK and Space on OK
// each say "Bitte wählen Sie ein vorhandenes Verzeichnis aus." in a box
// over the chooser, the same to the pixel, and the chooser stays open in
// its folder, the name as it was.
TEST_F(KavsetupGuiTest, TheToolkitFolderChooserAsksForAnExistingFolderOnAnotherName) {
    const std::string start = scratch_.make("start");
    const std::string input = scratch_.make("ein");
    writeFile(input + "/datei.txt", "");
    const std::string noVariable = "KAVSETUP_KEINE_VARIABLE";
    ASSERT_EQ(std::getenv(noVariable.c_str()), nullptr);
    const char title[] = "Eingabeverzeichnis aus:$";
    struct Case {
        std::string opensOn;  // the field's value
        std::string typed;    // over the chooser's name field
        std::string shows;    // in the chooser's name field, once taken
    };
    const Case cases[] = {
        {"fehlt", "", start + "/fehlt/"},
        {"~/x", "", start + "/~/x/"},
        {input, "fehlt", input + "/fehlt"},
        {input, "$" + noVariable, input + "/$" + noVariable},
        {input, "datei.txt", input + "/datei.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opensOn + (c.typed.empty() ? "" : ", typed " + c.typed));
        writeFile(key_ + "/Eingabeverzeichnis", c.opensOn + '\0');
        pid_t pid = startDialog(start);
        typeInDialog("Tab Tab Tab space");
        const std::string chooser = scratch_.path() + "/chooser.txt";
        ASSERT_TRUE(waitForWindow(title, chooser)) << readFile(stderrPath_);
        const std::string opened = (c.opensOn[0] == '/' ? c.opensOn : start + "/" + c.opensOn) + "/";
        std::string field;
        ASSERT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == opened; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        // Reading the field left all of it selected (Ctrl+A).
        if (!c.typed.empty()) {
            display_->run("xdotool type --delay 50 '" + c.typed + "'");
            const auto typed = [&](const std::string& t) {
                return t.size() >= c.typed.size() && t.compare(t.size() - c.typed.size(), c.typed.size(), c.typed) == 0;
            };
            ASSERT_TRUE(waitForFieldText(chooser, typed, &field))
                << "the chooser's name field holds \"" << field << "\"";
        }
        const std::string box = scratch_.path() + "/box.txt";
        // A box's pixels once it is drawn: the same in two looks, its
        // message's black among them.
        const auto drawnBox = [&](std::string* pixels) {
            std::string last;
            return waitUntil([&] {
                *pixels = windowPixels(box);
                const std::string& p = *pixels;
                const auto dark = [](char c) { return static_cast<unsigned char>(c) < 64; };
                bool black = false;
                for (size_t i = 0; i + 2 < p.size() && !black; i += 3)
                    black = dark(p[i]) && dark(p[i + 1]) && dark(p[i + 2]);
                const bool same = p == last;
                last = *pixels;
                return black && same;
            });
        };
        // Enter in the name field, then a click on OK, which takes the
        // focus, then Space there.
        const char* presses[] = {"Return", nullptr, "space"};
        std::string boxes[3];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(presses[i] ? presses[i] : "a click on OK");
            if (presses[i]) typeIn(chooser, presses[i]);
            else clickOk(chooser);
            ASSERT_TRUE(waitUntil([&] { return boxOverChooser(chooser, title, box); }))
                << "no box over the chooser; it is " << (isShown(title) ? "open" : "gone");
            EXPECT_TRUE(drawnBox(&boxes[i]));
            typeIn(box, "Return");
            ASSERT_TRUE(waitUntil([&] { return !boxOverChooser(chooser, title, box); }));
        }
        EXPECT_TRUE(boxes[0] == boxes[1]) << "OK's box differs from Enter's";
        EXPECT_TRUE(boxes[0] == boxes[2]) << "Space's box differs from Enter's";
        // Back from OK to the name field.
        typeIn(chooser, "shift+Tab");
        EXPECT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == c.shows; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        typeIn(chooser, "Escape");
        EXPECT_TRUE(waitUntilGone(title));
        typeInDialog("Escape");
        EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
        EXPECT_EQ(readFile(key_ + "/Eingabeverzeichnis"), c.opensOn + '\0');
        EXPECT_EQ(readFile(stderrPath_), "");
    }
}

// A relative folder in a field is taken from the folder kavsetup was
// started in, as kavrun takes it: its chooser opens there, for a folder
// and for a log file, and a bare log-file name lies in that folder itself.
TEST_F(KavsetupGuiTest, ARelativeFolderInAFieldOpensItsChooserThere) {
    const std::string start = scratch_.make("start");
    scratch_.make("start/data/ein");
    writeFile(key_ + "/Eingabeverzeichnis", "data/ein\0"s);
    const struct {
        const char* keys;
        const char* title;
        std::string logFile;
        std::string shows;
    } cases[] = {
        {"Tab Tab Tab space", "Eingabeverzeichnis aus:$", "data/ein/pruef.log", start + "/data/ein/"},
        {"Tab Tab Tab Tab Tab Tab Tab space", "^Log-Datei ausw", "data/ein/pruef.log", start + "/data/ein/pruef.log"},
        {"Tab Tab Tab Tab Tab Tab Tab space", "^Log-Datei ausw", "pruef.log", start + "/pruef.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        writeFile(key_ + "/Log-Datei", c.logFile + '\0');
        pid_t pid = startDialog(start);
        typeInDialog(c.keys);
        const std::string chooser = scratch_.path() + "/chooser.txt";
        ASSERT_TRUE(waitForWindow(c.title, chooser)) << readFile(stderrPath_);
        std::string field;
        EXPECT_TRUE(waitForFieldText(chooser, [&](const std::string& t) { return t == c.shows; }, &field))
            << "the chooser's name field holds \"" << field << "\"";
        typeIn(chooser, "Escape");
        EXPECT_TRUE(waitUntilGone(c.title));
        typeInDialog("Escape");
        EXPECT_EQ(waitFor(pid, 60), 2) << readFile(stderrPath_);
    }
}

// The desktop's chooser opens a bare log-file name in the folder kavsetup
// was started in, as the toolkit's does; a name typed there is taken in it.
TEST_F(KavsetupGuiTest, TheDesktopsChooserOpensABareLogFileNameInTheStartFolder) {
    if (!useDesktopChooser()) GTEST_SKIP() << "GTK 2 (libgtk2.0-0) is not installed: no desktop's chooser to open";
    const std::string start = scratch_.make("start");
    writeFile(key_ + "/Log-Datei", "kavrel.log\0"s);
    pid_t pid = startDialog(start);
    std::string chooser;
    ASSERT_TRUE(openLogFileChooser(&chooser)) << readFile(stderrPath_);
    std::string field;
    ASSERT_TRUE(waitForFieldText(chooser, [](const std::string& t) { return t == "kavrel.log"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    // Reading the field left all of it selected (Ctrl+A).
    display_->run("xdotool type --delay 50 neu");
    ASSERT_TRUE(waitForFieldText(chooser, [](const std::string& t) { return t == "neu"; }, &field))
        << "the chooser's name field holds \"" << field << "\"";
    typeIn(chooser, "Return");
    EXPECT_TRUE(waitUntilGone("^Log-Datei ausw")) << "the chooser did not take the name";
    typeInDialog("alt+s");
    EXPECT_EQ(waitFor(pid, 60), 1) << readFile(stderrPath_);
    EXPECT_EQ(readFile(key_ + "/Log-Datei"), start + "/neu.log" + '\0');
    EXPECT_EQ(readFile(stderrPath_), "");
}

} // namespace
} // namespace kavsetup
