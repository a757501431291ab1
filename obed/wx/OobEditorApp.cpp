#include "obed/wx/OobEditorApp.h"

#include <cstdio>

#include "obed/CommandLine.h"
#include "obed/ObedTexts.h"
#include "obed/wx/OobEditorFrame.h"
#include "platform/DataFolder.h"

OobEditorApp::OobEditorApp() = default;
OobEditorApp::~OobEditorApp() = default;

bool OobEditorApp::OnInit() {
    fileName_ = CommandLineFileName(Arguments());
    SetVendorName(ObedTexts::kCompany);
    SetAppName("obed");
    InstallPrompts();
    const std::string data = DataFolder::Find();
    // A missing book leaves the Help commands without a page, no more.
    InstallHelp(data, {"obed"});
    auto* frame = new OobEditorFrame(fileName_, data);
    if (!ShowMainFrame(frame, ObedTexts::kTitle)) {
        // Without a frame there is no program: say so and end with a failure.
        std::fprintf(stderr, "obed: the main window could not be created\n");
        return false;
    }
    return true;
}
