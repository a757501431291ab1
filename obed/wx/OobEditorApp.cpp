#include "obed/wx/OobEditorApp.h"

#include <cstdio>
#include <vector>

#include "obed/CommandLine.h"
#include "obed/ObedTexts.h"
#include "obed/wx/OobEditorFrame.h"
#include "platform/DataFolder.h"
#include "platform/wx/WxPrompts.h"
#include "shell/wx/HtmlHelpBooks.h"

OobEditorApp::OobEditorApp() = default;
OobEditorApp::~OobEditorApp() = default;

bool OobEditorApp::OnInit() {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i].utf8_string());
    fileName_ = CommandLineFileName(args);
    SetVendorName(ObedTexts::kCompany);
    SetAppName("obed");
    prompts_ = std::make_unique<WxPrompts>();
    Prompts::Install(prompts_.get());

    const std::string data = DataFolder::Find();
    help_ = std::make_unique<HtmlHelpBooks>(data + "/help", std::vector<std::string>{"obed"});
    help_->Load(); // a missing book leaves the Help commands without a page, no more
    help_->Install();
    auto* frame = new OobEditorFrame(fileName_, data);
    if (!frame->CreateFrame(nullptr, ObedTexts::kTitle, wxDefaultPosition, wxSize(800, 600))) {
        // Without a frame there is no program: say so and end with a failure.
        std::fprintf(stderr, "obed: the main window could not be created\n");
        Prompts::Install(nullptr);
        return false;
    }
    prompts_->SetParent(frame);
    SetTopWindow(frame);
    frame->Maximize();
    frame->Show();
    return true;
}

int OobEditorApp::OnExit() {
    help_.reset();
    Prompts::Install(nullptr);
    return wxApp::OnExit();
}
