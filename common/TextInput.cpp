#include "common/TextInput.h"

#include <string>

std::istream& ReadNameLine(std::istream& in, String& name) {
    name.ReadLine(in);
    const std::string& text = name.str();
    if (!text.empty() && text.back() == '\r')
        name.Assign(text.substr(0, text.size() - 1).c_str());
    return in;
}

std::istream& ReadNameTail(std::istream& in, String& name) {
    const int separator = in.get();
    if (in.fail()) {
        name.Assign("");
        return in;
    }
    // "12\r\n" ends a line of numbers in a file saved on another system: the name is then
    // on the next line, as it is after a bare newline.
    if (separator == '\r' && in.peek() == '\n')
        in.get();
    return ReadNameLine(in, name);
}

void SkipBlanks(std::istream& in) {
    while (in.peek() == ' ')
        in.get();
}
