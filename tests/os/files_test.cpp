/*
 * Checks the os file calls on real files in a temporary folder: opening, mapping, status, creating
 * under a free name, resolving links, copying attributes, replacing and removing. Every test
 * starts with a Sound folder holding a four-byte click.wav and an empty empty.wav. Most paths go
 * in with backslashes, while the outcome is read back through std::filesystem, streams or stat, so
 * the os layer does not vouch for itself. Tests that write-protect Sound put its permissions back
 * before they go on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "os/os.h"
#include "support/temporary_folder.h"

namespace {

class Files : public ::testing::Test {
   protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(temporary.ok());
        std::filesystem::create_directory(folder / "Sound");
        // The unnamed stream closes at the end of the statement, so the four bytes are in the file
        // before a test opens it.
        std::ofstream(folder / "Sound" / "click.wav") << "RIFF";
        std::ofstream(folder / "Sound" / "empty.wav");
    }
    // The path as the module writes it: backslash separators.
    std::string windows_path(const std::string& relative) const {
        // The folder's own slashes are turned as well: for a folder /tmp/t, "Sound\click.wav"
        // becomes \tmp\t\Sound\click.wav. The os call therefore has to convert the whole path, not
        // just its last part.
        std::string path = folder.string() + "\\" + relative;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    TemporaryFolder temporary{"os_files"};
    // A reference into `temporary`, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    const std::filesystem::path& folder = temporary.path();
};

// On Linux, fopen for reading can succeed on a folder and fail only at the first read, so
// open_file has to refuse folders itself.
TEST_F(Files, BackslashPathsOpenAndMapFilesButNeverAFolder) {
    std::FILE* file = os::open_file(windows_path("Sound\\click.wav").c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    os::MappedFile mapped{};
    ASSERT_TRUE(os::map_file_read_only(windows_path("Sound\\click.wav").c_str(), &mapped));
    // The string is built from pointer and length because mapped bytes carry no terminating zero
    // of their own.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data), mapped.bytes), "RIFF");
    os::unmap_file(&mapped);
    EXPECT_EQ(mapped.data, nullptr);

    // An empty file is refused just like a missing one, so a successful mapping has at least one
    // byte.
    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound\\empty.wav").c_str(), &mapped));
    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound\\none.wav").c_str(), &mapped));
    EXPECT_EQ(os::open_file(windows_path("Sound\\none.wav").c_str(), "r"), nullptr);
    // A folder under a file's name is no file, for reading or mapping.
    EXPECT_EQ(os::open_file(windows_path("Sound").c_str(), "r"), nullptr);
    EXPECT_FALSE(os::map_file_read_only(windows_path("Sound").c_str(), &mapped));
}

namespace fs = std::filesystem;

fs::perms permissions_of(const fs::path& path) { return fs::status(path).permissions(); }

// The answer must come from the permission bits. An access check would tell the super-user that a
// 0444 file is writable, and the result would depend on who runs the test.
TEST_F(Files, WriteProtectionIsTheSameForEveryProcess) {
    // As an ordinary user or as the super-user: what no one may write is write-protected.
    struct Case {
        fs::perms permissions;
        bool writable;
    };
    const Case cases[] = {{fs::perms(0644), true}, {fs::perms(0600), true}, {fs::perms(0200), true},
                          {fs::perms(0444), false}, {fs::perms(0400), false}, {fs::perms(0000), false}};
    const std::string file = temporary.write("plan.ins", "1 0 1\n");
    fs::create_symlink(file, folder / "link.ins");
    for (const Case& c : cases) {
        fs::permissions(file, c.permissions);
        // The link must report its target's state. A symbolic link's own mode on Linux is 0777 and
        // it is no regular file, so a status of the link itself would fail here.
        for (const char* name : {"plan.ins", "link.ins"}) {
            os::FileStatus status = os::file_status(windows_path(name).c_str());
            EXPECT_TRUE(status.exists) << name;
            EXPECT_TRUE(status.regular) << name;
            EXPECT_EQ(status.writable, c.writable) << name << " " << std::oct << static_cast<unsigned>(c.permissions);
        }
    }
    fs::permissions(folder / "Sound", fs::perms(0555));
    EXPECT_FALSE(os::file_status(windows_path("Sound").c_str()).writable);
    EXPECT_FALSE(os::file_status(windows_path("Sound").c_str()).regular);
    // Besides the check that follows, this lets an ordinary user delete the files in the folder
    // again.
    fs::permissions(folder / "Sound", fs::perms(0755));
    EXPECT_TRUE(os::file_status(windows_path("Sound").c_str()).writable);

    // A missing file is neither existing nor writable, and a null path counts as missing.
    os::FileStatus missing = os::file_status(windows_path("none.ins").c_str());
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.writable);
    EXPECT_FALSE(os::file_status(nullptr).exists);
}

TEST_F(Files, NewFileIsCreatedOnlyUnderAFreeNameInAFolderThatTakesFiles) {
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // itself writes the flag. The later steps do the same.
    bool name_taken = true;
    std::FILE* file = os::create_new_file(windows_path("Sound\\new.tmp").c_str(), &name_taken);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(name_taken);
    EXPECT_GT(std::fputs("mine", file), 0);
    // The flush needs the open stream, so it comes before fclose.
    EXPECT_TRUE(os::flush_to_disk(file));
    std::fclose(file);

    // A name that exists, as a file or as a link pointing nowhere, is never opened.
    fs::create_symlink(folder / "elsewhere.tmp", folder / "Sound" / "link.tmp");
    for (const char* taken : {"Sound\\new.tmp", "Sound\\link.tmp"}) {
        name_taken = false;
        EXPECT_EQ(os::create_new_file(windows_path(taken).c_str(), &name_taken), nullptr) << taken;
        EXPECT_TRUE(name_taken) << taken;
    }
    // The refused second creation must not have emptied the file, nor may the dangling link have
    // led to a new file at its target.
    std::ifstream written(folder / "Sound" / "new.tmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "mine");
    EXPECT_FALSE(fs::exists(folder / "elsewhere.tmp"));

    // A write-protected folder takes no new file, whoever asks.
    fs::permissions(folder / "Sound", fs::perms(0555));
    name_taken = true;
    EXPECT_EQ(os::create_new_file(windows_path("Sound\\other.tmp").c_str(), &name_taken), nullptr);
    // The flag separates two kinds of failure: true means another name may work, false means the
    // folder itself takes no file. The missing folder below is of the second kind.
    EXPECT_FALSE(name_taken);
    EXPECT_FALSE(fs::exists(folder / "Sound" / "other.tmp"));
    fs::permissions(folder / "Sound", fs::perms(0755));
    EXPECT_EQ(os::create_new_file(windows_path("None\\other.tmp").c_str(), &name_taken), nullptr);
    EXPECT_FALSE(name_taken);
    EXPECT_FALSE(os::flush_to_disk(nullptr));
}

// A relative target counts from the folder of the link that holds it. So chain leads to
// plans/current, whose "a.ins" means plans/a.ins and not a.ins beside chain. No a.ins is ever
// created, which shows that the final target need not exist.
TEST_F(Files, LinksAreFollowedToWhereAWriteWouldGo) {
    fs::create_directory(folder / "plans");
    fs::create_symlink("plans/a.ins", folder / "relative");
    fs::create_symlink(folder / "plans" / "a.ins", folder / "absolute");
    fs::create_symlink("a.ins", folder / "plans" / "current");
    fs::create_symlink("plans/current", folder / "chain");
    fs::create_symlink("missing.ins", folder / "plans" / "dangling");
    fs::create_symlink("loop.b", folder / "loop.a");
    fs::create_symlink("loop.a", folder / "loop.b");
    const std::string base = folder.string() + "/";
    struct Case {
        const char* path;
        bool resolves;
        std::string resolved;
    };
    const Case cases[] = {
        {"plans\\a.ins", true, base + "plans/a.ins"},  // no link, existing or not: the path itself
        {"relative", true, base + "plans/a.ins"},
        {"absolute", true, base + "plans/a.ins"},
        {"chain", true, base + "plans/a.ins"},
        {"plans\\dangling", true, base + "plans/missing.ins"},
        {"loop.a", false, ""},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the loop's row also checks that a failed call leaves no partial
        // path behind.
        char resolved[os::kMaxPath] = "";
        EXPECT_EQ(os::resolve_links(windows_path(c.path).c_str(), resolved, sizeof resolved), c.resolves) << c.path;
        EXPECT_EQ(std::string(resolved), c.resolved) << c.path;
    }
    // Eight bytes cannot hold even "/plans/a.ins", and a cut-off path would name a different file,
    // so the call must fail.
    char small[8];
    EXPECT_FALSE(os::resolve_links(windows_path("relative").c_str(), small, sizeof small));
    char bare[os::kMaxPath];
    // A name without any folder part comes back unchanged.
    ASSERT_TRUE(os::resolve_links("kivdata.ins", bare, sizeof bare));
    EXPECT_STREQ(bare, "kivdata.ins");
}

TEST_F(Files, NewFileTakesThePermissionsOfTheOneItReplaces) {
    const std::string model = temporary.write("model.ins", "old");
    // Under the common umask of 022 a new file could not get the group write bit of 0664 by
    // creation alone, so the copy has to set the mode explicitly.
    for (fs::perms permissions : {fs::perms(0600), fs::perms(0664), fs::perms(0640)}) {
        fs::permissions(model, permissions);
        // create_new_file refuses a name that exists, so the file of the pass before must go; on
        // the first pass there is nothing to remove and that is no error.
        fs::remove(folder / "new.tmp");
        std::FILE* file = os::create_new_file(temporary.file("new.tmp").c_str(), nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(os::copy_file_attributes(model.c_str(), file));
        std::fclose(file);
        EXPECT_EQ(permissions_of(folder / "new.tmp"), permissions);
    }
    EXPECT_FALSE(os::copy_file_attributes(temporary.file("none.ins").c_str(), stdout));
}

TEST_F(Files, NewFileTakesTheOwnerOfTheOneItReplacesWhereThatIsAllowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only the super-user may give a file away";
    const std::string model = temporary.write("model.ins", "old");
    // The two numbers differ so that a swap of user and group would show. chown takes plain
    // numbers, so no such account has to exist.
    ASSERT_EQ(chown(model.c_str(), 4321, 4322), 0);
    std::FILE* file = os::create_new_file(temporary.file("new.tmp").c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(os::copy_file_attributes(model.c_str(), file));
    std::fclose(file);
    struct stat status {};
    ASSERT_EQ(stat(temporary.file("new.tmp").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
}

TEST_F(Files, ReplaceMovesOverTheOldFileAndRemoveTakesOnlyFiles) {
    temporary.write("old.ins", "old");
    temporary.write("new.tmp", "new");
    // The differing contents tell which file survived under the old name.
    EXPECT_TRUE(os::replace_file(windows_path("new.tmp").c_str(), windows_path("old.ins").c_str()));
    std::ifstream replaced(folder / "old.ins");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "new");
    EXPECT_FALSE(fs::exists(folder / "new.tmp"));

    EXPECT_TRUE(os::remove_file(windows_path("old.ins").c_str()));
    EXPECT_FALSE(fs::exists(folder / "old.ins"));
    // A second removal finds nothing and reports failure instead of passing silently.
    EXPECT_FALSE(os::remove_file(windows_path("old.ins").c_str()));
    EXPECT_FALSE(os::remove_file(windows_path("Sound").c_str()));
    EXPECT_TRUE(fs::is_directory(folder / "Sound"));
    EXPECT_FALSE(os::remove_file(nullptr));
}

}  // namespace
