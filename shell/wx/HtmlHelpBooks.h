#pragma once
// The help books of a program in one in-program HTML help window: each book is a help
// project ("user.hhp") with its contents and index in the help folder. Install makes it
// the viewer of HelpBook: a keyword opens its page through the index (an unknown keyword
// opens the index), a book opens on its index or its contents. Esc closes the window.

#include <memory>
#include <string>
#include <vector>

class wxHtmlHelpController;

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
    // A book on its index or its contents (its first page).
    void ShowBook(const std::string& book, bool contents);

    wxHtmlHelpController& Controller() const { return *controller_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> books_;
    std::unique_ptr<wxHtmlHelpController> controller_;
    bool loaded_ = false;
};
