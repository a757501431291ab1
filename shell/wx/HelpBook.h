#pragma once
// The programs' help: a dialog's Help button asks for the page of a keyword (the dialog's
// caption). The program installs the viewer at start-up; until then a request is ignored.

#include <functional>
#include <string>

class HelpBook {
public:
    using Viewer = std::function<void(const std::string& keyword)>;
    static void Install(Viewer viewer);
    static void ShowKeyword(const std::string& keyword);
};
