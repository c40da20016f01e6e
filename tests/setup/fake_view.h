// A scripted stand-in for the dialog window: it holds the control contents,
// records what the controller shows, and answers the choosers from a script.
#pragma once
#include "config_controller.h"

#include <map>
#include <string>
#include <vector>

namespace kavsetup {

// One record per messageBox call, kept in the order the controller showed them.
struct ShownBox {
    std::string text;
    std::string title;
    BoxIcon icon;
};

class FakeView : public ConfigView {
public:
    // An id that was never set reads as an empty string, as an empty control would.
    std::string controlText(int id) const override {
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void setControlText(int id, const std::string& text) override { texts[id] = text; }
    void addLogLevelEntry(const std::string& text) override { levelEntries.push_back(text); }
    int selectedLogLevel() const override { return selectedLevel; }
    void selectLogLevel(int index) override {
        // An index outside the entries added so far leaves no level selected (-1); with 7 entries,
        // index 7 gives -1, so entries must be added before a level is selected.
        selectedLevel = index >= 0 && index < static_cast<int>(levelEntries.size()) ? index : -1;
    }
    void setFocus(int id) override { focused = id; }
    void messageBox(const std::string& text, const std::string& title, BoxIcon icon) override {
        boxes.push_back({text, title, icon});
    }
    bool browseForFolder(const std::string& prompt, const std::string& initialFolder,
                         std::string* chosen) override {
        folderPrompts.push_back(prompt);
        folderStarts.push_back(initialFolder);
        // The prompt and starting folder are recorded even when the chooser is cancelled; a cancel
        // leaves *chosen untouched.
        if (!chooserAnswers) return false;
        *chosen = chooserAnswer;
        return true;
    }
    bool openFile(const OpenFileRequest& request, std::string* chosen) override {
        fileRequests.push_back(request);
        if (!chooserAnswers) return false;
        *chosen = chooserAnswer;
        return true;
    }
    // Only records the result; nothing stops the controller from going on afterwards.
    void endDialog(int result) override { endedWith.push_back(result); }

    std::map<int, std::string> texts;
    std::vector<std::string> levelEntries;
    int selectedLevel = -1;
    int focused = 0;
    std::vector<ShownBox> boxes;
    std::vector<std::string> folderPrompts;
    std::vector<std::string> folderStarts;
    std::vector<OpenFileRequest> fileRequests;
    // The folder and file choosers share this switch and this one answer.
    bool chooserAnswers = false;
    std::string chooserAnswer;
    std::vector<int> endedWith;
};

} // namespace kavsetup
