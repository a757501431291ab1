/*
 * Routes help requests to two replaceable functions, one for keywords and one for books, each held
 * in a static made on first use. Installing an empty function turns its requests off again.
 */
#include "shell/wx/HelpBook.h"

namespace {
HelpBook::Viewer& Installed() {
    static HelpBook::Viewer viewer;
    return viewer;
}
HelpBook::BookViewer& InstalledBooks() {
    static HelpBook::BookViewer viewer;
    return viewer;
}
} // namespace

void HelpBook::Install(Viewer viewer) {
    Installed() = std::move(viewer);
}

void HelpBook::InstallBooks(BookViewer viewer) {
    InstalledBooks() = std::move(viewer);
}

void HelpBook::ShowKeyword(const std::string& keyword) {
    if (Installed())
        Installed()(keyword);
}

void HelpBook::ShowBook(const std::string& book, bool contents) {
    if (InstalledBooks())
        InstalledBooks()(book, contents);
}
