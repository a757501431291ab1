#pragma once
// The text of the Parameter Data report (Help > Parameter Data): the battle's rule
// parameters in labelled sections, tab-aligned, lines ended with carriage return and line
// feed. Window-free: the dialog only shows the text.

#include <string>

class ParameterData;

class ParameterReport {
public:
    static std::string Build(const ParameterData& params);
};
