#pragma once
// Scenario > Description...: the author line and the description text, shown as one text
// and cut back into lines on OK.

#include <vector>

#include "common/String.h"
#include "scened/wx/EditorDialog.h"

class DescDialog : public EditorDialog {
public:
    DescDialog(wxWindow* parent, const String& author, const std::vector<String>& lines);

    bool TransferDataFromWindow() override;

    const String& Author() const { return author_; }
    const std::vector<String>& Lines() const { return lines_; }

private:
    String author_;
    std::vector<String> lines_;
};
