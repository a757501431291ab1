#pragma once
// What the help window of a program's books shows, read back from the toolkit's help frame:
// the file of the page it has opened, the pane beside the page (the navigation notebook's
// page: "Contents" or "Index") and the frame's title; nothing while no help frame is on the
// screen.

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

#include <optional>
#include <ostream>
#include <string>

#include "shell/wx/HtmlHelpBooks.h"

struct HelpWindowShown {
    std::string page;
    std::string pane;
    std::string title;
    bool operator==(const HelpWindowShown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HelpWindowShown& s) {
    return out << s.page << " with the " << s.pane << " pane, titled \"" << s.title << "\"";
}

inline std::optional<HelpWindowShown> ShownHelp(const HtmlHelpBooks& books) {
    wxHtmlHelpFrame* help = books.Controller().GetFrame();
    if (!help || !help->IsShownOnScreen())
        return std::nullopt;
    const wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
    const auto* panes = wxDynamicCast(help->FindWindow(wxID_HTML_NOTEBOOK), wxNotebook);
    if (!page || !panes || panes->GetSelection() == wxNOT_FOUND)
        return std::nullopt;
    return HelpWindowShown{
        wxFileName(page->GetOpenedPage().BeforeFirst('#')).GetFullName().utf8_string(),
        panes->GetPageText(panes->GetSelection()).utf8_string(), help->GetTitle().utf8_string()};
}
