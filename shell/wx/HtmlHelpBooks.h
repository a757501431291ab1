#pragma once
// The help books of a program in one in-program HTML help window: each book is a help
// project ("user.hhp") with its contents and index in the help folder. Install makes it
// the viewer of HelpBook: a keyword opens its page through the index (an unknown keyword
// opens the index), a book opens on its own first page with the index or the contents
// beside it. The window's title names the book of the page it shows, and the page when it
// is not the book's first. Esc closes the window.

#include <memory>
#include <string>
#include <vector>

class wxHtmlBookRecord;
class wxHtmlHelpController;
class wxHtmlHelpData;
class wxString;

class HtmlHelpBooks {
public:
    // The books by name ("tsk", "user", "started", "notes") in the help folder.
    HtmlHelpBooks(std::string folder, std::vector<std::string> books);
    ~HtmlHelpBooks();
    HtmlHelpBooks(const HtmlHelpBooks&) = delete;
    HtmlHelpBooks& operator=(const HtmlHelpBooks&) = delete;

    // Reads every book; false when one could not be read.
    bool Load();
    // Makes these books HelpBook's viewer (until this object goes).
    void Install();

    // The page of a keyword; the index when the keyword is unknown. False when no page.
    bool ShowKeyword(const std::string& keyword);
    // A book's first page, with its contents or its index beside it. False when the book
    // is not one of these or its page could not be shown.
    bool ShowBook(const std::string& book, bool contents);

    // The book a page belongs to (its first page, or a page its contents or index lead
    // to), by the page's file name; null for none.
    static const wxHtmlBookRecord* BookOfPage(const wxHtmlHelpData& data, const wxString& page);

    wxHtmlHelpController& Controller() const { return *controller_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> books_;
    std::unique_ptr<wxHtmlHelpController> controller_;
    bool loaded_ = false;
};
