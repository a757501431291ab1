#pragma once
// The order-of-battle editor's application: reads the file name from the command line,
// finds the data folder, installs the toolkit's prompts and the editor's help book
// ("help/obed.hhp") and shows the frame maximised.

#include <wx/app.h>

#include <memory>
#include <string>

class HtmlHelpBooks;
class WxPrompts;

class OobEditorApp : public wxApp {
public:
    OobEditorApp();
    ~OobEditorApp() override;
    bool OnInit() override;
    int OnExit() override;

    const std::string& CommandLineFile() const { return fileName_; }

private:
    std::string fileName_;
    std::unique_ptr<WxPrompts> prompts_;
    std::unique_ptr<HtmlHelpBooks> help_;
};
