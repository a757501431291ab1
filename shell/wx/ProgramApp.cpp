#include "shell/wx/ProgramApp.h"

#include <wx/gdicmn.h>
#include <wx/init.h>

#include <csignal>
#include <filesystem>

#include "common/ProgramSettings.h"
#include "platform/DataFolder.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/wx/DialogKeys.h"
#include "platform/wx/FileSettings.h"
#include "platform/wx/WxFileNames.h"
#include "platform/wx/WxPrompts.h"
#include "shell/ProgramArguments.h"
#include "shell/wx/DocFrame.h"
#include "shell/wx/HtmlHelpBooks.h"

ProgramApp::ProgramApp() : dialogKeys_(std::make_unique<DialogKeys>(*this)) {
    // A file size limit (ulimit -f) makes a write that passes it fail with an error that
    // the program reports, instead of ending the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
}

ProgramApp::~ProgramApp() {
    Prompts::Install(nullptr);
}

void ProgramApp::InstallPrompts() {
    prompts_ = std::make_unique<WxPrompts>();
    Prompts::Install(prompts_.get());
}

void ProgramApp::OpenSettings() {
    settings_ = std::make_unique<FileSettings>();
}

SettingsStore& ProgramApp::Settings() const {
    return *settings_;
}

std::string ProgramApp::UseDataFolder() {
    const std::string folder = DataFolder::Find();
    ProgramSettings::Current().dataFolder = folder.c_str();
    FileLookup::SetFallbackFolder(folder);
    return folder;
}

void ProgramApp::InstallHelp(const std::string& dataFolder, std::vector<std::string> books) {
    help_ = std::make_unique<HtmlHelpBooks>((std::filesystem::path(dataFolder) / "help").string(),
                                            std::move(books));
    help_->Install();
}

namespace {

// The arguments Run kept, the program's name first; empty when Run did not start it.
std::vector<std::string>& KeptArguments() {
    static std::vector<std::string> kept;
    return kept;
}

} // namespace

int ProgramApp::Run(int argc, char** argv) {
    KeptArguments().assign(argv, argv + argc);
    return wxEntry(argc, argv);
}

std::vector<std::string> ProgramApp::Arguments() const {
    const std::vector<std::string>& kept = KeptArguments();
    if (!kept.empty())
        return WithoutToolkitOptions(std::vector<std::string>(kept.begin() + 1, kept.end()));
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(FileNameFromWx(argv[i]));
    return arguments;
}

bool ProgramApp::ShowMainFrame(DocFrame* created, const char* caption) {
    DocFrame& frame = *created;
    // The boxes of the frame's creation (a sound device or a picture that failed) open
    // over it once it is shown; without a frame, at once.
    if (prompts_)
        prompts_->SetParent(&frame);
    if (!frame.CreateFrame(nullptr, caption, wxDefaultPosition, wxDefaultSize)) {
        if (prompts_)
            prompts_->SetParent(nullptr);
        return false;
    }
    mainFrame_ = &frame;
    SetTopWindow(&frame);
    // Without a window manager (a virtual display) maximising does nothing: the frame
    // starts at the screen's size.
    frame.SetSize(wxGetClientDisplayRect());
    frame.Maximize();
    frame.Show();
    frame.Update();
    return true;
}

int ProgramApp::OnExit() {
    mainFrame_ = nullptr;
    help_.reset();
    Prompts::Install(nullptr);
    return wxApp::OnExit();
}
