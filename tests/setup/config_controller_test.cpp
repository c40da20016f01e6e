/*
 * Drives kavsetup::ConfigController through a FakeView, which records the texts, level list,
 * message boxes, focus, chooser requests and end results of the dialog. initDialog fills the view
 * from a file-based registry below the folder named by KAVREL_REGISTRY. onCommand runs save,
 * export, cancel and the chooser buttons, and the tests then inspect the view and the files on
 * disk. Save writes five values under Software/Kavrel/Checkwerk: strings end with a NUL and the
 * level is written as "dword:" plus eight hex digits. Export writes kavrel.ini with CRLF lines
 * into the program directory. Most tests force a failure partway through, using a file size limit
 * in a child process, failing sync calls, links, folders or read-only permissions. They then check
 * that every stored byte is as it was or that the message names what changed.
 */
#include "config_controller.h"
#include "fake_view.h"
#include "child.h"
#include "failing_calls.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavsetup {
namespace {

using kavtest::fileExists;
using kavtest::readFile;
using kavtest::TempDir;
using kavtest::writeFile;

using namespace std::string_literals;

class ConfigControllerTest : public ::testing::Test {
protected:
    // Each test gets an empty registry folder in its own scratch directory. The environment
    // variable is overwritten, so no controller can find a store left by another test.
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        registry_ = scratch_.make("registry");
        setenv("KAVREL_REGISTRY", registry_.c_str(), 1);
    }
    // Removes the variable so nothing outside the fixture reads a folder that TempDir deletes.
    void TearDown() override { unsetenv("KAVREL_REGISTRY"); }

    // The key's folder, given relative to the scratch directory.
    static constexpr const char* kKey = "registry/Software/Kavrel/Checkwerk";
    std::string keyDir() const { return scratch_.path() + "/" + kKey; }
    // Reads the stored bytes unchanged, including a trailing NUL.
    std::string storedValue(const std::string& name) const { return readFile(keyDir() + "/" + name); }
    // Creates the key folder first, so that a value can be written before any controller runs.
    void seed(const std::string& name, const std::string& bytes) {
        scratch_.make(kKey);
        writeFile(keyDir() + "/" + name, bytes);
    }

    // A view as the user leaves it after filling in every required value.
    // Paths in the edits are file-system names, UTF-8 as the toolkit gives
    // them (u8"..."); the dialog's other texts are ISO-8859-1 (plain "...").
    void fillIn(FakeView& view, const std::string& programDir) {
        view.texts[kEditProgramDir] = programDir;
        view.texts[kEditInputDir] = "/daten/ein";
        view.texts[kEditOutputDir] = "/daten/aus";
        view.texts[kEditLogFile] = u8"/var/log/prüf.log";
        // Index 4 in the level list, which is stored as dword:00000004.
        view.selectedLevel = 4;
    }

    // kavrel.ini as the export writes it for the values of fillIn.
    static std::string exportedIni(const std::string& programDir) {
        // Lines follow the order of the dialog's edits. The log path is written as the same UTF-8
        // bytes that fillIn put into the edit, not converted to ISO-8859-1.
        return "Programmverzeichnis=" + programDir +
               "\r\n"
               "Eingabeverzeichnis=/daten/ein\r\n"
               "Ausgabeverzeichnis=/daten/aus\r\n"
               "Log-Datei=/var/log/pr\xC3\xBC"
               "f.log\r\n"
               "Log-Level=4\r\n";
    }

    // Deleted with every file below it when the test ends.
    TempDir scratch_;
    std::string registry_;
};

TEST_F(ConfigControllerTest, FirstStartShowsEmptyDialogAndSaveAsksForProgramDirectory) {
    FakeView view;
    ConfigController controller(view);
    controller.initDialog();

    // The seven levels 0 to 6, listed in order, so a list index equals the stored level.
    const std::vector<std::string> levels = {"0 - Keine Ausgaben", "1 - Schwere Fehler", "2 - Fehler",
                                             "3 - Warnungen",      "4 - Informationen",  "5 - Trace-Ausgaben",
                                             "6 - Debug-Ausgaben"};
    EXPECT_EQ(view.levelEntries, levels);
    // With nothing stored, no level is selected and no edit is given a text.
    EXPECT_EQ(view.selectedLevel, -1);
    EXPECT_TRUE(view.texts.empty());

    // Here onCommand returns false for a save stopped by a missing value. The box reports the
    // program directory and moves the focus to its edit. Nothing is created in the store, not even
    // the Software/Kavrel folder.
    EXPECT_FALSE(controller.onCommand(kSave));
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text, "Das Programmverzeichnis wurde nicht angegeben.");
    EXPECT_EQ(view.boxes[0].title, "Fehler");
    EXPECT_EQ(view.boxes[0].icon, BoxIcon::Error);
    EXPECT_EQ(view.focused, kEditProgramDir);
    EXPECT_TRUE(view.endedWith.empty());
    EXPECT_EQ(controller.result(), kResultNone);
    EXPECT_FALSE(fileExists(registry_ + "/Software/Kavrel"));
}

TEST_F(ConfigControllerTest, ValidationStopsAtFirstMissingValueInOrder) {
    struct Step {
        // The control to fill in before the next attempt, or 0 for none.
        int fill;  // control filled in before the next attempt, 0 for none
        const char* message;
        int focus;
    };
    // Missing values are reported one at a time, in the order program directory, input directory,
    // output directory, level. The log file is never required.
    const Step steps[] = {
        {0, "Das Programmverzeichnis wurde nicht angegeben.", kEditProgramDir},
        {kEditProgramDir, "Das Eingabeverzeichnis wurde nicht angegeben.", kEditInputDir},
        {kEditInputDir, "Das Ausgabeverzeichnis wurde nicht angegeben.", kEditOutputDir},
        {kEditOutputDir, "Der Log-Level wurde nicht angegeben.", kListLogLevel},
    };
    // Save and export check the same values in the same order.
    for (int command : {kSave, kExport}) {
        FakeView view;
        ConfigController controller(view);
        controller.initDialog();
        view.texts[kEditLogFile] = "/tmp/x.log";  // present, but not what is missing
        for (const Step& step : steps) {
            SCOPED_TRACE(step.message);
            // Fills the named edit with an existing folder. Each attempt then stops at the next
            // value still missing.
            if (step.fill) view.texts[step.fill] = scratch_.path();
            view.boxes.clear();
            controller.onCommand(command);
            ASSERT_EQ(view.boxes.size(), 1u);
            EXPECT_EQ(view.boxes[0].text, step.message);
            EXPECT_EQ(view.boxes[0].title, "Fehler");
            EXPECT_EQ(view.focused, step.focus);
        }
        EXPECT_TRUE(view.endedWith.empty());
    }
    // No attempt got past validation, so export wrote no kavrel.ini and save wrote no key.
    EXPECT_FALSE(fileExists(scratch_.path() + "/kavrel.ini"));
    EXPECT_FALSE(fileExists(keyDir()));
}

TEST_F(ConfigControllerTest, SaveWritesFiveValuesAndNextStartShowsThem) {
    FakeView view;
    ConfigController controller(view);
    controller.initDialog();
    fillIn(view, "/opt/kavrel");
    // An empty log file passes validation and is stored as a lone NUL.
    view.texts[kEditLogFile] = "";  // the log file is not required
    view.selectedLevel = 3;

    // A successful save ends the dialog with kResultSaved and shows no box.
    EXPECT_TRUE(controller.onCommand(kSave));
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_EQ(view.endedWith, std::vector<int>{kResultSaved});
    EXPECT_EQ(controller.result(), kResultSaved);

    // String values end with a NUL, much as a registry string is stored.
    EXPECT_EQ(storedValue("Programmverzeichnis"), "/opt/kavrel\0"s);
    EXPECT_EQ(storedValue("Eingabeverzeichnis"), "/daten/ein\0"s);
    EXPECT_EQ(storedValue("Ausgabeverzeichnis"), "/daten/aus\0"s);
    EXPECT_EQ(storedValue("Log-Datei"), "\0"s);
    EXPECT_EQ(storedValue("Log-Level"), "dword:00000003");

    // A second controller reads the stored values back into its edits and selects the stored
    // level.
    FakeView again;
    ConfigController next(again);
    next.initDialog();
    EXPECT_EQ(again.texts[kEditProgramDir], "/opt/kavrel");
    EXPECT_EQ(again.texts[kEditInputDir], "/daten/ein");
    EXPECT_EQ(again.texts[kEditOutputDir], "/daten/aus");
    EXPECT_EQ(again.texts[kEditLogFile], "");
    EXPECT_EQ(again.selectedLevel, 3);
}

TEST_F(ConfigControllerTest, ShorterValueSavedOverLongerOneReadsBackExactly) {
    // The long value is saved first and the short one second, without initDialog, since fillIn
    // sets every field.
    for (const char* programDir : {u8"/ein/sehr/langes/programmverzeichnis/mit/umlauten/äöü", "/k"}) {
        FakeView view;
        ConfigController controller(view);
        fillIn(view, programDir);
        ASSERT_TRUE(controller.onCommand(kSave));
    }
    // The file must be cut to the new length. Otherwise "/k" would be followed by the rest of the
    // longer path.
    EXPECT_EQ(storedValue("Programmverzeichnis"), "/k\0"s);
    FakeView view;
    ConfigController controller(view);
    controller.initDialog();
    EXPECT_EQ(view.texts[kEditProgramDir], "/k");
    EXPECT_EQ(view.texts[kEditLogFile], u8"/var/log/prüf.log");
}

// A store written as ISO-8859-1 (by an older kavsetup, or by hand) shows
// the same directories; saving writes them back in UTF-8.
TEST_F(ConfigControllerTest, ValuesStoredAsLatin1AreShownAndSavedAsUtf8) {
    const std::string beyondLatin1 = u8"/daten/aus-€";  // no macro argument: those become plain literals
    seed("Programmverzeichnis", "/opt/kavrel\0"s);
    seed("Eingabeverzeichnis", "/daten/jürgen\0"s);
    seed("Ausgabeverzeichnis", beyondLatin1 + '\0');
    seed("Log-Datei", "/var/log/prüf.log");
    seed("Log-Level", "dword:00000002");

    FakeView view;
    ConfigController controller(view);
    controller.initDialog();
    // A stored value that is not valid UTF-8 is read as ISO-8859-1 and shown as UTF-8.
    EXPECT_EQ(view.texts[kEditInputDir], u8"/daten/jürgen");
    // A stored value that is already valid UTF-8 is shown unchanged and not converted a second
    // time.
    EXPECT_EQ(view.texts[kEditOutputDir], beyondLatin1);
    EXPECT_EQ(view.texts[kEditLogFile], u8"/var/log/prüf.log");

    ASSERT_TRUE(controller.onCommand(kSave));
    // The save writes UTF-8 and ends the log path with a NUL, which its seeded form did not have.
    EXPECT_EQ(storedValue("Eingabeverzeichnis"), u8"/daten/jürgen"s + '\0');
    EXPECT_EQ(storedValue("Ausgabeverzeichnis"), beyondLatin1 + '\0');
    EXPECT_EQ(storedValue("Log-Datei"), u8"/var/log/prüf.log"s + '\0');
}

TEST_F(ConfigControllerTest, StoredValuesAreTakenUpToTheirLengthOrFirstNul) {
    seed("Programmverzeichnis", "/ohne/nul");       // seeded by hand
    seed("Eingabeverzeichnis", "/ein\0rest"s);      // a NUL inside ends the text
    seed("Ausgabeverzeichnis", std::string(1023, 'a') + '\0');  // fills the buffer exactly
    seed("Log-Datei", std::string(1024, 'b') + '\0');           // does not fit: stays empty
    seed("Log-Level", "dword:00000006");

    FakeView view;
    ConfigController controller(view);
    controller.initDialog();
    EXPECT_EQ(view.texts[kEditProgramDir], "/ohne/nul");
    EXPECT_EQ(view.texts[kEditInputDir], "/ein");
    EXPECT_EQ(view.texts[kEditOutputDir], std::string(1023, 'a'));
    // The edit is not given a text at all, so the map holds no entry for it.
    EXPECT_EQ(view.texts.count(kEditLogFile), 0u);
    EXPECT_EQ(view.selectedLevel, 6);
}

TEST_F(ConfigControllerTest, StoredLevelOutsideRangeLeavesNoSelectionAndSaveAsksForIt) {
    // Level 7 lies above the list, ffffffff is too large, and "3" lacks the dword: prefix. All
    // three leave the level unselected.
    for (const char* stored : {"dword:00000007", "dword:ffffffff", "3"}) {
        SCOPED_TRACE(stored);
        seed("Programmverzeichnis", "/p\0"s);
        seed("Eingabeverzeichnis", "/e\0"s);
        seed("Ausgabeverzeichnis", "/a\0"s);
        seed("Log-Level", stored);
        FakeView view;
        ConfigController controller(view);
        controller.initDialog();
        EXPECT_EQ(view.selectedLevel, -1);
        EXPECT_FALSE(controller.onCommand(kSave));
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].text, "Der Log-Level wurde nicht angegeben.");
        EXPECT_EQ(view.focused, kListLogLevel);
        // The refused save leaves the stored level exactly as seeded.
        EXPECT_EQ(storedValue("Log-Level"), stored);
    }
}

TEST_F(ConfigControllerTest, SaveThatCannotOpenTheKeyKeepsDialogOpen) {
    // The store root lies below a plain file, so no key can be made there.
    std::string blocker = scratch_.path() + "/datei";
    writeFile(blocker, "x");
    // Points the store below a plain file, so the key's folders cannot be made.
    setenv("KAVREL_REGISTRY", (blocker + "/registry").c_str(), 1);

    FakeView view;
    ConfigController controller(view);
    fillIn(view, "/opt/kavrel");
    // This save returns true but does not end the dialog. The box names the key in backslash
    // notation.
    EXPECT_TRUE(controller.onCommand(kSave));
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].title, "Fehler");
    EXPECT_EQ(view.boxes[0].icon, BoxIcon::Error);
    EXPECT_NE(view.boxes[0].text.find("Software\\Kavrel\\Checkwerk"), std::string::npos);
    EXPECT_TRUE(view.endedWith.empty());
    EXPECT_EQ(controller.result(), kResultNone);
}

// A save writes every value or none. A value that cannot be written (here
// one longer than the child may write, as on a full disk) leaves the values
// written before it as they were, a missing one missing; what is there but
// cannot be read, and so could not be put back, stops the save before it
// writes anything. The dialog stays open and says so.
TEST_F(ConfigControllerTest, SaveThatFailsPartWayLeavesEveryValueAsItWas) {
    const std::string earlierStore[][2] = {
        {"Programmverzeichnis", "/alt/prog\0"s},
        {"Eingabeverzeichnis", "/alt/ein\0"s},
        {"Ausgabeverzeichnis", "/alt/aus\0"s},
        {"Log-Datei", "/alt/log\0"s},
        {"Log-Level", "dword:00000002"},
    };
    // 100 bytes, over the child's 64-byte file size limit, so writing the input directory fails.
    const std::string tooLong(100, 'e');
    struct Case {
        const char* what;
        bool seeded;           // the store held earlierStore before
        const char* folderAt;  // a folder where this value belongs, or nullptr
        std::string inputDir;
        std::string message;
    };
    // In the third case a folder stands where Log-Level belongs, so that value cannot be read
    // before the save.
    const Case cases[] = {
        {"second value fails", true, nullptr, "/" + tooLong,
         "Der Wert Eingabeverzeichnis konnte nicht gespeichert werden. Es wurde nichts gespeichert."},
        {"first save, second value fails", false, nullptr, "/" + tooLong,
         "Der Wert Eingabeverzeichnis konnte nicht gespeichert werden. Es wurde nichts gespeichert."},
        {"last value unreadable", true, "Log-Level", "/daten/ein",
         "Der Wert Log-Level konnte nicht gespeichert werden. Es wurde nichts gespeichert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        setenv("KAVREL_REGISTRY", scratch.make("registry").c_str(), 1);
        const std::string key = scratch.make("registry/Software/Kavrel/Checkwerk");
        for (const auto& [name, stored] : earlierStore)
            if (c.seeded && (!c.folderAt || name != c.folderAt)) writeFile(key + "/" + name, stored);
        if (c.folderAt) scratch.make(std::string("registry/Software/Kavrel/Checkwerk/") + c.folderAt);

        // The save runs in a child process, so the file size limit applies only there. The child
        // returns 0 only when the save was handled, the dialog stayed open and the expected single
        // error box was shown.
        const int told = kavtest::inChild(kavtest::fileSizeLimited(64), [&] {
            FakeView view;
            ConfigController controller(view);
            fillIn(view, "/opt/kavrel");
            view.texts[kEditInputDir] = c.inputDir;
            const bool handled = controller.onCommand(kSave);
            const bool open = view.endedWith.empty() && controller.result() == kResultNone;
            return handled && open && view.boxes.size() == 1 && view.boxes[0].text == c.message &&
                           view.boxes[0].title == "Fehler"
                       ? 0
                       : 1;
        });
        EXPECT_EQ(told, 0);
        // Every seeded value keeps its earlier bytes, and without seeding no value file is left.
        for (const auto& [name, stored] : earlierStore) {
            if (c.folderAt && name == c.folderAt) continue;
            if (c.seeded)
                EXPECT_EQ(readFile(key + "/" + name), stored) << name;
            else
                EXPECT_FALSE(fileExists(key + "/" + name)) << name;
        }
    }
}

// The sync of the key's folder fails after a value was renamed into place,
// for each value in turn: that value is put back too, over earlier values
// and on a first save, and the dialog stays open.
TEST_F(ConfigControllerTest, SaveWhoseFolderSyncFailsPutsBackTheValueItFailedOn) {
    // These values are seeded without a trailing NUL, so restoring them checks exact bytes and not
    // re-encoded strings.
    const std::string earlierStore[][2] = {
        {"Programmverzeichnis", "/alt/prog"},
        {"Eingabeverzeichnis", "/alt/ein"},
        {"Ausgabeverzeichnis", "/alt/aus"},
        {"Log-Datei", "/alt/log"},
        {"Log-Level", "dword:00000002"},
    };
    for (const bool seeded : {true, false}) {
        // failing counts from 1 to 5, one run per value. The watched call number failing in the
        // key's folder fails, which is the sync after that value is renamed into place.
        for (int failing = 1; failing <= static_cast<int>(std::size(earlierStore)); ++failing) {
            SCOPED_TRACE(std::string(seeded ? "over earlier values" : "first save") + ", sync " +
                         std::to_string(failing));
            TempDir scratch;
            setenv("KAVREL_REGISTRY", scratch.make("registry").c_str(), 1);
            const std::string key = scratch.make("registry/Software/Kavrel/Checkwerk");
            if (seeded)
                for (const auto& [name, stored] : earlierStore) writeFile(key + "/" + name, stored);

            FakeView view;
            ConfigController controller(view);
            fillIn(view, "/opt/kavrel");
            kavtest::watchFileCalls(key, failing);
            EXPECT_TRUE(controller.onCommand(kSave));
            kavtest::stopWatchingFileCalls();
            ASSERT_EQ(view.boxes.size(), 1u);
            // The message names the value whose sync failed, which is earlierStore[failing - 1].
            EXPECT_EQ(view.boxes[0].text, "Der Wert " + earlierStore[failing - 1][0] +
                                              " konnte nicht gespeichert werden. Es wurde nichts gespeichert.");
            EXPECT_TRUE(view.endedWith.empty());
            for (const auto& [name, stored] : earlierStore) {
                if (seeded)
                    EXPECT_EQ(readFile(key + "/" + name), stored) << name;
                else
                    EXPECT_FALSE(fileExists(key + "/" + name)) << name;
            }
        }
    }
}

// A value that is a symbolic link leading nowhere is a missing value: the
// save makes the file at the link's end, as a plain write makes it. When a
// later value fails (here Log-Level, a link into a folder that does not
// exist), that file goes again and the link stays.
TEST_F(ConfigControllerTest, SaveOverADanglingLinkMakesItsEndAndTakesItBackOnFailure) {
    const std::string earlierStore[][2] = {
        {"Programmverzeichnis", "/alt/prog\0"s},
        {"Eingabeverzeichnis", "/alt/ein\0"s},
        {"Ausgabeverzeichnis", "/alt/aus\0"s},
    };
    for (const bool laterValueFails : {false, true}) {
        SCOPED_TRACE(laterValueFails ? "Log-Level fails" : "saved");
        TempDir scratch;
        setenv("KAVREL_REGISTRY", scratch.make("registry").c_str(), 1);
        const std::string key = scratch.make("registry/Software/Kavrel/Checkwerk");
        for (const auto& [name, stored] : earlierStore) writeFile(key + "/" + name, stored);
        // The link's target lies in an existing folder, but the file itself does not exist yet.
        const std::string target = scratch.make("ziel") + "/Log-Datei";
        ASSERT_EQ(symlink(target.c_str(), (key + "/Log-Datei").c_str()), 0);
        if (laterValueFails)
            ASSERT_EQ(symlink((scratch.path() + "/fehlt/Log-Level").c_str(), (key + "/Log-Level").c_str()), 0);
        else
            writeFile(key + "/Log-Level", "dword:00000002");

        FakeView view;
        ConfigController controller(view);
        controller.initDialog();
        EXPECT_EQ(view.texts.count(kEditLogFile), 0u);  // shown as missing
        fillIn(view, "/opt/kavrel");
        EXPECT_TRUE(controller.onCommand(kSave));

        struct stat st;
        // The save writes through the link instead of replacing it, so Log-Datei is still a link
        // afterwards.
        ASSERT_EQ(lstat((key + "/Log-Datei").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        if (!laterValueFails) {
            EXPECT_TRUE(view.boxes.empty());
            EXPECT_EQ(view.endedWith, std::vector<int>{kResultSaved});
            EXPECT_EQ(readFile(target), u8"/var/log/prüf.log"s + '\0');
            // umask can only be read by setting it, so it is set to 0 and restored at once. The
            // new file must have mode 0600 with the umask bits cleared.
            const mode_t mask = umask(0);
            umask(mask);
            ASSERT_EQ(lstat(target.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0600u & ~mask);
            EXPECT_EQ(readFile(key + "/Programmverzeichnis"), "/opt/kavrel\0"s);
            continue;
        }
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].text,
                  "Der Wert Log-Level konnte nicht gespeichert werden. Es wurde nichts gespeichert.");
        EXPECT_TRUE(view.endedWith.empty());
        // After the later failure the file made at the link's end is removed again, so the link
        // dangles once more.
        EXPECT_FALSE(fileExists(target));
        ASSERT_EQ(lstat((key + "/Log-Level").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        for (const auto& [name, stored] : earlierStore) EXPECT_EQ(readFile(key + "/" + name), stored) << name;
    }
}

// A value written before the failing one whose earlier state cannot be
// written back either: the message names it, so the user knows what changed.
TEST_F(ConfigControllerTest, SaveThatCannotPutBackAnEarlierValueSaysWhichChanged) {
    // 82 bytes, more than the child's 64-byte limit, so this earlier value cannot be written back.
    // The new "/opt/kavrel" plus its NUL fits.
    const std::string earlierProgramDir = "/" + std::string(80, 'p') + '\0';
    seed("Programmverzeichnis", earlierProgramDir);
    seed("Eingabeverzeichnis", "/alt/ein\0"s);
    const std::string expected =
        "Der Wert Eingabeverzeichnis konnte nicht gespeichert werden. Der Wert Programmverzeichnis wurde dennoch "
        "geändert.";
    const int told = kavtest::inChild(kavtest::fileSizeLimited(64), [&] {
        FakeView view;
        ConfigController controller(view);
        fillIn(view, "/opt/kavrel");
        view.texts[kEditInputDir] = "/" + std::string(100, 'e');
        controller.onCommand(kSave);
        return view.endedWith.empty() && view.boxes.size() == 1 && view.boxes[0].text == expected ? 0 : 1;
    });
    EXPECT_EQ(told, 0);
    // Program directory keeps the new value and the input directory the old one, as the message
    // says.
    EXPECT_EQ(storedValue("Programmverzeichnis"), "/opt/kavrel\0"s);
    EXPECT_EQ(storedValue("Eingabeverzeichnis"), "/alt/ein\0"s);
}

// A user whose key folder is read-only, with one value file read-only too:
// the values before it are rewritten in place, and put back when it fails.
TEST_F(ConfigControllerTest, SaveIntoReadOnlyKeyLeavesEveryValueAsItWas) {
    const std::pair<const char*, std::string> earlier[] = {
        {"Programmverzeichnis", "/alt/prog\0"s}, {"Eingabeverzeichnis", "/alt/ein\0"s},
        {"Ausgabeverzeichnis", "/alt/aus\0"s},   {"Log-Datei", "/alt/log\0"s},
        {"Log-Level", "dword:00000002"},
    };
    for (const auto& [name, stored] : earlier) seed(name, stored);
    const std::string readOnlyValue = keyDir() + "/Ausgabeverzeichnis";
    // Only this value file is read-only, so the save fails on Ausgabeverzeichnis after the two
    // values before it.
    ASSERT_EQ(chmod(readOnlyValue.c_str(), 0444), 0);
    // Running as root would ignore the permissions. So the tree is handed to an unprivileged user,
    // who runs the save in a child process.
    if (kavtest::runsAsRoot()) {
        std::vector<std::string> owned = {scratch_.path(), registry_, registry_ + "/Software",
                                          registry_ + "/Software/Kavrel", keyDir()};
        for (const auto& value : earlier) owned.push_back(keyDir() + "/" + value.first);
        for (const std::string& path : owned)
            ASSERT_EQ(chown(path.c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
    }
    // Checks that the unprivileged user can write the key folder but not the read-only value. The
    // test is skipped when that setup cannot be reached.
    const int reached = kavtest::inChild(kavtest::unprivileged(), [&] {
        return access(keyDir().c_str(), W_OK) == 0 && access(readOnlyValue.c_str(), W_OK) != 0 ? 0 : 1;
    });
    if (reached != 0) GTEST_SKIP() << "user " << kavtest::kUnprivilegedUser << " cannot reach " << keyDir();
    // With the key folder read-only, no new file can be made or renamed into it. Values must be
    // rewritten in place and put back the same way.
    ASSERT_EQ(chmod(keyDir().c_str(), 0500), 0);
    const std::string expected =
        "Der Wert Ausgabeverzeichnis konnte nicht gespeichert werden. Es wurde nichts gespeichert.";
    const int told = kavtest::inChild(kavtest::unprivileged(), [&] {
        FakeView view;
        ConfigController controller(view);
        fillIn(view, "/opt/kavrel");
        controller.onCommand(kSave);
        return view.endedWith.empty() && view.boxes.size() == 1 && view.boxes[0].text == expected ? 0 : 1;
    });
    // Write permission is restored before any expectation, so TempDir can still delete the folder.
    ASSERT_EQ(chmod(keyDir().c_str(), 0700), 0);
    EXPECT_EQ(told, 0);
    for (const auto& [name, stored] : earlier) EXPECT_EQ(storedValue(name), stored) << name;
}

TEST_F(ConfigControllerTest, ExportWritesCrLfLinesIntoProgramDirectoryAndStaysOpen) {
    std::string programDir = scratch_.make("prog");
    // A longer earlier kavrel.ini must be replaced completely, with none of its old bytes left
    // after the new text.
    writeFile(programDir + "/kavrel.ini", std::string(500, 'x'));  // replaced, not kept behind
    FakeView view;
    ConfigController controller(view);
    controller.initDialog();
    fillIn(view, programDir);

    // A successful export shows an information box and leaves the dialog open. Export writes
    // nothing to the store.
    EXPECT_TRUE(controller.onCommand(kExport));
    std::string path = programDir + "/kavrel.ini";
    EXPECT_EQ(readFile(path), exportedIni(programDir));
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text, "Die Datei " + path + " wurde erfolgreich erstellt.");
    EXPECT_EQ(view.boxes[0].title, "Exportieren");
    EXPECT_EQ(view.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(view.endedWith.empty());
    EXPECT_FALSE(fileExists(keyDir()));  // exporting does not save

    // Esc after an export still saves nothing.
    EXPECT_TRUE(controller.onCommand(kCancel));
    // Cancel ends the dialog with kResultCancelled, and the store stays empty.
    EXPECT_EQ(view.endedWith, std::vector<int>{kResultCancelled});
    EXPECT_EQ(controller.result(), kResultCancelled);
    EXPECT_FALSE(fileExists(keyDir()));
}

TEST_F(ConfigControllerTest, ExportAppendsFileNameWithoutLookingAtTrailingSeparator) {
    // The program directory ends with "/", and another separator is added anyway. The message
    // therefore shows "//kavrel.ini", while the file still lands in the folder.
    std::string programDir = scratch_.make("prog") + "/";
    FakeView view;
    ConfigController controller(view);
    fillIn(view, programDir);
    EXPECT_TRUE(controller.exportIni());
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text, "Die Datei " + programDir + "/kavrel.ini wurde erfolgreich erstellt.");
    EXPECT_TRUE(fileExists(programDir + "kavrel.ini"));
}

TEST_F(ConfigControllerTest, ExportIntoMissingProgramDirectoryReportsIt) {
    // The message box is an ISO-8859-1 text: "€" has no place there.
    std::string programDir = scratch_.path() + u8"/fehlt-ä€";
    FakeView view;
    ConfigController controller(view);
    fillIn(view, programDir);
    EXPECT_TRUE(controller.onCommand(kExport));
    ASSERT_EQ(view.boxes.size(), 1u);
    // In the box text the "ä" appears as its ISO-8859-1 byte and the "€" as "?". The text says the
    // file could not be created.
    EXPECT_EQ(view.boxes[0].text,
              "Die Datei " + scratch_.path() + "/fehlt-ä?/kavrel.ini konnte nicht erstellt werden.");
    EXPECT_EQ(view.boxes[0].title, "Fehler");
    EXPECT_EQ(view.boxes[0].icon, BoxIcon::Error);
    // Export does not create a missing program directory.
    EXPECT_FALSE(fileExists(programDir));
}

// A full disk: the earlier kavrel.ini stays whole, nothing is left beside
// it, and the user is told.
TEST_F(ConfigControllerTest, ExportThatCannotWriteLeavesTheEarlierFile) {
    std::string programDir = scratch_.make("prog");
    const std::string earlier = "Programmverzeichnis=" + programDir + "\r\nEingabeverzeichnis=/alt\r\n";
    writeFile(programDir + "/kavrel.ini", earlier);
    const std::string expectedBox = "Die Datei " + programDir + "/kavrel.ini konnte nicht geschrieben werden.";
    // The new ini is longer than the child's 32-byte limit, so writing fails. The box says the
    // file could not be written, which is a different message from one for a failed open.
    const int shown = kavtest::inChild(kavtest::fileSizeLimited(32), [&] {
        FakeView view;
        ConfigController controller(view);
        fillIn(view, programDir);
        const bool exported = controller.exportIni();
        const bool told = view.boxes.size() == 1 && view.boxes[0].text == expectedBox && view.boxes[0].title == "Fehler";
        return !exported && told ? 0 : 1;
    });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(readFile(programDir + "/kavrel.ini"), earlier);
    // Only kavrel.ini is left in the folder, so no file written beside it remains after the
    // failure.
    const auto entries = std::distance(std::filesystem::directory_iterator(programDir), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

// A program folder the user may not write, holding a kavrel.ini the user
// may: the export rewrites the file in place, as a plain write would.
TEST_F(ConfigControllerTest, ExportIntoWritableIniOfReadOnlyFolder) {
    const std::string programDir = scratch_.make("prog");
    const std::string path = programDir + "/kavrel.ini";
    writeFile(path, "Eingabeverzeichnis=/alt\r\n" + std::string(500, 'x'));
    // The ini itself may be written by anyone, while the folder is made read-only further on.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    if (kavtest::runsAsRoot()) {
        for (const std::string& owned : {scratch_.path(), programDir, path})
            ASSERT_EQ(chown(owned.c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
    }
    const int reached =
        kavtest::inChild(kavtest::unprivileged(), [&] { return access(path.c_str(), W_OK) == 0 ? 0 : 1; });
    if (reached != 0) GTEST_SKIP() << "user " << kavtest::kUnprivilegedUser << " cannot reach " << path;
    // A read-only program folder allows no new file or rename there. The export has to rewrite
    // kavrel.ini in place.
    ASSERT_EQ(chmod(programDir.c_str(), 0555), 0);
    const int exported = kavtest::inChild(kavtest::unprivileged(), [&] {
        FakeView view;
        ConfigController controller(view);
        fillIn(view, programDir);
        return controller.exportIni() ? 0 : 1;
    });
    ASSERT_EQ(chmod(programDir.c_str(), 0700), 0);
    EXPECT_EQ(exported, 0);
    // The 500 trailing bytes of the old file are gone, so the file was cut to the new length.
    EXPECT_EQ(readFile(path), exportedIni(programDir));
    const auto entries = std::distance(std::filesystem::directory_iterator(programDir), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

// A kavrel.ini that is a FIFO: with no reader the export cannot write it and
// says so at once, never freezing the dialog; with one, the reader gets it.
TEST_F(ConfigControllerTest, ExportOntoAFifoWritesOnlyWhereSomeoneReads) {
    const std::string programDir = scratch_.make("prog");
    const std::string path = programDir + "/kavrel.ini";
    // A FIFO in place of kavrel.ini, with no reader at first.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    FakeView view;
    ConfigController controller(view);
    fillIn(view, programDir);
    // Without a reader the export fails at once with the could-not-create message. The dialog
    // stays open instead of waiting.
    EXPECT_TRUE(controller.onCommand(kExport));
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text, "Die Datei " + path + " konnte nicht erstellt werden.");
    EXPECT_EQ(view.boxes[0].icon, BoxIcon::Error);
    EXPECT_TRUE(view.endedWith.empty());

    // The read end is opened non-blocking before the export, so the export's open finds a reader.
    // The whole ini fits in one read of 4096 bytes.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(controller.onCommand(kExport));
    std::string got(4096, '\0');
    const ssize_t n = read(reader, &got[0], got.size());
    close(reader);
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(got, exportedIni(programDir));
    ASSERT_EQ(view.boxes.size(), 2u);
    EXPECT_EQ(view.boxes[1].text, "Die Datei " + path + " wurde erfolgreich erstellt.");
    EXPECT_TRUE(view.endedWith.empty());
    // Writing to the FIFO left no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(programDir), std::filesystem::directory_iterator()), 1);
}

// kavrun reads a stored value of at most 1,023 bytes and an INI line, key
// included, of as many: a longer value, or one with a line break (which the
// export would make a line of its own), is refused and nothing is written.
TEST_F(ConfigControllerTest, PathsKavrunWouldCutOrSplitAreRefused) {
    struct Case {
        int command;
        int edit;
        std::string text;
        // An empty message means the value is accepted.
        std::string message;  // empty: accepted
    };
    const std::string eingang = u8"/daten/Eingang Müller";
    // Limits are counted in bytes. 1022 'l' plus the two-byte UTF-8 "ü" is 1024, one too many. For
    // export the whole line counts: "Eingabeverzeichnis=" is 19 bytes, so 1004 value bytes fit and
    // 1005 do not. With its 20-byte key, a program directory of 1004 bytes makes a 1024-byte line.
    // Line breaks and tabs are refused by both commands.
    const Case cases[] = {
        {kSave, kEditInputDir, std::string(1023, 'e'), ""},
        {kSave, kEditInputDir, std::string(1024, 'e'), "Das Eingabeverzeichnis ist zu lang (höchstens 1023 Bytes)."},
        {kSave, kEditLogFile, std::string(1022, 'l') + u8"ü", "Die Log-Datei ist zu lang (höchstens 1023 Bytes)."},
        {kExport, kEditInputDir, std::string(1023 - 19, 'e'), ""},
        {kExport, kEditInputDir, std::string(1024 - 19, 'e'),
         "Das Eingabeverzeichnis ist zu lang für die INI-Datei: die Zeile \"Eingabeverzeichnis=...\" darf "
         "höchstens 1023 Bytes haben."},
        {kExport, kEditProgramDir, "/" + std::string(1023 - 20, 'p'),
         "Das Programmverzeichnis ist zu lang für die INI-Datei: die Zeile \"Programmverzeichnis=...\" darf "
         "höchstens 1023 Bytes haben."},
        {kSave, kEditInputDir, eingang + "\nLog-Level=6",
         "Das Eingabeverzeichnis enthält einen Zeilenumbruch oder ein anderes Steuerzeichen."},
        {kExport, kEditOutputDir, eingang + "\r\nLog-Level=6",
         "Das Ausgabeverzeichnis enthält einen Zeilenumbruch oder ein anderes Steuerzeichen."},
        {kExport, kEditLogFile, "/tmp/a\tb.log",
         "Die Log-Datei enthält einen Zeilenumbruch oder ein anderes Steuerzeichen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.empty() ? c.text.substr(0, 20) : c.message);
        TempDir scratch;
        setenv("KAVREL_REGISTRY", scratch.make("registry").c_str(), 1);
        const std::string programDir = scratch.make("prog");
        FakeView view;
        ConfigController controller(view);
        fillIn(view, programDir);
        view.texts[c.edit] = c.text;

        // A refused value is still a handled command, unlike the missing values that make
        // onCommand return false.
        EXPECT_TRUE(controller.onCommand(c.command));
        // For save this checks the Software/Kavrel folder, so a refused save must not even create
        // the store's folders.
        const std::string written =
            scratch.path() + (c.command == kSave ? "/registry/Software/Kavrel" : "/prog/kavrel.ini");
        if (c.message.empty()) {
            EXPECT_TRUE(fileExists(written));
            continue;
        }
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].text, c.message);
        EXPECT_EQ(view.boxes[0].title, "Fehler");
        EXPECT_EQ(view.focused, c.edit);
        EXPECT_TRUE(view.endedWith.empty());
        EXPECT_FALSE(fileExists(written));
    }
}

TEST_F(ConfigControllerTest, UnknownCommandIsNotHandled) {
    FakeView view;
    ConfigController controller(view);
    // 1009 is not a known command. It is not handled and shows nothing.
    EXPECT_FALSE(controller.onCommand(1009));
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_TRUE(view.endedWith.empty());
}

TEST(LogFileFilterIndex, TextEndingSelectsTextFilter) {
    // Index 2 is the text filter, chosen only when the name ends in ".txt" in any case. Every
    // other name gets 1, including ".tx", ".text", no dot and a trailing space.
    const std::pair<const char*, int> cases[] = {
        {"", 1},           {"txt", 1},         {".txt", 2},   {"a.TxT", 2}, {"C:\\log\\x.TXT", 2},
        {"x.log", 1},      {"x.tx", 1},        {"x.txt ", 1}, {"xtxt", 1},  {"a.text", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigController::logFileFilterIndex(c.first), c.second) << c.first;
}

TEST_F(ConfigControllerTest, LogFileChooserGetsItsRequestAndFillsTheEdit) {
    FakeView view;
    ConfigController controller(view);
    // The edit's current name ends in ".TxT", so the request preselects filter 2 and starts at
    // that path.
    view.texts[kEditLogFile] = "/var/log/pruef.TxT";
    // The fake chooser is set to confirm with this path, which then replaces the edit's text.
    view.chooserAnswers = true;
    view.chooserAnswer = "/var/log/neu.txt";
    EXPECT_TRUE(controller.onCommand(kChooseLogFile));
    ASSERT_EQ(view.fileRequests.size(), 1u);
    const OpenFileRequest& request = view.fileRequests[0];
    EXPECT_EQ(request.title, "Log-Datei auswählen");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0], std::make_pair("Log-Dateien (*.LOG)"s, "*.log"s));
    EXPECT_EQ(request.filters[1], std::make_pair("Textdateien (*.TXT)"s, "*.txt"s));
    // "Alle Dateien" shows every file, also those without a dot.
    EXPECT_EQ(request.filters[2], std::make_pair("Alle Dateien (*)"s, "*"s));
    // The pattern "*" must match names without a dot and names that start with one.
    for (const char* name : {"README", "Makefile", "ohne punkt", "pruef.log", ".versteckt"})
        EXPECT_EQ(fnmatch(request.filters[2].second.c_str(), name, 0), 0) << name;
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(request.defaultExtension, "log");
    EXPECT_EQ(request.initialPath, "/var/log/pruef.TxT");
    EXPECT_EQ(view.texts[kEditLogFile], "/var/log/neu.txt");

    // A typed name without extension gets the default one, unless such a file exists.
    std::string plain = scratch_.path() + "/protokoll";
    view.chooserAnswer = plain;
    // The edit held "neu.txt", so filter 2 is preselected. The chosen name has no extension and no
    // such file exists, so ".log" is added.
    controller.chooseLogFile();
    EXPECT_EQ(view.fileRequests.back().filterIndex, 2);
    EXPECT_EQ(view.texts[kEditLogFile], plain + ".log");
    writeFile(plain, "");
    // The edit now ends in ".log", so filter 1 is preselected. A file named exactly as typed now
    // exists, so the name is kept without an extension.
    controller.chooseLogFile();
    EXPECT_EQ(view.fileRequests.back().filterIndex, 1);
    EXPECT_EQ(view.texts[kEditLogFile], plain);

    // A cancelled chooser leaves the edit unchanged.
    view.chooserAnswers = false;
    controller.chooseLogFile();
    EXPECT_EQ(view.texts[kEditLogFile], plain);
}

TEST_F(ConfigControllerTest, FolderChoosersStartAtTheTypedFolderAndFillTheirEdit) {
    struct Case {
        int button;
        int edit;
        const char* prompt;
    };
    // Each folder button has its own edit and prompt text.
    const Case cases[] = {
        {kChooseProgramDir, kEditProgramDir, "Wählen Sie bitte das Programmverzeichnis aus:"},
        {kChooseInputDir, kEditInputDir, "Wählen Sie bitte das Eingabeverzeichnis aus:"},
        {kChooseOutputDir, kEditOutputDir, "Wählen Sie bitte das Ausgabeverzeichnis aus:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        FakeView view;
        ConfigController controller(view);
        view.texts[c.edit] = "/alt";
        // Each chooser starts at the folder typed in its edit. Cancelling, or confirming an empty
        // path, leaves the edit as it was, and only a real path replaces it.
        view.chooserAnswers = false;  // cancelled: nothing changes
        EXPECT_TRUE(controller.onCommand(c.button));
        EXPECT_EQ(view.texts[c.edit], "/alt");
        view.chooserAnswers = true;
        view.chooserAnswer = "";  // confirmed without a path: nothing changes
        controller.onCommand(c.button);
        EXPECT_EQ(view.texts[c.edit], "/alt");
        view.chooserAnswer = "/neu/ördner";
        controller.onCommand(c.button);
        EXPECT_EQ(view.texts[c.edit], "/neu/ördner");
        // Three chooser calls were made, each with this button's prompt.
        ASSERT_EQ(view.folderPrompts.size(), 3u);
        EXPECT_EQ(view.folderPrompts[0], c.prompt);
        EXPECT_EQ(view.folderStarts[0], "/alt");
        EXPECT_EQ(view.texts.size(), 1u);  // no other edit touched
    }
}

} // namespace
} // namespace kavsetup
