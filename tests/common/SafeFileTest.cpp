// The replacing save: atomic, and otherwise what opening the file for writing does. The
// permission cases only mean something for a user whom permissions bind: run as root (as
// CI runs), the checks run in a child process that has dropped to the unprivileged user
// 65534 and reports back through a pipe.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/SafeFile.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& p, const std::string& text, mode_t mode) {
    { std::ofstream(p, std::ios::binary) << text; }
    ::chmod(p.c_str(), mode);
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::size_t Entries(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A save of `text`; counts the writer's calls.
struct Saver {
    int calls = 0;
    SaveFileResult operator()(const fs::path& p, const std::string& text) {
        return SaveFileReplacingStep(p.string(), [&](std::ostream& out) {
            ++calls;
            out << text;
            return true;
        });
    }
};

// A folder of its own under the system's temporary folder that the checking user owns.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kv-safefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        asRoot = ::geteuid() == 0;
        if (asRoot) {
            ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // Runs the checks as a user whom permissions bind; what they report ("" when all hold).
    std::string AsUnprivilegedUser(const std::function<std::string()>& checks) {
        if (!asRoot)
            return checks();
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            std::string report;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
                ::geteuid() == 0)
                report = "could not drop privileges";
            else
                report = checks();
            const ssize_t written = ::write(pipeFds[1], report.data(), report.size());
            ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            report += " (the checking process failed)";
        return report;
    }

    fs::path dir;
    bool asRoot = false;
};

// A check that adds its text to the report when it does not hold.
#define CHECK(report, cond)                                                                        \
    do {                                                                                           \
        if (!(cond))                                                                               \
            (report) += std::string(#cond) + " [line " + std::to_string(__LINE__) + "]; ";         \
    } while (0)

TEST_F(SafeFileTest, AFileTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
    const fs::path d = dir;
    EXPECT_EQ(AsUnprivilegedUser([d] {
                  std::string r;
                  for (const mode_t mode : {0444, 0400, 0000, 0555}) {
                      const fs::path p = d / ("ro-" + std::to_string(mode) + ".scn");
                      Put(p, "old\n", mode);
                      Saver save;
                      CHECK(r, save(p, "new\n") == SaveFileResult::OpenFailed);
                      CHECK(r, save.calls == 0);
                      CHECK(r, ModeOf(p) == mode);
                      ::chmod(p.c_str(), 0600);
                      CHECK(r, Contents(p) == "old\n");
                  }
                  // A link to a read-only file is refused as the file is.
                  Put(d / "ro.oob", "old\n", 0444);
                  fs::create_symlink("ro.oob", d / "link-to-ro.oob");
                  CHECK(r, Saver()(d / "link-to-ro.oob", "new\n") == SaveFileResult::OpenFailed);
                  CHECK(r, fs::is_symlink(d / "link-to-ro.oob"));
                  CHECK(r, Contents(d / "ro.oob") == "old\n");
                  // Something that is no regular file is not replaced: a FIFO stays a FIFO
                  // and the save does not wait for a reader.
                  ::mkfifo((d / "pipe.scn").c_str(), 0644);
                  CHECK(r, Saver()(d / "pipe.scn", "new\n") == SaveFileResult::OpenFailed);
                  CHECK(r, fs::is_fifo(d / "pipe.scn"));
                  // Nothing is left beside them.
                  CHECK(r, Entries(d) == 7);
                  return r;
              }),
              "");
}

TEST_F(SafeFileTest, TheReplacedFileKeepsItsModeAndANewFileGetsTheUsersMask) {
    const fs::path d = dir;
    EXPECT_EQ(AsUnprivilegedUser([d] {
                  std::string r;
                  for (const mode_t mode : {0600, 0640, 0644, 0664, 0666, 0700, 0755, 0200}) {
                      const fs::path p = d / ("m-" + std::to_string(mode) + ".btl");
                      Put(p, "old\n", mode);
                      CHECK(r, Saver()(p, "new " + std::to_string(mode) + "\n") ==
                                   SaveFileResult::Replaced);
                      CHECK(r, ModeOf(p) == mode);
                      ::chmod(p.c_str(), 0600);
                      CHECK(r, Contents(p) == "new " + std::to_string(mode) + "\n");
                  }
                  for (const mode_t mask : {022, 077, 002}) {
                      const mode_t old = ::umask(mask);
                      const fs::path p = d / ("new-" + std::to_string(mask) + ".scn");
                      CHECK(r, Saver()(p, "made\n") == SaveFileResult::Replaced);
                      CHECK(r, ModeOf(p) == (0666 & ~mask));
                      CHECK(r, Contents(p) == "made\n");
                      ::umask(old);
                  }
                  CHECK(r, Entries(d) == 11);
                  return r;
              }),
              "");
}

TEST_F(SafeFileTest, ASymbolicLinkIsWrittenThroughAndKept) {
    const fs::path d = dir;
    EXPECT_EQ(AsUnprivilegedUser([d] {
                  std::string r;
                  fs::create_directory(d / "real");
                  Put(d / "real" / "battle.btl", "old\n", 0640);
                  // Relative, absolute, and a chain of two links.
                  fs::create_symlink("real/battle.btl", d / "relative.btl");
                  fs::create_symlink(d / "real" / "battle.btl", d / "absolute.btl");
                  fs::create_symlink("relative.btl", d / "chain.btl");
                  for (const char* name : {"relative.btl", "absolute.btl", "chain.btl"}) {
                      const std::string text = std::string("through ") + name + "\n";
                      CHECK(r, Saver()(d / name, text) == SaveFileResult::Replaced);
                      CHECK(r, fs::is_symlink(d / name));
                      CHECK(r, Contents(d / "real" / "battle.btl") == text);
                      CHECK(r, ModeOf(d / "real" / "battle.btl") == 0640);
                  }
                  // A link whose file is not there yet: the file is made where it leads.
                  fs::create_symlink("real/later.btl", d / "dangling.btl");
                  CHECK(r, Saver()(d / "dangling.btl", "made\n") == SaveFileResult::Replaced);
                  CHECK(r, fs::is_symlink(d / "dangling.btl"));
                  CHECK(r, Contents(d / "real" / "later.btl") == "made\n");
                  // A loop of links opens nothing.
                  fs::create_symlink("loop-b", d / "loop-a");
                  fs::create_symlink("loop-a", d / "loop-b");
                  CHECK(r, Saver()(d / "loop-a", "x\n") == SaveFileResult::OpenFailed);
                  CHECK(r, Entries(d / "real") == 2);
                  return r;
              }),
              "");
}

TEST_F(SafeFileTest, AFolderThatTakesNoNewFileStillSavesAWritableFileInPlace) {
    const fs::path d = dir;
    EXPECT_EQ(
        AsUnprivilegedUser([d] {
            std::string r;
            const fs::path locked = d / "locked";
            fs::create_directory(locked);
            Put(locked / "main.oob", "old text that is longer\n", 0640);
            Put(locked / "ro.oob", "old\n", 0444);
            ::chmod(locked.c_str(), 0555);
            // Writable: saved, in place, with its mode; nothing else made.
            for (int i = 0; i < 3; ++i) {
                const std::string text = "new " + std::to_string(i) + "\n";
                std::string note = "stale";
                CHECK(r, SaveFileReplacingStep(
                             (locked / "main.oob").string(),
                             [&](std::ostream& out) { return static_cast<bool>(out << text); },
                             &note) == SaveFileResult::Replaced);
                CHECK(r, note.empty());
                CHECK(r, Contents(locked / "main.oob") == text);
            }
            CHECK(r, ModeOf(locked / "main.oob") == 0640);
            // A writer that fails leaves the file untouched there too.
            CHECK(r, SaveFileReplacingStep((locked / "main.oob").string(), [](std::ostream& out) {
                         out << "half";
                         return false;
                     }) == SaveFileResult::WriteFailed);
            CHECK(r, Contents(locked / "main.oob") == "new 2\n");
            // Read-only, or not there: refused, nothing made.
            CHECK(r, Saver()(locked / "ro.oob", "new\n") == SaveFileResult::OpenFailed);
            CHECK(r, Contents(locked / "ro.oob") == "old\n");
            CHECK(r, Saver()(locked / "other.oob", "new\n") == SaveFileResult::OpenFailed);
            CHECK(r, Entries(locked) == 2);
            return r;
        }),
        "");
}

// A file of another user that this one may write: replacing it would give it away, so it
// is written in place and keeps its owner. Only root can make such a file for the test.
TEST_F(SafeFileTest, AFileOfAnotherUserKeepsItsOwner) {
    if (!asRoot)
        GTEST_SKIP() << "needs root to make a file of another user";
    const fs::path p = dir / "shared.scn";
    Put(p, "old\n", 0666);
    EXPECT_EQ(AsUnprivilegedUser([p] {
                  std::string r;
                  CHECK(r, Saver()(p, "new\n") == SaveFileResult::Replaced);
                  CHECK(r, Contents(p) == "new\n");
                  return r;
              }),
              "");
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(Entries(dir), 1u);
}

// The ordinary use the checks must let through: many saves over one file and new files,
// each atomic, none leaving anything behind; a failed writer keeps the old text.
TEST_F(SafeFileTest, OrdinarySavesReplaceTheFileAndLeaveNothingBeside) {
    const fs::path d = dir;
    EXPECT_EQ(AsUnprivilegedUser([d] {
                  std::string r;
                  const fs::path p = d / "auto.btl";
                  for (int i = 0; i < 60; ++i) {
                      const std::string text(static_cast<std::size_t>(i * 997 % 70000),
                                             static_cast<char>('a' + i % 26));
                      CHECK(r, Saver()(p, text) == SaveFileResult::Replaced);
                      CHECK(r, Contents(p) == text);
                  }
                  CHECK(r, SaveFileReplacingStep(p.string(), [](std::ostream& out) {
                               out << "half";
                               return false;
                           }) == SaveFileResult::WriteFailed);
                  CHECK(r, Contents(p).size() == 59 * 997 % 70000);
                  CHECK(r, !SaveFileReplacing((d / "none" / "x.btl").string(),
                                              [](std::ostream&) { return true; }));
                  CHECK(r, Entries(d) == 1);
                  return r;
              }),
              "");
}

} // namespace
