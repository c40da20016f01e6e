// The toolkit's options as the dialog reads them (without writing the
// toolkit's files) against the toolkit's own reading of the same system and
// user settings files.
#include "toolkit_settings.h"
#include "child.h"
#include "read_file.h"
#include "temp_dir.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sched.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace kavsetup {
namespace {

using kavtest::TempDir;
using kavtest::writeFile;

// The toolkit reads a settings file from its fourth line on.
std::string settingsFile(const std::string& body) {
    return "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n" + body;
}

// Every file below a folder with its content and its time of change.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        files[entry.path().string()] =
            (entry.is_regular_file() ? kavtest::readFile(entry.path().string()) : "(folder)") + " changed at " +
            std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

constexpr int kNoOwnRoot = 100;

// Runs `read` in a child whose root is `root` (so that the system's settings
// file is root/etc/fltk/fltk.org/fltk.prefs) and whose HOME is root/home,
// and returns the options the toolkit then answers, one bit each (option i
// in bit i); kNoOwnRoot where the child cannot have a root of its own.
template <class Read>
int optionsIn(const std::string& root, Read read) {
    return kavtest::inChild(kavtest::ChildSetup(), [&] {
        // A user who is not root may change the root in a user namespace of
        // its own.
        if (!kavtest::runsAsRoot() && ::unshare(CLONE_NEWUSER) != 0) return kNoOwnRoot;
        if (::chroot(root.c_str()) != 0 || ::chdir("/") != 0 || ::setenv("HOME", "/home", 1) != 0)
            return kNoOwnRoot;
        read();
        int options = 0;
        for (int option = 0; option < Fl::OPTION_LAST; ++option)
            if (Fl::option(static_cast<Fl::Fl_Option>(option))) options |= 1 << option;
        return options;
    });
}

const std::string kContinuedSystem = "[./options]\nArrowFocus:1\n+5\nVisibleFocus:0\n+\nDNDText:" +
                                     std::string(60, '0') + "\n+1\n\n[./andere]\nPfad:/" + std::string(59, 'p') +
                                     "\n+" + std::string(80, 'q') + "\n+r\n";
const std::string kContinuedUser =
    "[.]\nfavorite00:/" + std::string(59, 'f') + "\n+" + std::string(30, 'g') +
    "\n[./options]\nShowTooltips:0\n+1\nFNFCUsesGTK:-\n+1\n";
const std::string kLongLines = "[./options]\nDNDText:" + std::string(1014, '0') + "1VisibleFocus:0\n" +
                               std::string(1023, 'x') + "[./options/x]\nArrowFocus:1\n" + std::string(1023, 'y') +
                               "ShowTooltips:0\n";
const std::string kAcrossGroups = "[./a]\neins:1\nzwei:2\n[./options]\nArrowFocus:0\nVisibleFocus:0\n[./b]\n+9\n"
                                  "[./options]\n+1\n" + std::string(130, 'S') + ":1\nShowTooltips:\n+7\n";

TEST(ToolkitSettings, OptionsAreReadAsTheToolkitReadsThem) {
    static_assert(Fl::OPTION_LAST < 7, "the options fit into an exit code");
    ASSERT_TRUE(runsOnTheBuiltToolkit());
    const char* const kNone = nullptr;
    struct Case {
        const char* what;
        const char* system;  // body of the system's settings file, or none
        const char* user;    // body of the user's
    };
    const Case cases[] = {
        {"no files: the defaults", kNone, kNone},
        {"the system's file sets every option", "[./options]\nArrowFocus:1\nVisibleFocus:0\nDNDText:0\n"
                                                "ShowTooltips:0\nFNFCUsesGTK:0\n", kNone},
        {"the user's file overrides the system's; -1 leaves it",
         "[./options]\nArrowFocus:1\nVisibleFocus:0\nDNDText:0\nShowTooltips:0\nFNFCUsesGTK:0\n",
         "[./options]\nArrowFocus:0\nVisibleFocus:1\nDNDText:-1\nFNFCUsesGTK:1\n"},
        {"the user's file alone", kNone, "[./options]\nArrowFocus:1\nShowTooltips:0\n"},
        {"numbers as the toolkit takes them",
         "[./options]\nArrowFocus:-1\nVisibleFocus:256\nDNDText:abc\nShowTooltips:  7\n",
         "[./options]\nFNFCUsesGTK:512\nArrowFocus:-5\n"},
        {"options outside the group \"options\"", "[.]\nArrowFocus:1\n\n[./andere]\nVisibleFocus:0\n",
         "[./options/unten]\nShowTooltips:0\n\n[./Options]\nDNDText:0\n"},
        {"an empty group", "[./options]\n", "[./options]\n"},
        // The toolkit writes a value of more than 60 characters on lines
        // that begin with "+"; reading one marks the file changed to it.
        {"continued values", kContinuedSystem.c_str(), kContinuedUser.c_str()},
        // It reads lines in pieces of 1,023 characters, continues the entry
        // set last by its place in whatever group it reads, and keeps at
        // most 127 characters of a name.
        {"long lines, continuations in other groups, long names", kLongLines.c_str(), kAcrossGroups.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        const std::string root = scratch.path();
        if (c.system) writeFile(scratch.make("etc/fltk/fltk.org") + "/fltk.prefs", settingsFile(c.system));
        if (c.user) writeFile(scratch.make("home/.fltk/fltk.org") + "/fltk.prefs", settingsFile(c.user));
        if (!c.system) scratch.make("etc");
        if (!c.user) scratch.make("home");
        const auto before = filesBelow(root);

        const int dialogs = optionsIn(root, [] {
            readToolkitOptions();
            keepChooserSettingsInMemory();
        });
        if (dialogs == kNoOwnRoot) GTEST_SKIP() << "a child cannot change its root here";
        // Reading them made, changed or rewrote no file.
        EXPECT_EQ(filesBelow(root), before);
        const int toolkits = optionsIn(root, [] {});
        EXPECT_EQ(dialogs, toolkits);
        EXPECT_GE(dialogs, 0);
        EXPECT_LT(dialogs, 1 << Fl::OPTION_LAST);
    }
}

} // namespace
} // namespace kavsetup
