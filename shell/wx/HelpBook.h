#pragma once
// The programs' help: a dialog's Help button asks for the page of a keyword (the dialog's
// caption); the Help menu opens a book ("tsk", "user", ...) on its index or its contents.
// The program installs the viewer at start-up; until then a request is ignored.

#include <functional>
#include <string>

class HelpBook {
public:
    using Viewer = std::function<void(const std::string& keyword)>;
    using BookViewer = std::function<void(const std::string& book, bool contents)>;
    static void Install(Viewer viewer);
    static void InstallBooks(BookViewer viewer);
    static void ShowKeyword(const std::string& keyword);
    static void ShowBook(const std::string& book, bool contents);
};
