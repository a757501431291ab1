#pragma once
// The order-of-battle editor's application: reads the file name from the command line,
// finds the data folder, installs the toolkit's prompts and the editor's help book
// ("help/obed.hhp") and shows the frame maximised, as the programs' application does.

#include <string>

#include "shell/wx/ProgramApp.h"

class OobEditorApp : public ProgramApp {
public:
    OobEditorApp();
    ~OobEditorApp() override;
    bool OnInit() override;

    const std::string& CommandLineFile() const { return fileName_; }

private:
    std::string fileName_;
};
