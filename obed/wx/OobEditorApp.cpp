#include "obed/wx/OobEditorApp.h"

#include <cstdio>
#include <vector>

#include "obed/CommandLine.h"
#include "obed/ObedTexts.h"
#include "obed/wx/OobEditorFrame.h"
#include "platform/DataFolder.h"
#include "platform/wx/WxPrompts.h"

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

    auto* frame = new OobEditorFrame(fileName_, DataFolder::Find());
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
    Prompts::Install(nullptr);
    return wxApp::OnExit();
}
