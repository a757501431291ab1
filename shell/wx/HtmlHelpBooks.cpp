#include "shell/wx/HtmlHelpBooks.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>

#include "platform/wx/WxFileNames.h"
#include "shell/wx/HelpBook.h"

namespace {

// Esc closes a help window, as desktop help viewers do.
void CloseOnEscape(wxTopLevelWindow* window) {
    if (!window)
        return;
    window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
            window->Close();
            return;
        }
        e.Skip();
    });
}

// The help controller whose windows close with Esc.
class HelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        CloseOnEscape(frame);
        return frame;
    }
    wxHtmlHelpDialog* CreateHelpDialog(wxHtmlHelpData* data) override {
        wxHtmlHelpDialog* dialog = wxHtmlHelpController::CreateHelpDialog(data);
        CloseOnEscape(dialog);
        return dialog;
    }
};

} // namespace

HtmlHelpBooks::HtmlHelpBooks(std::string folder, std::vector<std::string> books)
    : folder_(std::move(folder)), books_(std::move(books)),
      // No cache files: the help folder may be read-only, and the books are small.
      controller_(std::make_unique<HelpController>(wxHF_DEFAULT_STYLE)) {
    controller_->SetTempDir(wxEmptyString);
}

HtmlHelpBooks::~HtmlHelpBooks() {
    HelpBook::Install({});
    HelpBook::InstallBooks({});
}

bool HtmlHelpBooks::Load() {
    if (loaded_)
        return true;
    bool all = true;
    for (const std::string& book : books_) {
        const wxFileName file(FileNameToWx(folder_), FileNameToWx(book + ".hhp"));
        if (!file.FileExists() || !controller_->AddBook(file, false))
            all = false;
    }
    loaded_ = true;
    return all;
}

void HtmlHelpBooks::Install() {
    HelpBook::Install([this](const std::string& keyword) { ShowKeyword(keyword); });
    HelpBook::InstallBooks(
        [this](const std::string& book, bool contents) { ShowBook(book, contents); });
}

bool HtmlHelpBooks::ShowKeyword(const std::string& keyword) {
    Load();
    if (controller_->KeywordSearch(wxString::FromUTF8(keyword), wxHELP_SEARCH_INDEX))
        return true;
    return controller_->DisplayIndex();
}

void HtmlHelpBooks::ShowBook(const std::string& book, bool contents) {
    Load();
    // The book's start page, then the pane the book opens on.
    const wxHtmlBookRecArray& records = controller_->GetHelpData()->GetBookRecArray();
    for (std::size_t i = 0; i < records.GetCount(); ++i) {
        const wxHtmlBookRecord& record = records[i];
        if (wxFileName(record.GetBookFile()).GetName() == wxString::FromUTF8(book)) {
            controller_->Display(record.GetFullPath(record.GetStart()));
            break;
        }
    }
    if (contents)
        controller_->DisplayContents();
    else
        controller_->DisplayIndex();
}
