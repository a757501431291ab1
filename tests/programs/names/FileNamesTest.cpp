// The three programs as a person starts them, each a process of its own on the test's X
// server with a locale in its environment (C, C.UTF-8, none at all), on file names as the
// file system holds them: one that is not UTF-8 ("été" in Latin-1), "été" in UTF-8, one
// with a newline and one of 255 bytes. Each is opened from the command line, saved, opened
// from the file chooser (which must list it, and no file its filter leaves out), saved
// again and opened once more from the command line. Every time the window's title shows
// the name readably (escaped where it is not UTF-8 or holds a control character), each save
// rewrites that very file, and no other file appears beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/AiControl.h"
#include "common/ProgramSettings.h"
#include "platform/ReadableText.h"
#include "tests/platform/wx/QuietInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using test_support::ChildProcess;
using Clock = std::chrono::steady_clock;

const std::string kRunFolder = KV_BUILD_DIR "/run";
const std::string kTitle = "Crossing at Ban Tor";
// The title of the file as it is changed before the chooser opens it, so that the window
// shows that the chooser's file was read.
const std::string kSecondTitle = "Second Crossing";

// ---- The X server's windows, read from outside the programs ------------------------------

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0; // a window that went between two requests
}

struct ShownWindow {
    Window window = 0;
    bool popup = false; // override-redirect: a menu or a tool tip
    long pid = 0;
    std::string title; // _NET_WM_NAME, UTF-8
};

class Screen {
public:
    Screen() : display_(XOpenDisplay(nullptr)) {}
    ~Screen() {
        if (display_)
            XCloseDisplay(display_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    bool Open() const { return display_ != nullptr; }

    // The viewable top-level windows (the display has no window manager: the root's
    // children).
    std::vector<ShownWindow> Windows() const {
        std::vector<ShownWindow> shown;
        XErrorHandler old = XSetErrorHandler(&IgnoreErrors);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable)
                    continue;
                ShownWindow w;
                w.window = children[i];
                w.popup = a.override_redirect;
                const std::string pid = Property(children[i], "_NET_WM_PID", XA_CARDINAL);
                if (pid.size() >= sizeof(long))
                    w.pid = *reinterpret_cast<const long*>(pid.data());
                w.title = Property(children[i], "_NET_WM_NAME",
                                   XInternAtom(display_, "UTF8_STRING", False));
                shown.push_back(w);
            }
            if (children)
                XFree(children);
        }
        XSync(display_, False);
        XSetErrorHandler(old);
        return shown;
    }
    // The screen's bottom right pixel.
    wxPoint Corner() const {
        return wxPoint(DisplayWidth(display_, DefaultScreen(display_)) - 1,
                       DisplayHeight(display_, DefaultScreen(display_)) - 1);
    }
    // Gives the window the keyboard.
    void Focus(Window window) const {
        XErrorHandler old = XSetErrorHandler(&IgnoreErrors);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
        XSetErrorHandler(old);
    }

private:
    // A property's bytes (32-bit items come as longs, as Xlib hands them).
    std::string Property(Window w, const char* name, Atom type) const {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom property = XInternAtom(display_, name, False);
        if (XGetWindowProperty(display_, w, property, 0, 1 << 16, False, type, &actual, &format,
                               &items, &after, &data) != Success ||
            !data)
            return {};
        const std::size_t size = format == 32 ? items * sizeof(long) : items * (format / 8);
        std::string bytes(reinterpret_cast<const char*>(data), size);
        XFree(data);
        return bytes;
    }

    Display* display_;
};

// ---- What each program is given -----------------------------------------------------------

struct Program {
    const char* label;
    std::string binary;
    std::vector<std::string> options; // before the file name
    std::string extension;
    unsigned long fileMenu; // the File menu's letter with Alt
    // The main window's title on the file of that path, whose scenario has that title.
    std::function<std::string(const std::string& path, const std::string& title)> titleFor;
};

const Program kPrograms[] = {
    {"kv",
     KV_GAME,
     {"-o"},
     ".btl",
     XK_f,
     [](const std::string&, const std::string& title) { return title; }},
    {"scened",
     KV_SCENED,
     {},
     ".scn",
     XK_l,
     [](const std::string& path, const std::string& title) {
         return ReadableFileName(path) + " - " + title;
     }},
    {"obed",
     KV_OBED,
     {},
     ".oob",
     XK_f,
     [](const std::string& path, const std::string&) {
         return "Tessarok Order of Battle Editor - " + ReadableFileName(path);
     }},
};

struct Locale {
    const char* label;
    std::string lang; // LANG; every other locale variable is empty
};
const Locale kLocales[] = {{"C", "C"}, {"CUtf8", "C.UTF-8"}, {"none", ""}};

// The names before their extension, which makes each 255 bytes at most.
std::vector<std::string> Names(const std::string& extension) {
    return {"\xE9t\xE9" + extension, "\xC3\xA9t\xC3\xA9" + extension, "two\nlines" + extension,
            std::string(255 - extension.size(), 'n') + extension};
}

// The battle of the demo scenario, as the game saves it.
std::string DemoBattle() {
    ProgramSettings::Current().dataFolder = kRunFolder.c_str(); // its unit database
    auto battle = std::make_unique<AiControl>();
    battle->SetDataFolder(kRunFolder);
    battle->SetScenarioFolder(kRunFolder);
    const AiSideControl sides[2] = {};
    std::ostringstream out;
    if (!battle->StartScenarioFile(kRunFolder + "/demo.scn", sides, 0) || !battle->WriteBattle(out))
        return {};
    return out.str();
}

// The text with its scenario title (its first line that is the title) changed.
std::string Retitled(const std::string& text, const std::string& title) {
    std::string changed = text;
    const std::size_t at = changed.find("\n" + kTitle + "\n");
    if (at != std::string::npos)
        changed.replace(at + 1, kTitle.size(), title);
    return changed;
}

// The file's identity and last change: a save that replaced or rewrote it changes it.
std::string Stamp(const fs::path& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return {};
    return std::to_string(s.st_ino) + ":" + std::to_string(s.st_mtim.tv_sec) + "." +
           std::to_string(s.st_mtim.tv_nsec) + ":" + std::to_string(s.st_size);
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileNamesTest : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen_.Open()) << "no X display";
        home_ = fs::temp_directory_path() / ("kv-names-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        for (const char* sub : {"config/kv", "config/gtk-3.0", "data", "cache", "state"})
            fs::create_directories(home_ / sub);
        // No introduction and no file selection at the start; the file is always named.
        std::ofstream(home_ / "config/kv/settings.ini") << "[Options]\nintro=0\nprompt=0\n";
        std::ofstream(home_ / "config/gtk-3.0/settings.ini")
            << "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n";
    }
    void TearDown() override {
        program_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    const Program& TheProgram() const { return kPrograms[std::get<0>(GetParam())]; }
    const Locale& TheLocale() const { return kLocales[std::get<1>(GetParam())]; }

    void Start(const fs::path& folder, const std::vector<std::string>& words) {
        std::vector<std::string> args{TheProgram().binary};
        args.insert(args.end(), words.begin(), words.end());
        ChildProcess::Options options;
        options.folder = folder.string();
        options.environment = {"HOME=" + home_.string(),
                               "XDG_CONFIG_HOME=" + (home_ / "config").string(),
                               "XDG_DATA_HOME=" + (home_ / "data").string(),
                               "XDG_CACHE_HOME=" + (home_ / "cache").string(),
                               "XDG_STATE_HOME=" + (home_ / "state").string(),
                               "KV_DATA_DIR=" + kRunFolder,
                               "SDL_AUDIODRIVER=dummy",
                               "GDK_BACKEND=x11",
                               "GSETTINGS_BACKEND=memory",
                               "NO_AT_BRIDGE=1",
                               "LANG=" + TheLocale().lang,
                               "LC_ALL=",
                               "LC_CTYPE=",
                               "LC_MESSAGES=",
                               "LANGUAGE="};
        // The pointer out of the way, where it shows no tool tip: the screen's bottom right
        // corner, on the status bar.
        QuietInput::MoveMouse(screen_.Corner());
        program_ = std::make_unique<ChildProcess>(args, options);
        ASSERT_TRUE(program_->Started());
    }
    void Stop() { program_.reset(); }

    // Waits, reading the program's output, until the condition holds or 60 s passed.
    bool WaitFor(const std::function<bool()>& done) {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (Clock::now() > end)
                return false;
            if (program_)
                program_->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The program's shown window of that title; 0 when none.
    Window Titled(const std::string& title) const {
        for (const ShownWindow& w : screen_.Windows())
            if (!w.popup && w.title == title)
                return w.window;
        return 0;
    }
    bool PopupShown() const {
        for (const ShownWindow& w : screen_.Windows())
            if (w.popup)
                return true;
        return false;
    }
    // What the screen shows, for a failure's message.
    std::string Shown() const {
        std::string all = "windows shown:";
        for (const ShownWindow& w : screen_.Windows())
            all += "\n  " + std::string(w.popup ? "popup " : "") + "pid " + std::to_string(w.pid) +
                   " \"" + ReadableFileName(w.title) + "\"";
        return all + "\nprogram output:\n" + (program_ ? program_->Output() : std::string());
    }

    static void Press(unsigned long key, bool alt = false) {
        if (alt)
            QuietInput::Key(XK_Alt_L, true);
        QuietInput::Key(key, true);
        QuietInput::Key(key, false);
        if (alt)
            QuietInput::Key(XK_Alt_L, false);
        QuietInput::Sync();
    }
    // File > the item of that letter, in the window of that title.
    void FileCommand(const std::string& title, unsigned long item) {
        const Window main = Titled(title);
        ASSERT_NE(main, Window(0)) << Shown();

        ASSERT_TRUE(WaitFor([&] { return !PopupShown(); })) << Shown();
        // A window the program shows meanwhile (the scenario editor's palette) may take the
        // keyboard before the menu's key came: until the menu opens, the main window is
        // given it again.
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (!PopupShown() && Clock::now() < end) {
            // The report the game shows of the side to move's orders once it has opened a
            // battle: its OK.
            if (const Window report = Titled("Command Report")) {
                screen_.Focus(report);
                Press(XK_Return);
                ASSERT_TRUE(WaitFor([&] { return !Titled("Command Report"); })) << Shown();
            }
            screen_.Focus(main);
            Press(TheProgram().fileMenu, true);
            const auto step = Clock::now() + std::chrono::seconds(3);
            while (!PopupShown() && Clock::now() < step)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(PopupShown()) << "the File menu\n" << Shown();
        Press(item);
        ASSERT_TRUE(WaitFor([&] { return !PopupShown(); })) << Shown();
    }
    // File > Save, and its file rewritten.
    void Save(const std::string& title, const fs::path& file) {
        const std::string before = Stamp(file);
        ASSERT_NO_FATAL_FAILURE(FileCommand(title, XK_s));
        ASSERT_TRUE(WaitFor([&] { return Stamp(file) != before; }))
            << "Save did not write " << ReadableFileName(file.string()) << "\n"
            << Shown();
    }
    // File > Open, and the one file the chooser lists taken.
    void OpenInChooser(const std::string& title) {
        ASSERT_NO_FATAL_FAILURE(FileCommand(title, XK_o));
        Window chooser = 0;
        ASSERT_TRUE(WaitFor([&] { return (chooser = Titled("Open")) != 0; })) << Shown();
        // The chooser reads the folder while it is shown: until its file is listed, Down
        // and Return find nothing to open.
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (Titled("Open") && Clock::now() < end) {
            screen_.Focus(chooser);
            Press(XK_Down);
            Press(XK_Return);
            const auto step = Clock::now() + std::chrono::seconds(3);
            while (Titled("Open") && Clock::now() < step)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(Titled("Open"), Window(0)) << "the chooser lists no file to open\n" << Shown();
    }

    Screen screen_;
    fs::path home_;
    std::unique_ptr<ChildProcess> program_;
};

TEST_P(FileNamesTest, EveryNameOpensSavesAndOpensAgainWithAReadableTitle) {
    const Program& program = TheProgram();
    const std::string kind = program.extension;
    const std::string text = kind == ".btl"   ? DemoBattle()
                             : kind == ".scn" ? FileText(kRunFolder + "/demo.scn")
                                              : FileText(kRunFolder + "/demo.oob");
    ASSERT_FALSE(text.empty());
    int n = 0;
    for (const std::string& name : Names(kind)) {
        SCOPED_TRACE(ReadableFileName(name));
        const fs::path folder = home_ / ("files-" + std::to_string(n++));
        fs::create_directories(folder);
        WriteText(folder / name, text);
        // Files of the other kinds beside it, which the chooser's filter leaves out.
        for (const char* other : {"demo.scn", "demo.oob", "demo.map", "demo.pdt"})
            if (fs::path(other).extension() != kind)
                fs::copy_file(kRunFolder + "/" + other, folder / other);
        const std::vector<std::string> files = Listing(folder);
        const fs::path file = folder / name;
        std::vector<std::string> words = program.options;
        words.push_back(name);

        // The command line.
        ASSERT_NO_FATAL_FAILURE(Start(folder, words));
        std::string title = program.titleFor(name, kTitle);
        ASSERT_TRUE(WaitFor([&] { return Titled(title) != 0; })) << "title \"" << title << "\"\n"
                                                                 << Shown();
        ASSERT_NO_FATAL_FAILURE(Save(title, file));

        // The chooser, on the file as another program changed it meanwhile.
        WriteText(file, Retitled(FileText(file), kSecondTitle));
        ASSERT_NO_FATAL_FAILURE(OpenInChooser(title));
        title = program.titleFor(fs::canonical(file).string(), kSecondTitle);
        ASSERT_TRUE(WaitFor([&] { return Titled(title) != 0; })) << "title \"" << title << "\"\n"
                                                                 << Shown();
        ASSERT_NO_FATAL_FAILURE(Save(title, file));
        Stop();

        // The command line again, on what the chooser's file was saved as.
        ASSERT_NO_FATAL_FAILURE(Start(folder, words));
        title = program.titleFor(name, kSecondTitle);
        ASSERT_TRUE(WaitFor([&] { return Titled(title) != 0; })) << "title \"" << title << "\"\n"
                                                                 << Shown();
        Stop();
        EXPECT_EQ(Listing(folder), files);
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndLocales, FileNamesTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(kPrograms[std::get<0>(info.param)].label) + "_" +
                                    kLocales[std::get<1>(info.param)].label;
                         });

} // namespace
