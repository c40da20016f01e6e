// The FLTK face of the configuration dialog: shows the controls, forwards
// every command to the controller and converts the dialog's ISO-8859-1 texts
// to the toolkit's UTF-8. File-system names (the edits, the choosers' folders
// and files) are UTF-8 already and pass unchanged.
#pragma once
#include "config_controller.h"

#include <memory>

namespace kavsetup {

class ConfigWindow : public ConfigView {
public:
    ConfigWindow();
    ~ConfigWindow() override;

    // Shows the dialog modally and returns its result.
    int run();
    // The result the dialog ended with, kResultNone while it is open.
    int result() const { return result_; }

    std::string controlText(int id) const override;
    void setControlText(int id, const std::string& text) override;
    void addLogLevelEntry(const std::string& text) override;
    int selectedLogLevel() const override;
    void selectLogLevel(int index) override;
    void setFocus(int id) override;
    void messageBox(const std::string& text, const std::string& title, BoxIcon icon) override;
    bool browseForFolder(const std::string& prompt, const std::string& initialFolder, std::string* chosen) override;
    bool openFile(const OpenFileRequest& request, std::string* chosen) override;
    void endDialog(int result) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> widgets_;
    ConfigController controller_;
    int result_ = kResultNone;
};

} // namespace kavsetup
