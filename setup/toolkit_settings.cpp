#include "toolkit_settings.h"

#include "private_member.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Preferences.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// The leak check that the sanitizer builds run at exit; absent elsewhere.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace kavsetup {
namespace {

// The options read below, their keys and defaults are those of FLTK 1.3.8's
// Fl::option(), and the files are read as its Fl_Preferences reads them. A
// release that adds an option, or renames a key or changes a default, must
// be read anew here: the build stops until it is.
static_assert(FL_API_VERSION == 10308,
              "another FLTK release: compare its Fl::option() (options, keys, defaults), its settings files' "
              "reader and its file chooser's settings with what is read here, then name its version");
static_assert(Fl::OPTION_LAST == 5, "the toolkit has another set of options: read each of them below");

// The private members reached (private_member.h): the toolkit's option
// table, its "read" flag and its file chooser's settings.
struct OptionsRead {
    using type = unsigned char*;
    friend type reach(OptionsRead);
};
struct OptionTable {
    using type = unsigned char (*)[Fl::OPTION_LAST];
    friend type reach(OptionTable);
};
struct ChooserSettings {
    using type = Fl_Preferences**;
    friend type reach(ChooserSettings);
};
template struct Reach<OptionsRead, &Fl::options_read_>;
template struct Reach<OptionTable, &Fl::options_>;
template struct Reach<ChooserSettings, &Fl_File_Chooser::prefs_>;

struct Option {
    Fl::Fl_Option option;
    const char* key;
    int byDefault;
};
const Option kOptions[] = {
    {Fl::OPTION_ARROW_FOCUS, "ArrowFocus", 0},   {Fl::OPTION_VISIBLE_FOCUS, "VisibleFocus", 1},
    {Fl::OPTION_DND_TEXT, "DNDText", 1},         {Fl::OPTION_SHOW_TOOLTIPS, "ShowTooltips", 1},
    {Fl::OPTION_FNFC_USES_GTK, "FNFCUsesGTK", 1},
};
static_assert(sizeof kOptions / sizeof kOptions[0] == Fl::OPTION_LAST, "one row for every option");

// One of the toolkit's settings files, read as its own reader takes it but
// only ever opened for reading: the toolkit's reader marks a group changed
// where it joins a continued value (a line beginning with "+", which it
// writes for values over 60 characters), and its settings objects write a
// changed file back when they go.
class SettingsFile {
public:
    struct Entry {
        std::string name;
        std::optional<std::string> value;  // none for a comment line
    };
    using Group = std::vector<Entry>;

    explicit SettingsFile(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return;
        // Read in pieces of the toolkit's buffer size: the rest of a longer
        // line is a line of its own to it.
        char line[1024];
        for (int header = 0; header < 3; ++header)
            if (!std::fgets(line, sizeof line, file)) break;
        Group* group = &groups_["."];
        // The toolkit continues the entry set last by its place, in
        // whatever group is read at the time.
        size_t lastSet = 0;
        while (std::fgets(line, sizeof line, file)) {
            if (line[0] == '[') {
                line[1 + std::strcspn(line + 1, "]\n\r")] = '\0';
                group = groupNamed(line + 1);
            } else if (line[0] == '+') {
                const size_t end = std::strcspn(line + 1, "\n\r");
                // The toolkit's own reader fails on a continued comment
                // and on entries under a header it cannot place; they are
                // left out here.
                if (end == 0 || !group || lastSet >= group->size() || !(*group)[lastSet].value) continue;
                (*group)[lastSet].value->append(line + 1, end);
            } else {
                const size_t end = std::strcspn(line, "\n\r");
                if (end == 0 || !group) continue;
                line[end] = '\0';
                set(*group, line, &lastSet);
            }
        }
        std::fclose(file);
    }

    // The group a header names: "." is the top one, "./options" one below it.
    const Group* group(const std::string& path) const {
        auto it = groups_.find(path);
        return it == groups_.end() ? nullptr : &it->second;
    }

    static const std::string* value(const Group& group, const char* name) {
        for (const Entry& entry : group)
            if (entry.name == name) return entry.value ? &*entry.value : nullptr;
        return nullptr;
    }

private:
    // The toolkit places a header only at or below the top group.
    Group* groupNamed(const std::string& path) {
        if (path != "." && path.compare(0, 2, "./") != 0) return nullptr;
        return &groups_[path];
    }

    // Sets an entry from a line "name:value" (a line without ":" sets an
    // empty value, one beginning with ";" or "#" is a comment) and notes it
    // as the entry set last, as the toolkit does but for a repeated comment.
    static void set(Group& group, const char* line, size_t* lastSet) {
        std::string name = line;
        std::optional<std::string> value;
        if (line[0] != ';' && line[0] != '#') {
            const char* colon = std::strchr(line, ':');
            // The toolkit keeps at most 127 characters of a name.
            name = colon ? std::string(line, std::min<size_t>(colon - line, 127)) : std::string(line);
            value = colon ? std::string(colon + 1) : std::string();
        }
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i].name != name) continue;
            if (!value) return;
            group[i].value = std::move(value);
            *lastSet = i;
            return;
        }
        group.push_back({std::move(name), std::move(value)});
        *lastSet = group.size() - 1;
    }

    std::map<std::string, Group> groups_;
};

// The system's settings are below /etc/fltk; the window tests point the
// dialog at a folder of their own instead.
std::string systemSettingsFolder() {
    const char* folder = std::getenv("KAVSETUP_TOOLKIT_SYSTEM_FOLDER");
    return folder && *folder ? folder : "/etc/fltk";
}

// The user's settings are below $HOME/.fltk; without HOME the toolkit takes
// the system's folder for them.
std::string userSettingsFolder() {
    const char* home = std::getenv("HOME");
    if (!home) return systemSettingsFolder();
    std::string folder = home;
    return folder + (!folder.empty() && folder.back() == '/' ? ".fltk" : "/.fltk");
}

// Reads the "options" group of one settings file into the table. The
// system's file sets every option, its default where it has no value; the
// user's sets only those it gives a value of 0 or more. As the toolkit does,
// the number is stored in a byte as it is (256 is 0, -1 in the system's
// file is 255).
void readOptionsFile(const std::string& folder, bool system, unsigned char* table) {
    const SettingsFile file(folder + "/fltk.org/fltk.prefs");
    const SettingsFile::Group* settings = file.group("./options");
    for (const Option& option : kOptions) {
        const std::string* text = settings ? SettingsFile::value(*settings, option.key) : nullptr;
        const int value = text ? std::atoi(text->c_str()) : system ? option.byDefault : -1;
        if (system || value >= 0) table[option.option] = static_cast<unsigned char>(value);
    }
}

// Settings that live in memory only, filled with entries as a file stores
// them (the chooser decodes them as it reads them).
class SettingsInMemory : public Fl_Preferences {
public:
    SettingsInMemory() : Fl_Preferences(static_cast<Fl_Preferences*>(nullptr), "filechooser") {}
    void setAsStored(const SettingsFile::Entry& entry) {
        node->set(entry.name.c_str(), entry.value ? entry.value->c_str() : nullptr);
    }
};

} // namespace

bool runsOnTheBuiltToolkit() { return Fl::api_version() == FL_API_VERSION; }

void readToolkitOptions() {
    if (!runsOnTheBuiltToolkit()) return;
    unsigned char* table = *reach(OptionTable());
    readOptionsFile(systemSettingsFolder(), true, table);
    readOptionsFile(userSettingsFolder(), false, table);
    *reach(OptionsRead()) = 1;
}

void keepChooserSettingsInMemory() {
    if (!runsOnTheBuiltToolkit()) return;
    Fl_Preferences*& settings = *reach(ChooserSettings());
    if (settings) return;
    // The chooser keeps them to the end.
    auto* inMemory = new SettingsInMemory;
    const SettingsFile file(userSettingsFolder() + "/fltk.org/filechooser.prefs");
    if (const SettingsFile::Group* stored = file.group("."))
        for (const SettingsFile::Entry& entry : *stored) inMemory->setAsStored(entry);
    settings = inMemory;
}

void endKeepingToolkitFiles(int exitCode) {
    // The toolkit's print settings (~/.fltk/fltk.org/printers.prefs) are
    // read as the toolkit loads and written back, when they hold a continued
    // value, as the process ends normally; this end skips that.
    std::fflush(nullptr);
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    ::_exit(exitCode);
}

} // namespace kavsetup
