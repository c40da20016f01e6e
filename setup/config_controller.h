// Behaviour of the configuration dialog, free of any toolkit.
//
// The controller owns everything the dialog does: loading the five values from
// the registry stand-in, validation with the focus on the failing control,
// saving, the INI export, what the choosers are asked for, and the dialog
// result. A view (the FLTK window, or a fake in the tests) only shows controls
// and reports the user's commands. The texts of the four edits, and the
// folders and files the choosers take and give, are file-system names: UTF-8
// bytes, as the toolkit shows them and the store and kavrel.ini keep them.
// Every other text crossing this interface (prompts, titles, entries, message
// boxes) is ISO-8859-1, a name in a message box included; converting those
// for the screen is the view's business.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kavsetup {

// Control and command ids of the dialog: the view names its fields and
// buttons by them and hands a button's id to onCommand.
enum ControlId : int {
    kSave = 1,        // default button "&Speichern"
    kCancel = 2,      // "&Abbrechen", Esc and the close box
    kEditProgramDir = 1000,
    kEditInputDir = 1001,
    kEditOutputDir = 1002,
    kChooseProgramDir = 1003,
    kChooseInputDir = 1004,
    kChooseOutputDir = 1005,
    kEditLogFile = 1006,
    kChooseLogFile = 1007,
    kListLogLevel = 1008,
    kExport = 1010,
};

// Dialog results, which are also the exit codes of kavsetup.
enum DialogResult : int { kResultNone = 0, kResultSaved = 1, kResultCancelled = 2, kResultNoDialog = -1 };

enum class BoxIcon { Error, Information };

// What the open-file dialog for the log file is asked to show.
struct OpenFileRequest {
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
    int filterIndex = 1;                                       // 1-based, as the filters list them
    std::string defaultExtension;
    std::string initialPath;  // current text of the log-file edit (a file-system name)
};

class ConfigView {
public:
    virtual ~ConfigView() = default;
    virtual std::string controlText(int id) const = 0;
    virtual void setControlText(int id, const std::string& text) = 0;
    virtual void addLogLevelEntry(const std::string& text) = 0;
    // Index of the selected log-level entry, -1 when none is selected.
    virtual int selectedLogLevel() const = 0;
    // -1 clears the selection.
    virtual void selectLogLevel(int index) = 0;
    virtual void setFocus(int id) = 0;
    virtual void messageBox(const std::string& text, const std::string& title, BoxIcon icon) = 0;
    // Return false when the user cancels or the chooser delivers no path.
    virtual bool browseForFolder(const std::string& prompt, const std::string& initialFolder,
                                 std::string* chosen) = 0;
    virtual bool openFile(const OpenFileRequest& request, std::string* chosen) = 0;
    virtual void endDialog(int result) = 0;
};

extern const char* const kLogLevelEntries[7];

class ConfigController {
public:
    explicit ConfigController(ConfigView& view) : view_(view) {}

    void initDialog();
    // A command from a button, Esc or the close box. Returns whether it was
    // handled; a failed validation of "Speichern" counts as not handled.
    bool onCommand(int id);

    bool validateInput();
    // Both return false, after telling the user, when anything was not
    // written: also when a path holds a control character or is longer than
    // kavrun takes it from the store or the INI file.
    bool saveToRegistry();
    bool exportIni();
    void chooseFolder(int editId, const std::string& prompt);
    void chooseLogFile();

    // 1-based filter index for the open-file dialog: the text filter for a
    // name ending in ".txt" in any case, else the log filter.
    static int logFileFilterIndex(const std::string& currentText);

    int result() const { return result_; }

private:
    enum class ValueTarget { Store, Ini };
    // Tells the user, with the focus on it, of the first path that cannot be
    // written to the target as it is.
    bool acceptValues(ValueTarget target);
    // A message box text naming a file: the name as ISO-8859-1 text.
    static std::string naming(const std::string& before, const std::string& fileName, const std::string& after);
    void endDialog(int result);
    void errorBox(const std::string& text);

    ConfigView& view_;
    int result_ = kResultNone;
};

} // namespace kavsetup
