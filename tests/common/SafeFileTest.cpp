// The replacing save: atomic, and otherwise what opening the file for writing does. The
// permission cases only mean something for a user whom permissions bind: run as root (as
// CI runs), the checks run in a child process that has dropped to the unprivileged user
// 65534 and reports back through a pipe.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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
        // Checks that run in this process (not as root) may point these elsewhere.
        for (const char* name : {"TMPDIR", "HOME"})
            if (const char* value = std::getenv(name))
                environment[name] = value;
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
        for (const char* name : {"TMPDIR", "HOME"}) {
            if (environment.count(name))
                ::setenv(name, environment[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

    // Runs the checks as a user whom permissions bind; what they report ("" when all hold).
    // `asRootFirst`, when given, runs before the privileges go (in the checking process when
    // the test runs as root); a report of its that starts with "skip: " skips the checks.
    std::string AsUnprivilegedUser(const std::function<std::string()>& checks,
                                   const std::function<std::string()>& asRootFirst = {}) {
        if (!asRoot) {
            const std::string first = asRootFirst ? asRootFirst() : std::string();
            return first.empty() ? checks() : first;
        }
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            // A report of the set-up (a skip, or its failure) ends the checks at once.
            std::string report = asRootFirst ? asRootFirst() : std::string();
            if (report.empty()) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                    ::setuid(kNobody) != 0 || ::geteuid() == 0)
                    report = "could not drop privileges";
                else
                    report = checks();
            }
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
    std::map<std::string, std::string> environment;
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

// ---- Every guard, as an unprivileged user ------------------------------------------------

// A file size limit of the process while it lives (ulimit -f): the soft limit, which an
// unprivileged process may lower and raise again up to the hard one.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        if (bytes == 0)
            return;
        struct rlimit limit = old_;
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~SizeLimit() {
        if (active_)
            ::setrlimit(RLIMIT_FSIZE, &old_);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    struct rlimit old_ {};
    bool active_ = false;
};

std::string Repeated(const std::string& line, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += line;
    return text;
}

// One save of the tables below: made in a folder of its own (files the row's `prepare`
// puts there), the named file saved with the text, under a size limit, in a folder that
// takes no new file while it saves, through a reader that refuses it.
struct GuardRow {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::string file;
    std::string text;
    rlim_t limit = 0;
    bool lockFolder = false;
    bool readerRefuses = false;
    SaveFileResult result = SaveFileResult::Replaced;
    std::vector<std::string> noteHas; // parts of the note
    std::vector<std::string> showNew; // names that hold the text after the save
    std::vector<std::string> showOld; // names that still hold what they held
};

// Runs the rows; what did not hold ("" when all did). Copies of the old text that cannot
// go beside their file go to `spare` (the temporary folder): it must be empty after each.
std::string RunGuardRows(const fs::path& d, const fs::path& spare,
                         const std::vector<GuardRow>& rows) {
    std::string r;
    ::setenv("TMPDIR", spare.c_str(), 1);
    for (const GuardRow& row : rows) {
        const std::string at = std::string(" [") + row.name + "]; ";
        const fs::path folder = d / ("row-" + std::to_string(&row - rows.data()));
        fs::create_directory(folder);
        row.prepare(folder);
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(folder))
            before[e.path().filename().string()] = Contents(e.path());
        if (row.lockFolder)
            ::chmod(folder.c_str(), 0555);
        int checks = 0;
        std::string note = "stale";
        SaveFileResult result;
        {
            const SizeLimit limit(row.limit);
            result = SaveFileReplacingStep(
                (folder / row.file).string(),
                [&](std::ostream& out) { return static_cast<bool>(out << row.text); }, &note,
                [&](const std::string& text) {
                    ++checks;
                    return row.readerRefuses || text != row.text
                               ? std::string("line 2, the reader's reason")
                               : std::string();
                });
        }
        ::chmod(folder.c_str(), 0755);
        if (result != row.result)
            r += "result " + std::to_string(static_cast<int>(result)) + at;
        if (checks != 1)
            r += "the reader read it " + std::to_string(checks) + " times" + at;
        if (row.noteHas.empty() && !note.empty())
            r += "note \"" + note + "\"" + at;
        for (const std::string& part : row.noteHas)
            if (note.find(part) == std::string::npos)
                r += "note \"" + note + "\" lacks \"" + part + "\"" + at;
        for (const std::string& name : row.showNew)
            if (Contents(folder / name) != row.text)
                r += name + " does not hold the new text" + at;
        for (const std::string& name : row.showOld)
            if (!before.count(name) || Contents(folder / name) != before[name])
                r += name + " does not hold its old text" + at;
        // Nothing is left beside the files, nor in the temporary folder.
        std::size_t expected = before.size();
        if (!before.count(row.file) && result == SaveFileResult::Replaced)
            ++expected;
        if (Entries(folder) != expected)
            r += "stray files beside it: " + std::to_string(Entries(folder)) + at;
        if (Entries(spare) != 0)
            r += "stray files in the temporary folder" + at;
    }
    return r;
}

TEST_F(SafeFileTest, EachGuardKeepsTheOldFileWholeAndLeavesNothingBehind) {
    const fs::path d = dir;
    const std::string old = Repeated("old line\n", 2000);
    const std::string big = Repeated("a new and longer line\n", 10000);
    const std::string name250(250, 'n');
    const std::string name255 = std::string(251, 'm') + ".oob";
    auto one = [old](const char* name) {
        return [old, name](const fs::path& f) { Put(f / name, old, 0640); };
    };
    auto linked = [old](const fs::path& f) {
        Put(f / "a.oob", old, 0640);
        fs::create_hard_link(f / "a.oob", f / "b.oob");
    };
    std::vector<GuardRow> rows = {
        // A size limit: the write fails, the program goes on, the old text stays.
        {"beside, under a size limit",
         one("main.oob"),
         "main.oob",
         big,
         4096,
         false,
         false,
         SaveFileResult::DiskWriteFailed,
         {"File too large"},
         {},
         {"main.oob"}},
        {"in place, under a size limit",
         one("main.oob"),
         "main.oob",
         big,
         4096,
         true,
         false,
         SaveFileResult::DiskWriteFailed,
         {"File too large", "its folder takes no new file", "was put back"},
         {},
         {"main.oob"}},
        {"in place, an old file above the size limit",
         [](const fs::path& f) { Put(f / "main.oob", Repeated("old\n", 6000), 0640); },
         "main.oob",
         big,
         4096,
         true,
         false,
         SaveFileResult::OpenFailed,
         {"File too large", "no copy of what it holds could be kept"},
         {},
         {"main.oob"}},
        {"a hard link, under a size limit",
         linked,
         "a.oob",
         big,
         4096,
         false,
         false,
         SaveFileResult::DiskWriteFailed,
         {"File too large", "it has 2 names", "was put back"},
         {},
         {"a.oob", "b.oob"}},
        // Every name of a file sees the new text.
        {"a hard link",
         linked,
         "a.oob",
         "new\n",
         0,
         false,
         false,
         SaveFileResult::Replaced,
         {},
         {"a.oob", "b.oob"},
         {}},
        {"a hard link, longer",
         linked,
         "b.oob",
         big,
         0,
         false,
         false,
         SaveFileResult::Replaced,
         {},
         {"a.oob", "b.oob"},
         {}},
        {"a hard link in a folder that takes no new file",
         linked,
         "a.oob",
         "new\n",
         0,
         true,
         false,
         SaveFileResult::Replaced,
         {},
         {"a.oob", "b.oob"},
         {}},
        // Long names: the temporary names fit the file system's limit.
        {"a 250-character name",
         one(name250.c_str()),
         name250,
         "new\n",
         0,
         false,
         false,
         SaveFileResult::Replaced,
         {},
         {name250},
         {}},
        {"a new 250-character name",
         [](const fs::path&) {},
         name250,
         "new\n",
         0,
         false,
         false,
         SaveFileResult::Replaced,
         {},
         {name250},
         {}},
        {"a 255-character name",
         one(name255.c_str()),
         name255,
         big,
         0,
         false,
         false,
         SaveFileResult::Replaced,
         {},
         {name255},
         {}},
        {"a 250-character name in a folder that takes no new file",
         one(name250.c_str()),
         name250,
         "new\n",
         0,
         true,
         false,
         SaveFileResult::Replaced,
         {},
         {name250},
         {}},
        // The program's reader refuses the text: nothing is written.
        {"the reader refuses it",
         one("main.oob"),
         "main.oob",
         "new\n",
         0,
         false,
         true,
         SaveFileResult::Refused,
         {"line 2, the reader's reason"},
         {},
         {"main.oob"}},
        {"the reader refuses it, in place",
         linked,
         "a.oob",
         "new\n",
         0,
         true,
         true,
         SaveFileResult::Refused,
         {"line 2, the reader's reason"},
         {},
         {"a.oob", "b.oob"}},
    };
    fs::create_directory(d / "spare");
    if (asRoot) {
        ASSERT_EQ(::chown((d / "spare").c_str(), kNobody, kNobody), 0);
    }
    const std::string report = AsUnprivilegedUser([&] {
        std::string r = RunGuardRows(d, d / "spare", rows);
        // The save let the signal of the size limit go back to what it was.
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        CHECK(r, now.sa_handler == SIG_DFL);
        return r;
    });
    EXPECT_EQ(report, "");
    // The links stayed one file.
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat((d / "row-4" / "a.oob").c_str(), &a), 0);
    ASSERT_EQ(::stat((d / "row-4" / "b.oob").c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    EXPECT_EQ(a.st_mode & 07777, 0640u);
}

// Mounts a small file system of its own at the folder, in a mount namespace of the calling
// process (so nothing stays mounted after it): "" when it did, else why not, as a skip.
std::string MountOwnFileSystem(const fs::path& at, const std::string& options) {
    if (::geteuid() != 0)
        return "skip: only root can mount a file system of its own";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return "skip: no file system could be mounted (" + std::string(std::strerror(errno)) + ")";
    return {};
}

// A full disk, on a small file system of its own mounted in a mount namespace of the
// checking process (so nothing stays mounted after it), where root can make one.
TEST_F(SafeFileTest, AFullFileSystemKeepsTheOldFileWholeAndSaysWhy) {
    const fs::path d = dir;
    const fs::path full = d / "full";
    fs::create_directory(full);
    fs::create_directory(d / "spare");
    if (asRoot) {
        ASSERT_EQ(::chown((d / "spare").c_str(), kNobody, kNobody), 0);
    }
    const std::string old = Repeated("old line\n", 3000);
    const std::string big = Repeated("a new and longer line\n", 60000);
    // The rest of the file system filled after the old files are there.
    auto fill = [](const fs::path& f) {
        const int fd = ::open((f / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        for (char c = 'x'; ::write(fd, &c, 1) == 1;) {
        }
        ::close(fd);
    };
    auto oneThenFill = [old, fill](const fs::path& f) {
        Put(f / "main.oob", old, 0640);
        fill(f);
    };
    auto linkedThenFill = [old, fill](const fs::path& f) {
        Put(f / "a.oob", old, 0640);
        fs::create_hard_link(f / "a.oob", f / "b.oob");
        fill(f);
    };
    std::vector<GuardRow> rows = {
        {"beside, the disk full",
         oneThenFill,
         "main.oob",
         big,
         0,
         false,
         false,
         SaveFileResult::DiskWriteFailed,
         {"No space left on device"},
         {},
         {"main.oob", "filler"}},
        {"in place, the disk full",
         oneThenFill,
         "main.oob",
         big,
         0,
         true,
         false,
         SaveFileResult::DiskWriteFailed,
         {"No space left on device", "was put back"},
         {},
         {"main.oob", "filler"}},
        {"a hard link, the disk full",
         linkedThenFill,
         "a.oob",
         big,
         0,
         false,
         false,
         SaveFileResult::DiskWriteFailed,
         {"No space left on device", "was put back"},
         {},
         {"a.oob", "b.oob", "filler"}},
    };
    const std::string report = AsUnprivilegedUser(
        [&] {
            std::string r = RunGuardRows(full, d / "spare", rows);
            CHECK(r, Entries(d / "spare") == 0);
            return r;
        },
        [full] { return MountOwnFileSystem(full, "size=256k,mode=0777"); });
    if (report.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "");
}

// The ordinary saves that the guards must let through: on each route, hundreds of saves in
// a row of texts that grow and shrink, each read by the reader before it replaces the
// file and reopened after, and nothing left beside the file or in the temporary folder.
TEST_F(SafeFileTest, HundredsOfOrdinarySavesOnEachRoute) {
    constexpr int kSaves = 200;
    const fs::path d = dir;
    fs::create_directory(d / "spare");
    fs::create_directory(d / "owned");
    if (asRoot) {
        ASSERT_EQ(::chown((d / "spare").c_str(), kNobody, kNobody), 0);
        // A file of another user that this one may write (in place, to keep its owner).
        Put(d / "owned" / "theirs.scn", "old\n", 0666);
        ASSERT_EQ(::chown((d / "owned").c_str(), kNobody, kNobody), 0);
    }
    const std::string report = AsUnprivilegedUser([d] {
        std::string r;
        ::setenv("TMPDIR", (d / "spare").c_str(), 1);
        struct Route {
            const char* name;
            fs::path folder;
            std::string file;
            std::size_t entries; // what the folder holds
            bool lock;
        };
        fs::create_directory(d / "beside");
        fs::create_directory(d / "locked");
        Put(d / "locked" / "main.oob", "old\n", 0644);
        fs::create_directory(d / "links");
        Put(d / "links" / "a.btl", "old\n", 0644);
        fs::create_hard_link(d / "links" / "a.btl", d / "links" / "b.btl");
        std::vector<Route> routes = {{"beside", d / "beside", "auto.btl", 1, false},
                                     {"in place", d / "locked", "main.oob", 1, true},
                                     {"a hard link", d / "links", "a.btl", 2, false}};
        if (fs::exists(d / "owned" / "theirs.scn"))
            routes.push_back({"another user's file", d / "owned", "theirs.scn", 1, false});
        for (const Route& route : routes) {
            if (route.lock)
                ::chmod(route.folder.c_str(), 0555);
            int saved = 0, reopened = 0, read = 0;
            for (int i = 0; i < kSaves; ++i) {
                const std::string text = "save " + std::to_string(i) + "\n" +
                                         std::string(static_cast<std::size_t>(i * 7919 % 40000),
                                                     static_cast<char>('a' + i % 26));
                const fs::path p = route.folder / route.file;
                if (SaveFileReplacingStep(
                        p.string(),
                        [&](std::ostream& out) { return static_cast<bool>(out << text); }, nullptr,
                        [&](const std::string& written) {
                            ++read;
                            return written == text ? std::string() : std::string("misread");
                        }) == SaveFileResult::Replaced)
                    ++saved;
                if (Contents(p) == text &&
                    (route.entries < 2 || Contents(route.folder / "b.btl") == text))
                    ++reopened;
                if (Entries(route.folder) != route.entries || Entries(d / "spare") != 0) {
                    r += std::string(route.name) + ": stray files after save " + std::to_string(i) +
                         "; ";
                    break;
                }
            }
            ::chmod(route.folder.c_str(), 0755);
            if (saved != kSaves || reopened != kSaves || read != kSaves)
                r += std::string(route.name) + ": " + std::to_string(saved) + " saved, " +
                     std::to_string(reopened) + " reopened, " + std::to_string(read) + " read; ";
        }
        return r;
    });
    EXPECT_EQ(report, "");
    if (asRoot) {
        struct stat st {};
        ASSERT_EQ(::stat((d / "owned" / "theirs.scn").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
    }
}

// ---- Extended attributes and access control lists ---------------------------------------

// An access control list as the system keeps it in "system.posix_acl_access": the owner,
// one named user, the group, the mask and the others (little-endian entries of tag,
// permissions and id after the version).
std::string AccessList(std::uint32_t namedUser, std::uint16_t namedPerms) {
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    struct Entry {
        std::uint16_t tag, perms;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, 6, kNoId},
                             {0x02, namedPerms, namedUser},
                             {0x04, 4, kNoId},
                             {0x10, 6, kNoId},
                             {0x20, 4, kNoId}};
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const Entry& e : entries) {
        put(e.tag, 2);
        put(e.perms, 2);
        put(e.id, 4);
    }
    return bytes;
}

// Every extended attribute of the file, by name.
std::map<std::string, std::string> AttributesOf(const fs::path& p) {
    std::map<std::string, std::string> all;
    char names[4096];
    const ssize_t n = ::listxattr(p.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[1024];
        const ssize_t size = ::getxattr(p.c_str(), names + at, value, sizeof value);
        all[names + at] = size < 0 ? "?" : std::string(value, static_cast<std::size_t>(size));
    }
    return all;
}

std::uint64_t InodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool SetAttribute(const fs::path& p, const char* name, const std::string& value) {
    return ::setxattr(p.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A file with a note of its own (a user attribute) and a grant to another user (an entry
// of its access control list) is replaced by a new file that has both, and nothing more;
// a file whose folder hands new files an access control list does not gain one.
TEST_F(SafeFileTest, TheTemporaryRouteKeepsExtendedAttributesAndTheAccessControlList) {
    const fs::path d = dir;
    const std::string report = AsUnprivilegedUser([d] {
        std::string r;
        const fs::path p = d / "shared.oob";
        Put(p, "old\n", 0640);
        if (!SetAttribute(p, "user.kv.origin", "the designer"))
            return "skip: the file system under " + d.string() +
                   " keeps no user extended attributes (" + std::strerror(errno) + ")";
        if (!SetAttribute(p, "system.posix_acl_access", AccessList(4242, 6)))
            return "skip: the file system under " + d.string() +
                   " keeps no access control lists (" + std::strerror(errno) + ")";
        const auto before = AttributesOf(p);
        const mode_t mode = ModeOf(p);
        for (int i = 0; i < 3; ++i) {
            const std::string text = "new " + std::to_string(i) + "\n";
            const int was = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            CHECK(r, Saver()(p, text) == SaveFileResult::Replaced);
            CHECK(r, Contents(p) == text);
            CHECK(r, AttributesOf(p) == before);
            CHECK(r, ModeOf(p) == mode);
            // A new file took its place (the old one has no name left): the attributes were
            // copied, not kept by writing in place.
            struct stat old {};
            CHECK(r, ::fstat(was, &old) == 0 && old.st_nlink == 0);
            ::close(was);
        }
        CHECK(r,
              before.count("system.posix_acl_access") == 1 && before.count("user.kv.origin") == 1);

        // A folder whose new files inherit a grant: the file that had none still has none.
        const fs::path granting = d / "granting";
        fs::create_directory(granting);
        const fs::path plain = granting / "plain.scn";
        Put(plain, "old\n", 0644);
        CHECK(r, SetAttribute(granting, "system.posix_acl_default", AccessList(4242, 7)));
        CHECK(r, Saver()(plain, "new\n") == SaveFileResult::Replaced);
        CHECK(r, Contents(plain) == "new\n");
        CHECK(r, AttributesOf(plain).empty());
        CHECK(r, ModeOf(plain) == 0644);
        CHECK(r, Entries(d) == 2 && Entries(granting) == 1);
        return r;
    });
    if (report.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "");
}

// An attribute the user may not give a new file (one of the security name space, set by
// root): the file is written in place instead, and keeps it.
TEST_F(SafeFileTest, AnAttributeANewFileCouldNotHaveIsKeptByWritingInPlace) {
    if (!asRoot)
        GTEST_SKIP() << "needs root to give a file an attribute its user may not set";
    const fs::path p = dir / "labelled.btl";
    Put(p, "old\n", 0644);
    ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
    if (!SetAttribute(p, "security.kv-test", "label"))
        GTEST_SKIP() << "the file system under " << dir << " keeps no security attributes ("
                     << std::strerror(errno) << ")";
    const std::uint64_t inode = InodeOf(p);
    EXPECT_EQ(AsUnprivilegedUser([p] {
                  std::string r;
                  CHECK(r, Saver()(p, "new\n") == SaveFileResult::Replaced);
                  CHECK(r, Contents(p) == "new\n");
                  return r;
              }),
              "");
    EXPECT_EQ(InodeOf(p), inode);
    EXPECT_EQ(AttributesOf(p).at("security.kv-test"), "label");
    EXPECT_EQ(Entries(dir), 1u);
}

// ---- The copy kept while a file is written in place --------------------------------------

// Where the copy of the old text goes, and what it is called: a person who finds a file
// left half written after a crash finds the copy beside it, or in the nearest folder above
// it that takes files, named by the path from there. Each row's save is stopped once the
// copy is kept (as a crash would stop it) in a process of its own; then saved in full.
TEST_F(SafeFileTest, TheInPlaceCopyLiesOnTheFilesFileSystemUnderANameThatSaysWhoseItIs) {
    const fs::path d = dir;
    const std::string longName = std::string(240, 'l') + ".oob";
    struct Row {
        const char* name;
        std::vector<std::string> locked; // folders that take no new file, outermost first
        std::string file;                // below d
        bool linked;                     // a second name beside the file
        std::string copyFolder;          // below d, "" for d itself
        std::string copyName;            // the copy's name without the six random characters
    };
    const std::vector<Row> rows = {
        {"a file with two names", {}, "links/a.oob", true, "links", "a.oob.kept-"},
        {"a folder that takes no new file",
         {"locked"},
         "locked/main.oob",
         false,
         "",
         "locked%2Fmain.oob.kept-"},
        {"two such folders",
         {"outer", "outer/inner"},
         "outer/inner/main.oob",
         false,
         "",
         "outer%2Finner%2Fmain.oob.kept-"},
        {"a name with a percent sign",
         {"100%"},
         "100%/main.oob",
         false,
         "",
         "100%25%2Fmain.oob.kept-"},
        // The name is shortened at its start: the file's own name stays whole.
        {"a long name",
         {"deep"},
         "deep/" + longName,
         false,
         "",
         (std::string("deep%2F") + longName).substr(8) + ".kept-"},
    };
    const std::string old = Repeated("old line\n", 500);
    const std::string report = AsUnprivilegedUser([&] {
        std::string r;
        for (const Row& row : rows) {
            const std::string at = std::string(" [") + row.name + "]; ";
            const fs::path file = d / row.file;
            fs::create_directories(file.parent_path());
            Put(file, old, 0640);
            if (row.linked)
                fs::create_hard_link(file, file.string() + ".other");
            for (auto folder = row.locked.rbegin(); folder != row.locked.rend(); ++folder)
                ::chmod((d / *folder).c_str(), 0555);
            const fs::path copyFolder = row.copyFolder.empty() ? d : d / row.copyFolder;
            const std::size_t entries = Entries(copyFolder);
            // Stopped once the copy is on the disk.
            const pid_t child = ::fork();
            if (child == 0) {
                SaveFileOptions options;
                options.confirmInPlace = [](const InPlaceWrite&) -> bool { ::_exit(0); };
                SaveFile(
                    file.string(),
                    [](std::ostream& out) { return static_cast<bool>(out << "new\n"); }, options);
                ::_exit(1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            CHECK(r, WIFEXITED(status) && WEXITSTATUS(status) == 0);
            std::vector<fs::path> copies;
            for (const auto& e : fs::directory_iterator(copyFolder))
                if (e.path().filename().string().find(".kept-") != std::string::npos)
                    copies.push_back(e.path());
            if (copies.size() != 1) {
                r += std::to_string(copies.size()) + " copies in " + copyFolder.string() + at;
            } else {
                const std::string name = copies[0].filename().string();
                if (name.size() != row.copyName.size() + 6 || name.rfind(row.copyName, 0) != 0)
                    r += "the copy is \"" + name + "\"" + at;
                if (Contents(copies[0]) != old)
                    r += "the copy does not hold the old text" + at;
                if (ModeOf(copies[0]) != 0600)
                    r += "the copy is readable by others" + at;
                CHECK(r, Entries(copyFolder) == entries + 1);
                fs::remove(copies[0]);
            }
            CHECK(r, Contents(file) == old);
            // In full: the copy seen before the write, gone after it.
            std::string seen;
            SaveFileOptions options;
            options.confirmInPlace = [&](const InPlaceWrite& write) {
                seen = write.copy;
                CHECK(r, write.copyOnFileSystem);
                CHECK(r, write.file == file.string());
                CHECK(r, Contents(write.copy) == old);
                return true;
            };
            CHECK(r, SaveFile(
                         file.string(),
                         [](std::ostream& out) { return static_cast<bool>(out << "new\n"); },
                         options) == SaveFileResult::Replaced);
            CHECK(r, fs::path(seen).parent_path() == copyFolder);
            CHECK(r, !seen.empty() && !fs::exists(seen));
            CHECK(r, Contents(file) == "new\n");
            CHECK(r, Entries(copyFolder) == entries);
            for (const std::string& folder : row.locked)
                ::chmod((d / folder).c_str(), 0755);
        }
        return r;
    });
    EXPECT_EQ(report, "");
}

// A file system of its own (a small one mounted in a mount namespace, its top folder closed
// to the user): a file in a closed folder there keeps its copy in the home folder when the
// home folder is on that file system, without a question. Where no folder of the file
// system takes the copy, it goes to another file system, and the save asks first;
// declined, nothing is written and no copy stays.
TEST_F(SafeFileTest, WithNoPlaceForTheCopyOnItsFileSystemTheSaveAsksFirst) {
    const fs::path d = dir;
    const fs::path mounted = d / "mounted";
    fs::create_directory(mounted);
    fs::create_directory(d / "spare");
    if (asRoot) {
        ASSERT_EQ(::chown((d / "spare").c_str(), kNobody, kNobody), 0);
    }
    auto pathAsName = [](const fs::path& p) {
        std::string named;
        for (const char c : p.string())
            named += c == '/' ? std::string("%2F") : std::string(1, c);
        return named;
    };
    const std::string report = AsUnprivilegedUser(
        [&] {
            std::string r;
            auto save = [](const fs::path& file, const SaveFileConfirm& confirm) {
                SaveFileOptions options;
                options.confirmInPlace = confirm;
                return SaveFile(
                    file.string(),
                    [](std::ostream& out) { return static_cast<bool>(out << "new\n"); }, options);
            };
            // The home folder on the file system takes the copy.
            ::setenv("HOME", (mounted / "home").c_str(), 1);
            const fs::path locked = mounted / "locked" / "main.oob";
            std::optional<InPlaceWrite> told;
            CHECK(r, save(locked, [&](const InPlaceWrite& write) {
                         told = write;
                         return true;
                     }) == SaveFileResult::Replaced);
            CHECK(r, told && told->copyOnFileSystem);
            CHECK(r, told && fs::path(told->copy).parent_path() == mounted / "home");
            CHECK(r, told && fs::path(told->copy)
                                     .filename()
                                     .string()
                                     .rfind(pathAsName(locked) + ".kept-", 0) == 0);
            CHECK(r, Contents(locked) == "new\n");
            CHECK(r, Entries(mounted / "home") == 0);
            // With the home folder elsewhere, no folder of the file system takes it.
            ::setenv("HOME", (d / "spare").c_str(), 1);
            const fs::path file = mounted / "main.oob";
            for (const bool answer : {false, true}) {
                std::optional<InPlaceWrite> asked;
                const SaveFileResult result = save(file, [&](const InPlaceWrite& write) {
                    asked = write;
                    CHECK(r, Contents(write.copy) == "old\n");
                    return answer;
                });
                CHECK(r, result == (answer ? SaveFileResult::Replaced : SaveFileResult::Cancelled));
                CHECK(r, asked && !asked->copyOnFileSystem);
                CHECK(r, asked && asked->why == "its folder takes no new file");
                CHECK(r, asked && fs::path(asked->copy).parent_path() == d / "spare");
                CHECK(r, asked && fs::path(asked->copy)
                                          .filename()
                                          .string()
                                          .rfind(pathAsName(file) + ".kept-", 0) == 0);
                CHECK(r, asked && !fs::exists(asked->copy));
                CHECK(r, Contents(file) == (answer ? "new\n" : "old\n"));
            }
            return r;
        },
        [mounted] {
            if (const std::string why = MountOwnFileSystem(mounted, "size=64k,mode=0555");
                !why.empty())
                return why;
            fs::create_directory(mounted / "locked");
            fs::create_directory(mounted / "home");
            ::chmod((mounted / "locked").c_str(), 0555);
            for (const fs::path& file : {mounted / "main.oob", mounted / "locked" / "main.oob"}) {
                Put(file, "old\n", 0644);
                if (::chown(file.c_str(), kNobody, kNobody) != 0)
                    return std::string("the files could not be given to the user");
            }
            if (::chown((mounted / "home").c_str(), kNobody, kNobody) != 0)
                return std::string("the home folder could not be given to the user");
            return std::string();
        });
    if (report.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "");
}

// A write in place that fails puts back what the file held, with its times, so that the
// file is as it was before the save and the save says so.
TEST_F(SafeFileTest, AFailedWriteInPlacePutsBackTheTextAndItsTimes) {
    const fs::path d = dir;
    EXPECT_EQ(AsUnprivilegedUser([d] {
                  std::string r;
                  const fs::path p = d / "a.btl";
                  Put(p, "old\n", 0644);
                  fs::create_hard_link(p, d / "b.btl");
                  const fs::file_time_type written = fs::last_write_time(p) - std::chrono::hours(1);
                  fs::last_write_time(p, written);
                  const FileStamp before = StampOf(p.string());
                  SaveFileReport report;
                  {
                      const SizeLimit limit(4096);
                      CHECK(r, SaveFile(
                                   p.string(),
                                   [](std::ostream& out) {
                                       return static_cast<bool>(out << Repeated("new\n", 20000));
                                   },
                                   {}, &report) == SaveFileResult::DiskWriteFailed);
                  }
                  CHECK(r, report.restored);
                  CHECK(r, report.note.find("was put back") != std::string::npos);
                  CHECK(r, Contents(p) == "old\n");
                  CHECK(r, StampOf(p.string()) == before);
                  CHECK(r, Entries(d) == 2);
                  return r;
              }),
              "");
}

} // namespace
