#include "shell/wx/DocFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Prompts.h"
#include "shell/wx/FileDialogs.h"
#include "shell/wx/FileTypeInfo.h"
#include "shell/wx/SaveFileDialog.h"

namespace {

namespace fs = std::filesystem;

// A document of one line of text.
class TextFrame : public DocFrame {
public:
    std::string text = "hello";
    bool readFails = false;
    bool writeFails = false;
    std::string refusal; // what the reader says of the written text
    int checks = 0;
    int news = 0;
    int closesAccepted = 0;

    bool ReadDocument(std::istream& in) override {
        std::getline(in, text);
        return !readFails;
    }
    bool WriteDocument(std::ostream& out) override {
        out << text << "\n";
        return !writeFails;
    }
    std::string CheckWritten(const std::string& written) override {
        ++checks;
        return written == text + "\n" ? refusal : "not what was written";
    }
    std::string madeFrom; // a file the document is made from
    std::string RefuseSaveTo(const std::string& path) const override {
        return !madeFrom.empty() && SameFile(path, madeFrom) ? "\"" + path + "\" is its source"
                                                             : std::string();
    }
    bool newCancelled = false;
    bool NewDocument() override {
        ++news;
        return !newCancelled;
    }
    void GetOpenFileType(FileTypeInfo& t) override {
        t = FileTypeInfo(0x100C, "Text Files (*.txt)|*.txt||", "", "", "txt", true);
    }
    void GetSaveFileType(FileTypeInfo& t) override {
        t = FileTypeInfo(14, "Text Files (*.txt)|*.txt||", "", "", "txt", false);
    }

protected:
    void OnCloseAccepted() override { ++closesAccepted; }
};

class DocFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompts::Install(&prompts);
        FileDialogs::Install(&dialogs);
        dir = fs::temp_directory_path() / ("kv-docframe-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        frame = new TextFrame;
        ASSERT_TRUE(frame->CreateFrame(nullptr, "Doc", wxDefaultPosition, wxSize(300, 200)));
    }
    void TearDown() override {
        if (frame) {
            frame->SetModified(false);
            frame->Destroy();
        }
        wxTheApp->ProcessIdle();
        Prompts::Install(nullptr);
        FileDialogs::Install(nullptr);
        fs::remove_all(dir);
        EXPECT_EQ(dialogs.Unexpected(), 0);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Save under a file size limit of the process of that many bytes.
    void SaveUnderSizeLimit(rlim_t bytes) {
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit limit = old;
        limit.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        frame->Save();
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    // Closes the frame as the window manager does; true when the close was accepted.
    bool CloseFrame() {
        const bool closed = frame->Close();
        if (closed)
            frame = nullptr; // destroyed at the next idle time
        return closed;
    }

    ScriptedPrompts prompts;
    ScriptedFileDialogs dialogs;
    fs::path dir;
    TextFrame* frame = nullptr;
};

TEST_F(DocFrameTest, ClosingAnUnchangedDocumentAsksNothing) {
    TextFrame* f = frame;
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(f->closesAccepted, 1);
}

TEST_F(DocFrameTest, EachAnswerToTheSaveQuestion) {
    struct Case {
        MessageResult answer;
        std::optional<std::string> dialog; // the Save As answer for Yes
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {MessageResult::Cancel, std::nullopt, false, false},
        {MessageResult::No, std::nullopt, true, false},
        {MessageResult::Yes, std::string("saved.txt"), true, true},
        // Yes without a file name runs Save As; cancelling it keeps the window open.
        {MessageResult::Yes, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        if (!frame) {
            frame = new TextFrame;
            ASSERT_TRUE(frame->CreateFrame(nullptr, "Doc", wxDefaultPosition, wxSize(300, 200)));
        }
        fs::remove(Path("saved.txt"));
        prompts = ScriptedPrompts();
        prompts.Script(c.answer);
        frame->SetModified(true);
        if (c.answer == MessageResult::Yes)
            dialogs.Script(c.dialog ? std::optional<std::string>(Path(c.dialog->c_str()))
                                    : std::nullopt);
        EXPECT_EQ(CloseFrame(), c.closes);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "Do you want to save the current file?");
        EXPECT_EQ(prompts.Messages()[0].caption, "File Has Changed");
        EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Question);
        EXPECT_EQ(fs::exists(Path("saved.txt")), c.written);
        wxTheApp->ProcessIdle();
    }
}

TEST_F(DocFrameTest, AnUnvetoableCloseIsNeverRefused) {
    frame->SetModified(true);
    prompts.Script(MessageResult::Cancel);
    TextFrame* f = frame;
    EXPECT_TRUE(frame->Close(true));
    frame = nullptr;
    EXPECT_EQ(f->closesAccepted, 1);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DocFrameTest, SaveWithANameWritesWithoutAskingAndWithoutOneAsks) {
    frame->SetModified(true);
    dialogs.Script(Path("a.txt"));
    frame->Save();
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_TRUE(dialogs.Dialogs()[0].save);
    EXPECT_EQ(dialogs.Dialogs()[0].type.flags, 14u);
    EXPECT_EQ(frame->FileName(), Path("a.txt"));
    EXPECT_FALSE(frame->IsModified());
    frame->text = "second";
    frame->SetModified(true);
    frame->Save();
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Contents(Path("a.txt")), "second\n");
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocFrameTest, CancellingTheOpenDialogChangesOnlyTheBinaryFlag) {
    frame->SetFileName(Path("keep.txt"));
    EXPECT_FALSE(frame->IsBinary());
    dialogs.Script(std::nullopt);
    frame->OnFileOpen();
    EXPECT_TRUE(frame->IsBinary());
    EXPECT_EQ(frame->FileName(), Path("keep.txt"));
    EXPECT_EQ(frame->text, "hello");
    EXPECT_FALSE(dialogs.Dialogs()[0].save);
    EXPECT_EQ(dialogs.Dialogs()[0].type.flags, 0x100Cu);
}

TEST_F(DocFrameTest, OpenReadsTheChosenFileAndReportsEachFailure) {
    { std::ofstream(Path("in.txt")) << "from disk\n"; }
    dialogs.Script(Path("in.txt"));
    frame->SetModified(false);
    frame->OnFileOpen();
    EXPECT_EQ(frame->text, "from disk");
    EXPECT_EQ(frame->FileName(), Path("in.txt"));
    EXPECT_TRUE(prompts.Messages().empty());

    // A missing file: the read never creates it, and the document keeps its own name, so
    // that a Save writes it where it came from and never to the file that failed.
    dialogs.Script(Path("missing.txt"));
    frame->OnFileOpen();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Unable to open file: No such file or directory");
    EXPECT_EQ(prompts.Messages()[0].caption, "File Read Error");
    EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(fs::exists(Path("missing.txt")));
    EXPECT_EQ(frame->FileName(), Path("in.txt"));
    EXPECT_EQ(frame->text, "from disk");
    frame->Save();
    EXPECT_FALSE(fs::exists(Path("missing.txt")));
    EXPECT_EQ(Contents(Path("in.txt")), "from disk\n");
    // Nor is a folder, a pipe, or a file the user may not read; each box says why.
    fs::create_directory(Path("folder.txt"));
    ::mkfifo(Path("pipe.txt").c_str(), 0644);
    { std::ofstream(Path("secret.txt")) << "x\n"; }
    fs::permissions(Path("secret.txt"), fs::perms::none);
    struct Refused {
        const char* name;
        const char* reason;
    };
    std::vector<Refused> refused = {{"folder.txt", "Is a directory"},
                                    {"pipe.txt", "it is no regular file"}};
    if (::geteuid() != 0) // permissions do not bind root
        refused.push_back({"secret.txt", "Permission denied"});
    for (const Refused& r : refused) {
        prompts = ScriptedPrompts();
        dialogs.Script(Path(r.name));
        frame->OnFileOpen();
        ASSERT_EQ(prompts.Messages().size(), 1u) << r.name;
        EXPECT_EQ(prompts.Messages()[0].text, std::string("Unable to open file: ") + r.reason);
        EXPECT_EQ(frame->FileName(), Path("in.txt"));
    }
    fs::remove(Path("pipe.txt"));
    fs::remove(Path("secret.txt"));
    prompts = ScriptedPrompts();

    // A reader that fails keeps the modified flag as it was.
    frame->readFails = true;
    frame->SetModified(true);
    prompts.Script(MessageResult::No); // drop the changes
    dialogs.Script(Path("in.txt"));
    frame->OnFileOpen();
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "Error reading file");
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocFrameTest, AFailedWriteKeepsTheOldFileAndSaysWhichStepFailed) {
    { std::ofstream(Path("doc.txt")) << "old\n"; }
    frame->SetFileName(Path("doc.txt"));
    frame->text = "new";
    frame->writeFails = true;
    frame->SetModified(true);
    frame->Save();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Error writing file");
    EXPECT_EQ(prompts.Messages()[0].caption, "File Write Error");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Contents(Path("doc.txt")), "old\n");

    frame->SetFileName(Path("no-such-folder/doc.txt"));
    frame->writeFails = false;
    frame->Save();
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "Unable to open file: No such file or directory");
    EXPECT_TRUE(frame->IsModified());
    // No temporary file is left beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DocFrameTest, NewAsksFirstThenEmptiesTheDocument) {
    frame->SetFileName(Path("x.txt"));
    frame->SetModified(true);
    prompts.Script(MessageResult::Cancel);
    frame->OnFileNew();
    EXPECT_EQ(frame->news, 0);
    EXPECT_EQ(frame->FileName(), Path("x.txt"));
    prompts.Script(MessageResult::No);
    frame->OnFileNew();
    EXPECT_EQ(frame->news, 1);
    EXPECT_TRUE(frame->FileName().empty());
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocFrameTest, ATextItsReaderRefusesIsNotSavedAndTheBoxSaysWhy) {
    { std::ofstream(Path("doc.txt")) << "old\n"; }
    frame->SetFileName(Path("doc.txt"));
    frame->text = "new";
    frame->refusal = "line 2, a squad line that is not \"S id strength quality picture name\"";
    frame->SetModified(true);
    frame->Save();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "Error writing file: the written file would not open again (line 2, a squad line "
              "that is not \"S id strength quality picture name\"), so the file was left as it "
              "was");
    EXPECT_EQ(prompts.Messages()[0].caption, "File Write Error");
    EXPECT_EQ(frame->checks, 1);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Contents(Path("doc.txt")), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // Read back as it is, it saves.
    frame->refusal.clear();
    frame->Save();
    EXPECT_EQ(Contents(Path("doc.txt")), "new\n");
    EXPECT_FALSE(frame->IsModified());
}

// The system's words for a write that failed: here a file size limit of the process,
// which the save takes as an error (the test program goes on).
TEST_F(DocFrameTest, AFailedWriteToTheDiskNamesItsCause) {
    { std::ofstream(Path("doc.txt")) << "old\n"; }
    frame->SetFileName(Path("doc.txt"));
    frame->text = std::string(20000, 'x');
    frame->SetModified(true);
    SaveUnderSizeLimit(4096);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The step that failed is the write of the text, not the close.
    EXPECT_EQ(prompts.Messages()[0].text, "Error writing file: File too large");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Contents(Path("doc.txt")), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// What another program does to the file between this one's read or save and its next
// Save: a change or a replacement is asked about (Overwrite or Cancel); nothing, a file
// gone, or a Save As whose dialog asked already, is not.
TEST_F(DocFrameTest, ASaveOverAnotherProgramsChangeAsksFirst) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> other;
        bool asked;
        MessageResult answer;
        bool written;
    };
    auto rewrite = [](const std::string& p) { std::ofstream(p) << "theirs, longer\n"; };
    auto replace = [this](const std::string& p) {
        { std::ofstream(Path("theirs.tmp")) << "their\n"; }
        fs::rename(Path("theirs.tmp"), p);
    };
    auto touch = [](const std::string& p) {
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false, MessageResult::Cancel, true},
        {"rewritten, cancelled", rewrite, true, MessageResult::Cancel, false},
        {"rewritten, overwritten", rewrite, true, MessageResult::Overwrite, true},
        {"replaced, cancelled", replace, true, MessageResult::Cancel, false},
        {"replaced, overwritten", replace, true, MessageResult::Overwrite, true},
        {"touched", touch, true, MessageResult::Cancel, false},
        {"removed", [](const std::string& p) { fs::remove(p); }, false, MessageResult::Cancel,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = ScriptedPrompts();
        const std::string path = Path("doc.txt");
        { std::ofstream(path) << "old\n"; }
        frame->SetFileName(path);
        frame->SetModified(false);
        ASSERT_TRUE(frame->ReadFile());
        frame->text = "mine";
        frame->SetModified(true);
        c.other(path);
        const std::string before = fs::exists(path) ? Contents(path) : "";
        prompts.Script(c.answer);
        frame->Save();
        ASSERT_EQ(prompts.Messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompts.Messages()[0].text,
                      "\"" + path +
                          "\" was changed or replaced by another program since it was opened "
                          "or last saved.\n\nOverwrite it with this document?");
            EXPECT_EQ(prompts.Messages()[0].caption, "File Changed");
            EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::OverwriteCancel);
        }
        EXPECT_EQ(Contents(path), c.written ? "mine\n" : before);
        EXPECT_EQ(frame->IsModified(), !c.written);
        // Once saved, the next Save asks nothing.
        if (c.written) {
            frame->text = "again";
            frame->SetModified(true);
            frame->Save();
            EXPECT_EQ(prompts.Messages().size(), c.asked ? 1u : 0u);
            EXPECT_EQ(Contents(path), "again\n");
        }
    }
    // Save As onto the changed file: its own dialog asked about the replacement.
    prompts = ScriptedPrompts();
    replace(Path("doc.txt"));
    dialogs.Script(Path("doc.txt"));
    frame->SetModified(true);
    frame->SaveAs();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(Contents(Path("doc.txt")), "again\n");
}

// A Save As that writes nothing leaves the document under its old name (the title, the
// next Save and the change question follow it), and its box speaks of an old file only
// where there was one. A file the document is made from is refused before anything is
// written or read back, by whatever name it is reached.
TEST_F(DocFrameTest, ASaveAsThatWritesNothingKeepsTheOldName) {
    { std::ofstream(Path("doc.txt")) << "mine\n"; }
    { std::ofstream(Path("source.txt")) << "source\n"; }
    { std::ofstream(Path("other.txt")) << "other\n"; }
    fs::create_directory(Path("sub"));
    fs::create_symlink("source.txt", Path("link-to-source.txt"));
    fs::create_hard_link(Path("source.txt"), Path("hard-source.txt"));
    frame->madeFrom = Path("source.txt");
    struct Case {
        const char* name;
        std::string target;
        std::string refusal; // what the reader says of the text
        std::string box;
    };
    const std::string refused =
        "Error writing file: the written file would not open again (line 1), ";
    const Case cases[] = {
        {"a new file the reader refuses", Path("new.txt"), "line 1",
         refused + "so no file was made"},
        {"an old file the reader refuses", Path("other.txt"), "line 1",
         refused + "so the file was left as it was"},
        {"no such folder", Path("none/new.txt"), "",
         "Unable to open file: No such file or directory"},
        {"the source", Path("source.txt"), "",
         "Error writing file: \"" + Path("source.txt") + "\" is its source"},
        {"the source through a link", Path("link-to-source.txt"), "",
         "Error writing file: \"" + Path("link-to-source.txt") + "\" is its source"},
        {"the source by another name", Path("hard-source.txt"), "",
         "Error writing file: \"" + Path("hard-source.txt") + "\" is its source"},
        {"the source up and down again", Path("sub/../source.txt"), "",
         "Error writing file: \"" + Path("sub/../source.txt") + "\" is its source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = ScriptedPrompts();
        frame->SetFileName(Path("doc.txt"));
        ASSERT_TRUE(frame->ReadFile());
        frame->text = "changed";
        frame->SetModified(true);
        frame->refusal = c.refusal;
        frame->checks = 0;
        dialogs.Script(c.target);
        frame->SaveAs();
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, c.box);
        EXPECT_EQ(prompts.Messages()[0].caption, "File Write Error");
        EXPECT_EQ(frame->FileName(), Path("doc.txt"));
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(frame->checks, c.refusal.empty() ? 0 : 1);
        EXPECT_FALSE(fs::exists(Path("new.txt")));
        EXPECT_EQ(Contents(Path("source.txt")), "source\n");
        EXPECT_EQ(Contents(Path("other.txt")), "other\n");
        EXPECT_EQ(Contents(Path("doc.txt")), "mine\n");
    }
    // The document's own file is still the one a Save writes, without a question.
    prompts = ScriptedPrompts();
    frame->refusal.clear();
    frame->Save();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(Contents(Path("doc.txt")), "changed\n");
    EXPECT_FALSE(frame->IsModified());
    // Save (not Save As) to a name that leads to the source is refused too.
    frame->SetFileName(Path("link-to-source.txt"));
    frame->SetModified(true);
    frame->Save();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(Contents(Path("source.txt")), "source\n");
}

// The program's own failed save in place (here under a file size limit, of a file with two
// names) puts back what the file held: the next Save takes that for no change by another
// program and asks nothing.
TEST_F(DocFrameTest, AFailedSaveThatPutTheOldTextBackRaisesNoFalseAlarm) {
    { std::ofstream(Path("doc.txt")) << "old\n"; }
    fs::create_hard_link(Path("doc.txt"), Path("also.txt"));
    frame->SetFileName(Path("doc.txt"));
    ASSERT_TRUE(frame->ReadFile());
    // Written by another program an hour ago: the restore keeps that time where it may,
    // and the frame notes the file as the restore left it where it may not.
    fs::last_write_time(Path("doc.txt"),
                        fs::last_write_time(Path("doc.txt")) - std::chrono::hours(1));
    frame->NoteFileOnDisk();
    frame->text = std::string(20000, 'x');
    frame->SetModified(true);
    SaveUnderSizeLimit(4096);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "Error writing file: File too large; the file was written in place (it has 2 names, "
              "and each must show the new text), and what it held before was put back");
    EXPECT_EQ(Contents(Path("doc.txt")), "old\n");
    frame->text = "new";
    frame->Save();
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(Contents(Path("also.txt")), "new\n");
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocFrameTest, ACancelledNewLeavesTheDocumentAsItWas) {
    struct Case {
        const char* name;
        bool modified;
        std::optional<MessageResult> answer;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"unchanged", false, std::nullopt, false},
        {"changed, not saved", true, MessageResult::No, true},
        {"changed, saved first", true, MessageResult::Yes, false},
    };
    frame->newCancelled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts = ScriptedPrompts();
        frame->SetFileName(Path("x.txt"));
        frame->SetModified(c.modified);
        if (c.answer)
            prompts.Script(*c.answer);
        frame->OnFileNew();
        EXPECT_EQ(frame->FileName(), Path("x.txt"));
        EXPECT_EQ(frame->IsModified(), c.modifiedAfter);
        EXPECT_EQ(fs::exists(Path("x.txt")), c.answer == MessageResult::Yes);
    }
}

TEST(SaveFileDialogTest, ABareNameGetsTheDefaultExtensionBeforeTheReplaceQuestion) {
    struct Case {
        const char* path;
        const char* ext;
        const char* completed;
    };
    const Case cases[] = {
        {"/tmp/battle", "btl", "/tmp/battle.btl"},
        {"/tmp/battle.btl", "btl", "/tmp/battle.btl"},
        {"/tmp/battle.old", "btl", "/tmp/battle.old"},
        {"/tmp/battle", "", "/tmp/battle"},
        {"/tmp/my.dir/battle", "btl", "/tmp/my.dir/battle.btl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFileDialog::CompletePath(c.path, c.ext), c.completed) << c.path;

    const fs::path dir = fs::temp_directory_path() / ("kv-savedlg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string existing = (dir / "battle.btl").string();
    { std::ofstream(existing) << "x"; }
    ScriptedPrompts prompts;
    Prompts::Install(&prompts);
    prompts.Script(MessageResult::No);
    EXPECT_FALSE(SaveFileDialog::ConfirmReplace(existing, 14));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "battle.btl already exists.\nDo you want to replace it?");
    EXPECT_TRUE(SaveFileDialog::ConfirmReplace(existing, 0));                    // not asked for
    EXPECT_TRUE(SaveFileDialog::ConfirmReplace((dir / "new.btl").string(), 14)); // no file
    EXPECT_EQ(prompts.Messages().size(), 1u);
    Prompts::Install(nullptr);
    fs::remove_all(dir);
}

TEST(FileDialogTest, OpensInTheCurrentFolderOfTheMoment) {
    const fs::path before = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("kv-cwd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    {
        SaveFileDialog dialog("scn", "", 14, "Scenario Files (*.scn)|*.scn|All Files (*.*)|*.*||",
                              nullptr);
        EXPECT_EQ(fs::path(std::string(dialog.GetDirectory().utf8_str())), dir);
        EXPECT_EQ(dialog.GetWildcard(), "Scenario Files (*.scn)|*.scn|All Files (*.*)|*");
    }
    fs::current_path(before);
    fs::remove_all(dir);
}

} // namespace
