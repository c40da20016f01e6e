/*
 * Tests RegistryKey against a folder tree: SetUp points KAVREL_REGISTRY at a fresh scratch folder,
 * each key is a folder under it and each value is a file holding the value's stored bytes.
 * checkwerk walks from the current-user key to Software/Kavrel/Checkwerk. The tests cover several
 * things: round-tripping strings and dwords, the status codes for short buffers, wrong types,
 * missing names and names with "..", raw stored bytes, and how folders and links under a key are
 * treated.
 */
#include "kavplat/registry.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using kavplat::RegistryKey;
using kavplat::RegStatus;

class RegistryTest : public ::testing::Test {
protected:
    // Overwrites any inherited value (last argument 1), so every test opens keys under its own
    // scratch root.
    void SetUp() override { setenv("KAVREL_REGISTRY", root_.c_str(), 1); }
    void TearDown() override { unsetenv("KAVREL_REGISTRY"); }
    // Opens or creates the Checkwerk key, returning nullptr when a level is missing; Software is
    // only opened here, so with create it must exist once currentUser(true) returns.
    std::unique_ptr<RegistryKey> checkwerk(bool create) {
        auto hkcu = RegistryKey::currentUser(create);
        auto sw = hkcu->open("Software");
        if (!sw) return nullptr;
        auto kavrel = create ? sw->create("Kavrel") : sw->open("Kavrel");
        if (!kavrel) return nullptr;
        return create ? kavrel->create("Checkwerk") : kavrel->open("Checkwerk");
    }
    // scratch_ must stay declared before root_, since members are built in declaration order and
    // root_ reads scratch_.path().
    const kavtest::TempDir scratch_{"kavreg"};
    const std::string root_ = scratch_.path();
};

TEST_F(RegistryTest, MissingKeysOpenNothing) {
    EXPECT_EQ(checkwerk(false), nullptr);
}

TEST_F(RegistryTest, StringAndDwordRoundTripThroughFiles) {
    auto key = checkwerk(true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->path(), root_ + "/Software/Kavrel/Checkwerk");
    // Eleven bytes: ten characters plus the explicit NUL, which queryString reports back as size
    // 11.
    ASSERT_EQ(key->setString("Eingabeverzeichnis", "/daten/ein\0", 11), RegStatus::Ok);
    ASSERT_EQ(key->setDword("Log-Level", 5), RegStatus::Ok);

    auto again = checkwerk(false);
    ASSERT_NE(again, nullptr);
    char buf[1024];
    uint32_t size = sizeof buf;
    ASSERT_EQ(again->queryString("Eingabeverzeichnis", buf, &size), RegStatus::Ok);
    EXPECT_EQ(size, 11u);
    EXPECT_STREQ(buf, "/daten/ein");
    uint32_t level = 0;
    ASSERT_EQ(again->queryDword("Log-Level", &level), RegStatus::Ok);
    EXPECT_EQ(level, 5u);

    // A dword is stored as text: "dword:" followed by eight hex digits, so 5 becomes 00000005.
    EXPECT_EQ(kavtest::readFile(root_ + "/Software/Kavrel/Checkwerk/Log-Level"), "dword:00000005");
}

TEST_F(RegistryTest, TooSmallBufferAndWrongTypeAndBadNames) {
    auto key = checkwerk(true);
    ASSERT_EQ(key->setString("Log-Datei", "abcdef", 6), RegStatus::Ok);
    char buf[4] = {'x', 'x', 'x', 'x'};
    uint32_t size = sizeof buf;
    // With only 4 bytes for a 6-byte value, the call sets size to the 6 needed and leaves the
    // buffer untouched, as buf[0] shows.
    EXPECT_EQ(key->queryString("Log-Datei", buf, &size), RegStatus::MoreData);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(buf[0], 'x');
    uint32_t n;
    EXPECT_EQ(key->queryDword("Log-Datei", &n), RegStatus::WrongType);
    EXPECT_EQ(key->queryDword("Fehlt", &n), RegStatus::NotFound);
    // A name that leaves the key's folder is refused, both for keys and for values.
    EXPECT_EQ(key->open(".."), nullptr);
    EXPECT_EQ(key->setString("../x", "a", 1), RegStatus::Failed);
}

TEST_F(RegistryTest, ShorterValueReplacesLongerOne) {
    auto key = checkwerk(true);
    ASSERT_EQ(key->setString("Log-Datei", "/lange/datei.log", 17), RegStatus::Ok);
    // The 3-byte value must fully replace the 17-byte one, leaving no tail of the old bytes.
    ASSERT_EQ(key->setString("Log-Datei", "/k", 3), RegStatus::Ok);
    char buf[64];
    uint32_t size = sizeof buf;
    ASSERT_EQ(key->queryString("Log-Datei", buf, &size), RegStatus::Ok);
    EXPECT_EQ(size, 3u);
    EXPECT_STREQ(buf, "/k");
}

TEST_F(RegistryTest, StoredBytesPutBackOrDeleted) {
    auto key = checkwerk(true);
    ASSERT_EQ(key->setDword("Log-Level", 3), RegStatus::Ok);
    std::string stored;
    ASSERT_EQ(key->queryStored("Log-Level", &stored), RegStatus::Ok);
    EXPECT_EQ(stored, "dword:00000003");
    ASSERT_EQ(key->setDword("Log-Level", 6), RegStatus::Ok);
    // Putting back the stored bytes read at 3 restores the earlier value over the 6 written since.
    ASSERT_EQ(key->setStored("Log-Level", stored), RegStatus::Ok);
    uint32_t level = 0;
    ASSERT_EQ(key->queryDword("Log-Level", &level), RegStatus::Ok);
    EXPECT_EQ(level, 3u);

    EXPECT_EQ(key->queryStored("Fehlt", &stored), RegStatus::NotFound);
    ASSERT_EQ(mkdir((key->path() + "/Ordner").c_str(), 0700), 0);
    // Something under the key that is not a readable value file gives Failed, not NotFound.
    EXPECT_EQ(key->queryStored("Ordner", &stored), RegStatus::Failed);
    ASSERT_EQ(symlink("Verweis", (key->path() + "/Schleife").c_str()), 0);
    ASSERT_EQ(symlink("Schleife", (key->path() + "/Verweis").c_str()), 0);
    EXPECT_EQ(key->queryStored("Verweis", &stored), RegStatus::Failed);

    EXPECT_EQ(key->deleteValue("Log-Level"), RegStatus::Ok);
    EXPECT_EQ(key->queryDword("Log-Level", &level), RegStatus::NotFound);
    // Deleting a value that is already gone still reports Ok.
    EXPECT_EQ(key->deleteValue("Log-Level"), RegStatus::Ok);
}

// A value that is a link leading nowhere is a missing value: writing it
// makes the file at the link's end, as a plain write would, and deleting it
// removes that file again, never the link.
TEST_F(RegistryTest, DanglingLinkIsAMissingValueWrittenAtItsEnd) {
    auto key = checkwerk(true);
    const std::string target = scratch_.make("ziel") + "/Log-Datei";
    const std::string link = key->path() + "/Log-Datei";
    // The relative target climbs three levels from Software/Kavrel/Checkwerk to the scratch root,
    // landing on ziel/Log-Datei, which does not exist yet.
    ASSERT_EQ(symlink("../../../ziel/Log-Datei", link.c_str()), 0);
    std::string stored;
    EXPECT_EQ(key->queryStored("Log-Datei", &stored), RegStatus::NotFound);

    ASSERT_EQ(key->setString("Log-Datei", "/neu.log", 9), RegStatus::Ok);
    EXPECT_EQ(kavtest::readFile(target), std::string("/neu.log", 9));
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(key->queryStored("Log-Datei", &stored), RegStatus::Ok);
    EXPECT_EQ(stored, std::string("/neu.log", 9));

    EXPECT_EQ(key->deleteValue("Log-Datei"), RegStatus::Ok);
    EXPECT_FALSE(kavtest::fileExists(target));
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(key->queryStored("Log-Datei", &stored), RegStatus::NotFound);
}
