#include "shell/ProgramArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// GTK 3's and GDK's command-line options: all but the last take a value.
constexpr std::array<std::string_view, 10> kToolkitOptions = {
    "--display",      "--screen",     "--name",      "--class",        "--gdk-debug",
    "--gdk-no-debug", "--gtk-module", "--gtk-debug", "--gtk-no-debug", "--g-fatal-warnings"};

} // namespace

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& raw) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string_view word = raw[i];
        const std::string_view name = word.substr(0, word.find('='));
        const auto option = std::find(kToolkitOptions.begin(), kToolkitOptions.end(), name);
        if (option == kToolkitOptions.end()) {
            words.push_back(raw[i]);
            continue;
        }
        const bool takesValue = *option != "--g-fatal-warnings";
        if (takesValue && name.size() == word.size())
            ++i; // the value is the next word
    }
    return words;
}
