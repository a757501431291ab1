/*
 * Joins the arguments into one name: "my" and "battle" give "my battle"; blanks alone give an
 * empty string.
 */
#include "obed/CommandLine.h"

std::string CommandLineFileName(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i)
        line += (i ? " " : "") + args[i];
    const std::size_t start = line.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : line.substr(start);
}
