#include "config_controller.h"

#include "kavplat/latin1.h"
#include "kavplat/registry.h"
#include "kavplat/whole_file.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>
#include <sys/stat.h>

namespace kavsetup {

const char* const kLogLevelEntries[7] = {
    "0 - Keine Ausgaben",   "1 - Schwere Fehler", "2 - Fehler",        "3 - Warnungen",
    "4 - Informationen",    "5 - Trace-Ausgaben", "6 - Debug-Ausgaben",
};

namespace {

using kavplat::RegistryKey;
using kavplat::RegStatus;

constexpr size_t kTextBuffer = 1024;
constexpr int kLogLevelCount = 7;

const char kErrorTitle[] = "Fehler";

struct StringValue {
    const char* name;
    int edit;
    const char* subject;  // how a message names it
};

// Registry order and INI line order are the same.
const StringValue kStringValues[] = {
    {"Programmverzeichnis", kEditProgramDir, "Das Programmverzeichnis"},
    {"Eingabeverzeichnis", kEditInputDir, "Das Eingabeverzeichnis"},
    {"Ausgabeverzeichnis", kEditOutputDir, "Das Ausgabeverzeichnis"},
    {"Log-Datei", kEditLogFile, "Die Log-Datei"},
};
const char kLogLevelName[] = "Log-Level";

// A save writes the string values in their order, then the level.
constexpr size_t kSavedValueCount = std::size(kStringValues) + 1;

const char* savedValueName(size_t index) {
    return index < std::size(kStringValues) ? kStringValues[index].name : kLogLevelName;
}

RegStatus writeSavedValue(const RegistryKey& key, const ConfigView& view, size_t index) {
    if (index == std::size(kStringValues))
        return key.setDword(kLogLevelName, static_cast<uint32_t>(view.selectedLogLevel()));
    const StringValue& value = kStringValues[index];
    std::string text = view.controlText(value.edit);
    // The stored data keep the terminating NUL, as REG_SZ data do.
    return key.setString(value.name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

const char kNothingSaved[] = " Es wurde nichts gespeichert.";

std::string notSaved(const char* name) {
    return std::string("Der Wert ") + name + " konnte nicht gespeichert werden.";
}

struct RequiredInput {
    int control;
    const char* message;
};

const RequiredInput kRequiredInputs[] = {
    {kEditProgramDir, "Das Programmverzeichnis wurde nicht angegeben."},
    {kEditInputDir, "Das Eingabeverzeichnis wurde nicht angegeben."},
    {kEditOutputDir, "Das Ausgabeverzeichnis wurde nicht angegeben."},
    {kListLogLevel, "Der Log-Level wurde nicht angegeben."},
};

std::unique_ptr<RegistryKey> openForReading() {
    auto hkcu = RegistryKey::currentUser(false);
    if (!hkcu) return nullptr;
    auto software = hkcu->open("Software");
    if (!software) return nullptr;
    auto kavrel = software->open("Kavrel");
    if (!kavrel) return nullptr;
    return kavrel->open("Checkwerk");
}

std::unique_ptr<RegistryKey> openOrCreate(const RegistryKey& parent, const char* name) {
    auto key = parent.open(name);
    return key ? std::move(key) : parent.create(name);
}

// "Software" is only opened, as under HKEY_CURRENT_USER where it always exists.
std::unique_ptr<RegistryKey> openForWriting() {
    auto hkcu = RegistryKey::currentUser(true);
    if (!hkcu) return nullptr;
    auto software = hkcu->open("Software");
    if (!software) return nullptr;
    auto kavrel = openOrCreate(*software, "Kavrel");
    if (!kavrel) return nullptr;
    return openOrCreate(*kavrel, "Checkwerk");
}

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The open-file dialog appends its default extension to a typed name that has
// none, unless a file of exactly that name exists.
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (extension.empty() || nameStart == path.size() || path.find('.', nameStart) != std::string::npos ||
        isFile(path))
        return path;
    return path + "." + extension;
}

} // namespace

std::string ConfigController::naming(const std::string& before, const std::string& fileName,
                                     const std::string& after) {
    return before + kavplat::fileNameToLatin1(fileName) + after;
}

void ConfigController::endDialog(int result) {
    result_ = result;
    view_.endDialog(result);
}

void ConfigController::errorBox(const std::string& text) {
    view_.messageBox(text, kErrorTitle, BoxIcon::Error);
}

void ConfigController::initDialog() {
    for (const char* entry : kLogLevelEntries) view_.addLogLevelEntry(entry);

    auto key = openForReading();
    if (!key) return;

    for (const StringValue& value : kStringValues) {
        char buffer[kTextBuffer];
        uint32_t size = sizeof buffer;
        if (key->queryString(value.name, buffer, &size) != RegStatus::Ok) continue;
        // A value seeded by hand may lack its NUL; one inside the data ends it.
        const void* nul = std::memchr(buffer, '\0', size);
        size_t length = nul ? static_cast<const char*>(nul) - buffer : size;
        view_.setControlText(value.edit, kavplat::fileNameFromStoredPath(std::string(buffer, length)));
    }

    uint32_t level = 0;
    if (key->queryDword(kLogLevelName, &level) == RegStatus::Ok)
        view_.selectLogLevel(level < kLogLevelCount ? static_cast<int>(level) : -1);
}

bool ConfigController::onCommand(int id) {
    switch (id) {
    case kSave:
        if (!validateInput()) return false;
        // A save that did not reach the store keeps the dialog open, so the
        // user's entries are not lost behind a result that claims success.
        if (saveToRegistry()) endDialog(kResultSaved);
        return true;
    case kCancel:
        endDialog(kResultCancelled);
        return true;
    case kChooseProgramDir:
        chooseFolder(kEditProgramDir, "Wählen Sie bitte das Programmverzeichnis aus:");
        return true;
    case kChooseInputDir:
        chooseFolder(kEditInputDir, "Wählen Sie bitte das Eingabeverzeichnis aus:");
        return true;
    case kChooseOutputDir:
        chooseFolder(kEditOutputDir, "Wählen Sie bitte das Ausgabeverzeichnis aus:");
        return true;
    case kChooseLogFile:
        chooseLogFile();
        return true;
    case kExport:
        if (validateInput()) exportIni();
        return true;
    default:
        return false;
    }
}

bool ConfigController::validateInput() {
    for (const RequiredInput& input : kRequiredInputs) {
        bool missing = input.control == kListLogLevel ? view_.selectedLogLevel() < 0
                                                      : view_.controlText(input.control).empty();
        if (missing) {
            errorBox(input.message);
            view_.setFocus(input.control);
            return false;
        }
    }
    return true;
}

bool ConfigController::acceptValues(ValueTarget target) {
    for (const StringValue& value : kStringValues) {
        const std::string text = view_.controlText(value.edit);
        // kavrun reads a stored value into a buffer of kTextBuffer bytes with
        // its NUL, and an INI line, key and "=" included, into as many without
        // the line end; a longer value would be cut there and name another
        // folder or file.
        const size_t longest =
            target == ValueTarget::Store ? kTextBuffer - 1 : kTextBuffer - 1 - std::strlen(value.name) - 1;
        std::string problem;
        // A line break would become a line of its own in kavrel.ini.
        if (kavplat::hasControlCharacter(text))
            problem = " enthält einen Zeilenumbruch oder ein anderes Steuerzeichen.";
        else if (text.size() > longest)
            problem = target == ValueTarget::Store ? std::string(" ist zu lang (höchstens 1023 Bytes).")
                                                   : std::string(" ist zu lang für die INI-Datei: die Zeile \"") +
                                                         value.name + "=...\" darf höchstens 1023 Bytes haben.";
        if (!problem.empty()) {
            errorBox(value.subject + problem);
            view_.setFocus(value.edit);
            return false;
        }
    }
    return true;
}

bool ConfigController::saveToRegistry() {
    if (!acceptValues(ValueTarget::Store)) return false;
    auto key = openForWriting();
    if (!key) {
        errorBox(naming("Der Registry-Schlüssel Software\\Kavrel\\Checkwerk (", RegistryKey::rootDirectory(),
                        "/Software/Kavrel/Checkwerk) konnte nicht geöffnet oder erstellt werden."));
        return false;
    }

    // A save writes every value or none: each value's earlier state is read
    // first, and when a write fails, that value and the ones written before
    // it get their earlier state back where they no longer hold it, so the
    // store never holds a mix of old and new.
    struct Earlier {
        const char* name;
        RegStatus state;
        std::string stored;
    };
    std::vector<Earlier> earlier;
    for (size_t i = 0; i < kSavedValueCount; ++i) {
        const char* name = savedValueName(i);
        Earlier value{name, RegStatus::NotFound, std::string()};
        value.state = key->queryStored(name, &value.stored);
        // What cannot be read could not be put back.
        if (value.state == RegStatus::Failed) {
            errorBox(notSaved(name) + kNothingSaved);
            return false;
        }
        earlier.push_back(value);
    }

    const auto holdsEarlier = [&key](const Earlier& value) {
        std::string stored;
        const RegStatus state = key->queryStored(value.name, &stored);
        return state == value.state && (state != RegStatus::Ok || stored == value.stored);
    };
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (writeSavedValue(*key, view_, i) == RegStatus::Ok) continue;
        // The value that failed is put back too: its write can fail after
        // its new content is in place (the sync of the key's folder).
        std::string changedAnyway;
        for (size_t written = 0; written <= i; ++written) {
            const Earlier& value = earlier[written];
            if (holdsEarlier(value)) continue;
            RegStatus restored = value.state == RegStatus::Ok ? key->setStored(value.name, value.stored)
                                                              : key->deleteValue(value.name);
            if (restored != RegStatus::Ok && !holdsEarlier(value))
                changedAnyway += std::string(" Der Wert ") + value.name + " wurde dennoch geändert.";
        }
        errorBox(notSaved(earlier[i].name) + (changedAnyway.empty() ? kNothingSaved : changedAnyway));
        return false;
    }
    return true;
}

bool ConfigController::exportIni() {
    // The program folder's line is longer than the INI file's path made from
    // it, so a folder the line takes gives a path kavrun takes.
    if (!acceptValues(ValueTarget::Ini)) return false;
    // No separator test: a directory text ending in "/" gives "//kavrel.ini".
    const std::string path = view_.controlText(kEditProgramDir) + "/kavrel.ini";

    std::string content;
    for (const StringValue& value : kStringValues)
        content += std::string(value.name) + "=" + view_.controlText(value.edit) + "\r\n";
    content += std::string(kLogLevelName) + "=" + std::to_string(view_.selectedLogLevel()) + "\r\n";

    switch (kavplat::writeWholeFile(path, content)) {
    case kavplat::WholeFile::NotCreated:
        errorBox(naming("Die Datei ", path, " konnte nicht erstellt werden."));
        return false;
    case kavplat::WholeFile::NotWritten:
        errorBox(naming("Die Datei ", path, " konnte nicht geschrieben werden."));
        return false;
    case kavplat::WholeFile::Written:
        break;
    }
    view_.messageBox(naming("Die Datei ", path, " wurde erfolgreich erstellt."), "Exportieren",
                     BoxIcon::Information);
    return true;
}

void ConfigController::chooseFolder(int editId, const std::string& prompt) {
    std::string chosen;
    if (!view_.browseForFolder(prompt, view_.controlText(editId), &chosen) || chosen.empty()) return;
    view_.setControlText(editId, chosen);
}

int ConfigController::logFileFilterIndex(const std::string& text) {
    if (text.size() <= 3) return 1;
    const char* tail = text.c_str() + text.size() - 4;
    bool isText = tail[0] == '.' && std::toupper(static_cast<unsigned char>(tail[1])) == 'T' &&
                  std::toupper(static_cast<unsigned char>(tail[2])) == 'X' &&
                  std::toupper(static_cast<unsigned char>(tail[3])) == 'T';
    return isText ? 2 : 1;
}

void ConfigController::chooseLogFile() {
    OpenFileRequest request;
    request.title = "Log-Datei auswählen";
    // "*.*" matches only the names with a dot here; "Alle Dateien" shows
    // every file, so it takes "*", which the choosers show beside its name.
    request.filters = {
        {"Log-Dateien (*.LOG)", "*.log"},
        {"Textdateien (*.TXT)", "*.txt"},
        {"Alle Dateien (*)", "*"},
    };
    request.initialPath = view_.controlText(kEditLogFile);
    request.filterIndex = logFileFilterIndex(request.initialPath);
    request.defaultExtension = "log";

    std::string chosen;
    if (!view_.openFile(request, &chosen) || chosen.empty()) return;
    chosen = withDefaultExtension(chosen, request.defaultExtension);
    view_.setControlText(kEditLogFile, chosen);
}

} // namespace kavsetup
