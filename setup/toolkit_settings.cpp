#include "toolkit_settings.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Preferences.H>

#include <cstdlib>
#include <cstring>

namespace kavsetup {
namespace {

// The options read below, their keys and defaults are those of FLTK 1.3.8's
// Fl::option(). A release that adds an option, or renames a key or changes
// a default, must be read anew here: the build stops until it is.
static_assert(FL_API_VERSION == 10308,
              "another FLTK release: compare its Fl::option() (options, keys, defaults) and its file chooser's "
              "settings with what is read here, then name its version");
static_assert(Fl::OPTION_LAST == 5, "the toolkit has another set of options: read each of them below");

// An explicit instantiation may name a private member, so this reaches the
// toolkit's option table, its "read" flag and its file chooser's settings.
template <class Tag, typename Tag::type member>
struct Reach {
    friend typename Tag::type reach(Tag) { return member; }
};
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

// Reads the "options" group of one settings file into the table. The
// system's file sets every option, its default where it has no value; the
// user's sets only those it gives a value of 0 or more. As the toolkit does,
// the number is stored in a byte as it is (256 is 0, -1 in the system's
// file is 255).
void readOptionsFile(Fl_Preferences::Root root, unsigned char* table) {
    const bool system = root == Fl_Preferences::SYSTEM;
    Fl_Preferences file(root, "fltk.org", "fltk");
    // Opened by its index: opening a group by its name makes it where it is
    // missing, which marks the file changed.
    int group = 0;
    while (group < file.groups() && std::strcmp(file.group(group), "options") != 0) ++group;
    if (group == file.groups()) {
        if (system)
            for (const Option& option : kOptions) table[option.option] = static_cast<unsigned char>(option.byDefault);
        return;
    }
    Fl_Preferences settings(file, group);
    for (const Option& option : kOptions) {
        int value = 0;
        settings.get(option.key, value, system ? option.byDefault : -1);
        if (system || value >= 0) table[option.option] = static_cast<unsigned char>(value);
    }
}

} // namespace

bool runsOnTheBuiltToolkit() { return Fl::api_version() == FL_API_VERSION; }

void readToolkitOptions() {
    if (!runsOnTheBuiltToolkit()) return;
    unsigned char* table = *reach(OptionTable());
    readOptionsFile(Fl_Preferences::SYSTEM, table);
    readOptionsFile(Fl_Preferences::USER, table);
    *reach(OptionsRead()) = 1;
}

void keepChooserSettingsInMemory() {
    if (!runsOnTheBuiltToolkit()) return;
    Fl_Preferences*& settings = *reach(ChooserSettings());
    if (settings) return;
    // Without a parent, preferences live in memory; the chooser keeps them to the end.
    settings = new Fl_Preferences(static_cast<Fl_Preferences*>(nullptr), "filechooser");
    Fl_Preferences file(Fl_Preferences::USER, "fltk.org", "filechooser");
    for (int i = 0; i < file.entries(); ++i) {
        char* value = nullptr;
        file.get(file.entry(i), value, "");
        settings->set(file.entry(i), value);
        std::free(value);
    }
}

} // namespace kavsetup
