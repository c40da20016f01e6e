// POSIX ACLs as the kernel keeps them in the extended attributes
// system.posix_acl_access and system.posix_acl_default, for tests that set
// or compare one without the acl tools.
#pragma once
#include <sys/types.h>
#include <sys/xattr.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace kavtest {

struct AclEntry {
    uint16_t tag;
    uint16_t permissions; // 4 read, 2 write, 1 execute
    uint32_t id;
};

constexpr uint16_t kAclOwner = 0x01;
constexpr uint16_t kAclUser = 0x02;
constexpr uint16_t kAclOwningGroup = 0x04;
constexpr uint16_t kAclMask = 0x10;
constexpr uint16_t kAclOthers = 0x20;
constexpr uint32_t kAclNoId = 0xFFFFFFFF;

// Version 2, then each entry little-endian, in the order of their tags.
inline std::string aclBytes(std::initializer_list<AclEntry> entries)
{
    std::string bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// What `setfacl -d -m u:<user>:rw` gives a folder of mode 755: its new files
// are the user's to read and write too.
inline std::string defaultAclSharingWith(uid_t user)
{
    return aclBytes({{kAclOwner, 6, kAclNoId},
                     {kAclUser, 6, user},
                     {kAclOwningGroup, 4, kAclNoId},
                     {kAclMask, 6, kAclNoId},
                     {kAclOthers, 4, kAclNoId}});
}

// The attribute's bytes; "" when the file has none.
inline std::string attributeOf(const std::string& path, const char* name)
{
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size > 0 ? std::string(value, static_cast<std::size_t>(size)) : std::string();
}

} // namespace kavtest
