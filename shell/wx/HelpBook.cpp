#include "shell/wx/HelpBook.h"

namespace {
HelpBook::Viewer& Installed() {
    static HelpBook::Viewer viewer;
    return viewer;
}
} // namespace

void HelpBook::Install(Viewer viewer) {
    Installed() = std::move(viewer);
}

void HelpBook::ShowKeyword(const std::string& keyword) {
    if (Installed())
        Installed()(keyword);
}
