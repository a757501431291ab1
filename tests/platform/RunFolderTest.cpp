/*
 * Tests where a process puts its private run folder and that the folder disappears with its owner.
 * The pure functions come first: the ordered list of candidate bases, and the test of a memory
 * folder's mode, owner and file system type. The later tests create real folders, steering the
 * choice through XDG_RUNTIME_DIR, and compare Path() inside the object's scope with the file
 * system after it. Tests that need the real memory folder skip themselves where it does not
 * qualify.
 */
#include "platform/RunFolder.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sets an environment variable (null: unsets it) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // Tells a variable that was unset from one set to an empty string, so the destructor can
        // restore either state.
        had_ = old != nullptr;
        // The value is copied because the setenv or unsetenv below may invalidate the pointer from
        // getenv.
        if (had_)
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(RunFolder, BasesFollowTheXdgFoldersWithMemoryBeforeState) {
    using Bases = std::vector<std::string>;
    EXPECT_EQ(RunFolder::BasesFor("/run/user/7", "/dev/shm", "/s", "/h"),
              (Bases{"/run/user/7", "/dev/shm", "/s/kv"}));
    // An empty runtime folder is left out just as a null one is, and the remaining bases keep
    // their order.
    EXPECT_EQ(RunFolder::BasesFor("", "/dev/shm", "/s", "/h"), (Bases{"/dev/shm", "/s/kv"}));
    EXPECT_EQ(RunFolder::BasesFor("", nullptr, "/s", "/h"), (Bases{"/s/kv"}));
    // The home folder serves only when no state folder is given, and gets the longer suffix
    // .local/state/kv.
    EXPECT_EQ(RunFolder::BasesFor(nullptr, "", nullptr, "/h"), (Bases{"/h/.local/state/kv"}));
    EXPECT_EQ(RunFolder::BasesFor(nullptr, nullptr, "", ""), Bases{});
}

TEST(RunFolder, MemoryFolderMustBeARootOwnedStickyTmpfsDirectory) {
    const std::uint32_t dir = S_IFDIR | 01777;
    // The first row meets every condition and each later row breaks just one, so a failing row
    // points at the check concerned.
    struct Case {
        const char* what;
        std::uint32_t mode;
        std::uint32_t owner;
        std::int64_t fsType;
        bool safe;
    } cases[] = {
        {"root's sticky tmpfs directory", dir, 0, TMPFS_MAGIC, true},
        {"not sticky", S_IFDIR | 0777, 0, TMPFS_MAGIC, false},
        {"owned by another user", dir, 1000, TMPFS_MAGIC, false},
        {"on a disk file system", dir, 0, EXT4_SUPER_MAGIC, false},
        {"a symbolic link", S_IFLNK | 01777, 0, TMPFS_MAGIC, false},
        {"a regular file", S_IFREG | 01777, 0, TMPFS_MAGIC, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunFolder::IsSafeMemoryFolder(c.mode, c.owner, c.fsType), c.safe) << c.what;
}

TEST(RunFolder, LinkToTheMemoryFolderIsRefused) {
    if (!RunFolder::IsSafeMemoryFolder(RunFolder::kMemoryFolder))
        GTEST_SKIP() << "no safe " << RunFolder::kMemoryFolder << " here";
    const std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("kv-shm-link-" + std::to_string(::getpid()));
    // A link left by an earlier run with the same process id would make create_directory_symlink
    // throw.
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(RunFolder::kMemoryFolder, link);
    EXPECT_FALSE(RunFolder::IsSafeMemoryFolder(link.string()));
    EXPECT_FALSE(RunFolder::IsSafeMemoryFolder(link.string() + "/no-such-folder"));
    std::filesystem::remove(link);
}

TEST(RunFolder, WithoutRuntimeFolderIsMadeInMemoryFolder) {
    if (!RunFolder::IsSafeMemoryFolder(RunFolder::kMemoryFolder))
        GTEST_SKIP() << "no safe " << RunFolder::kMemoryFolder << " here";
    // Without this variable the memory folder is the first candidate. Declared outside the block,
    // it stays unset until the RunFolder is destroyed.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    std::string path;
    {
        RunFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::path(path).parent_path(), RunFolder::kMemoryFolder);
        // lstat does not follow links, so a symbolic link at this path would fail the directory
        // check.
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::getuid());
        // Leaves a file inside, so removing the folder has to delete its contents too; rmdir alone
        // fails on a folder that is not empty.
        std::ofstream(path + "/pbemail.xxx") << "7\n";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RunFolder, IsPrivateAndGoesWithItsFiles) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("kv-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    std::string path;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", base.c_str());
    {
        RunFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        // Asking again must return the same folder, not make another.
        EXPECT_EQ(folder.Path(), path);
        EXPECT_EQ(std::filesystem::path(path).parent_path(), base);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::ofstream(path + "/pbemail.yyy") << "s0\n|\n";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(base);
}

} // namespace
