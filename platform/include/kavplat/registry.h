// Registry stand-in for HKEY_CURRENT_USER, shared by kavrun and kavsetup.
//
// The store is a directory tree: a key is a directory, a value is a file in it
// named after the value. A string value (REG_SZ) holds its data bytes as they
// were written (kavsetup writes the text and its terminating NUL; a file seeded
// by hand may omit the NUL). A 32-bit number (REG_DWORD) holds the text
// "dword:" followed by eight hex digits, as in a .reg file ("dword:00000003").
//
// The root is $KAVREL_REGISTRY, else $XDG_CONFIG_HOME/kavrel/registry, else
// $HOME/.config/kavrel/registry. "Software" below the root always exists for
// writing, as it does under HKEY_CURRENT_USER; every other key must be opened
// or created level by level.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace kavplat {

enum class RegStatus { Ok, NotFound, MoreData, WrongType, Failed };

class RegistryKey {
public:
    // HKEY_CURRENT_USER. With forWrite the root and its "Software" key are made
    // when missing, so a fresh account can save its first configuration.
    static std::unique_ptr<RegistryKey> currentUser(bool forWrite);
    static std::string rootDirectory();

    // The subkey `name` of this key, or nullptr when it does not exist.
    std::unique_ptr<RegistryKey> open(const std::string& name) const;
    // The subkey `name`, made when missing; nullptr when that fails.
    std::unique_ptr<RegistryKey> create(const std::string& name) const;

    // Reads a string value into buf. On entry *size is the buffer size; on Ok
    // it is the number of data bytes delivered (a NUL is not added). Data that
    // does not fit gives MoreData with *size the needed size, the buffer untouched.
    RegStatus queryString(const std::string& name, char* buf, uint32_t* size) const;
    RegStatus queryDword(const std::string& name, uint32_t* value) const;

    // Writes replace a value atomically (temporary file, then rename).
    RegStatus setString(const std::string& name, const char* data, uint32_t length) const;
    RegStatus setDword(const std::string& name, uint32_t value) const;

    // A value's stored bytes, type and data together, for setStored to put
    // back: NotFound when the key holds nothing of that name or a symbolic
    // link that leads to nothing (a write makes the file at its end, as a
    // plain write does), Failed when what it holds there cannot be read as a
    // value (a folder, a FIFO, a file the user may not read, a loop of links).
    RegStatus queryStored(const std::string& name, std::string* stored) const;
    RegStatus setStored(const std::string& name, const std::string& stored) const;
    // Removes the value's file: where the name is a symbolic link, the file
    // the links lead to, which is where writes put the value; the link
    // stays. Ok also when there was no such value.
    RegStatus deleteValue(const std::string& name) const;

    const std::string& path() const { return path_; }

private:
    explicit RegistryKey(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

} // namespace kavplat
