#include "shell/wx/HtmlHelpBooks.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/sstream.h>

#include "platform/wx/WxFileNames.h"
#include "shell/wx/HelpBook.h"

namespace {

// The file name of a page's address, without its anchor ("user.html").
wxString PageFile(const wxString& page) {
    return wxFileName(page.BeforeFirst('#')).GetFullName();
}

// The books' pages are HTML by their names, ".html" or ".htm", whatever type the system's
// table gives the name: Debian's gives ".htm" the XHTML type, which the page window would
// show as plain text, its tags and all.
class HelpPageFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override {
        const wxString name = file.GetLocation().BeforeFirst('#').Lower();
        return name.EndsWith(".htm") || name.EndsWith(".html");
    }
    wxString ReadFile(const wxFSFile& file) const override {
        wxInputStream* in = file.GetStream();
        if (!in)
            return wxEmptyString;
        wxStringOutputStream text;
        in->Read(text);
        return text.GetString();
    }
};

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

// The help frame, titled by the book of the page it shows: "Kalvaro Users Manual" on the
// book's own first page, "Kalvaro Users Manual - The File Menu" on another of its pages.
// The page window names its page's title while the page is still being read, before it
// tells which page it opened: the title is made once the page is in.
class BookHelpFrame : public wxHtmlHelpFrame {
public:
    using wxHtmlHelpFrame::wxHtmlHelpFrame;

    void SetTitle(const wxString& pageTitle) override {
        pageTitle_ = pageTitle;
        if (!titlePending_) {
            titlePending_ = true;
            CallAfter([this] {
                titlePending_ = false;
                wxHtmlHelpFrame::SetTitle(BookTitle());
            });
        }
    }

private:
    wxString BookTitle() const {
        const wxHtmlHelpWindow* window = GetHelpWindow();
        const wxString opened =
            window && window->GetHtmlWindow() ? window->GetHtmlWindow()->GetOpenedPage() : "";
        const wxHtmlBookRecord* book = HtmlHelpBooks::BookOfPage(*m_Data, opened);
        if (!book)
            return pageTitle_;
        const wxString& title = book->GetTitle();
        if (pageTitle_.empty() || pageTitle_ == title ||
            PageFile(opened) == PageFile(book->GetStart()))
            return title;
        return title + " - " + pageTitle_;
    }

    wxString pageTitle_;
    bool titlePending_ = false;
};

// The help controller whose windows close with Esc and whose frame names its book.
class HelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        // As the toolkit's own, with the frame of ours.
        auto* frame = new BookHelpFrame(data);
        frame->SetController(this);
        frame->SetTitleFormat("%s");
        frame->Create(m_parentWindow, wxID_ANY, wxEmptyString, m_FrameStyle, m_Config,
                      m_ConfigRoot);
        frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
        m_helpFrame = frame;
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
    // Once for every page window of the program; the toolkit deletes it at its end.
    static const bool pagesAreHtml = (wxHtmlWindow::AddFilter(new HelpPageFilter), true);
    (void)pagesAreHtml;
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

bool HtmlHelpBooks::ShowBook(const std::string& book, bool contents) {
    Load();
    const wxHtmlBookRecArray& records = controller_->GetHelpData()->GetBookRecArray();
    const wxHtmlBookRecord* record = nullptr;
    for (std::size_t i = 0; i < records.GetCount() && !record; ++i)
        if (wxFileName(records[i].GetBookFile()).GetName() == wxString::FromUTF8(book))
            record = &records[i];
    if (!record)
        return false;
    // The pane first: showing it opens the first book's first page, whichever book asked.
    if (contents)
        controller_->DisplayContents();
    else
        controller_->DisplayIndex();
    return controller_->Display(record->GetFullPath(record->GetStart()));
}

const wxHtmlBookRecord* HtmlHelpBooks::BookOfPage(const wxHtmlHelpData& data,
                                                  const wxString& page) {
    const wxString file = PageFile(page);
    if (file.empty())
        return nullptr;
    // A book's first page, then the pages its contents and its index lead to.
    const wxHtmlBookRecArray& records = data.GetBookRecArray();
    for (std::size_t i = 0; i < records.GetCount(); ++i)
        if (PageFile(records[i].GetStart()) == file)
            return &records[i];
    for (const wxHtmlHelpDataItems* items : {&data.GetContentsArray(), &data.GetIndexArray()})
        for (std::size_t i = 0; i < items->GetCount(); ++i)
            if ((*items)[i].book && PageFile((*items)[i].page) == file)
                return (*items)[i].book;
    return nullptr;
}
