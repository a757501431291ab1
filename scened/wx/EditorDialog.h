#pragma once
// The base of the editor's small modal dialogs: a caption that is also the help keyword of
// the Help button (id wxID_HELP), a grid of labelled controls whose window ids are the
// dialog's control numbers, and the OK, Cancel and Help row. The values are read back in
// TransferDataFromWindow, which runs only on OK.

#include <wx/dialog.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/IntrusiveList.h"
#include "scened/DateBoxes.h"

class OobNode;
class OobNodeList;
class OrgTreeCtrl;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxTextCtrl;

class EditorDialog : public wxDialog {
public:
    EditorDialog(wxWindow* parent, const std::string& caption);

    wxTextCtrl* Edit(int id) const;
    wxChoice* Choice(int id) const;
    // The selected entry, or `fallback` when none is.
    int Selection(int id, int fallback) const;
    std::string Text(int id) const;
    bool Checked(int id) const;

    // Moves a window so that its centre lies at three quarters of its parent's width and
    // height, keeping the middle of the map free (centred on the screen without a parent).
    static void PlaceAtThreeQuarters(wxWindow& window);
    // The five date lists' selections (year, month, day, hour, minute ids); a list without
    // a selection keeps the entry `shown` gave it.
    DateBoxes Date(const std::array<int, 5>& ids, const DateBoxes& shown) const;

protected:
    // Two columns of labels and controls.
    wxFlexGridSizer* Grid(int columns = 2);
    wxTextCtrl* AddEdit(wxFlexGridSizer* grid, int id, const std::string& label,
                        const std::string& value, long style = 0);
    wxChoice* AddChoice(wxFlexGridSizer* grid, int id, const std::string& label,
                        const std::vector<std::string>& entries, int selection);
    wxCheckBox* AddCheck(wxFlexGridSizer* grid, int id, const std::string& label, bool checked);
    // The year, month, day, hour and minute lists, labelled, showing `shown`.
    void AddDateChoices(wxFlexGridSizer* grid, const std::array<int, 5>& ids,
                        const DateBoxes& shown);
    // The tree "Organizations" over an order of battle's top nodes: formations and units,
    // every item carrying its node, with the echelon and flag pictures; filled.
    OrgTreeCtrl* AddOrgTree(wxSizer* sizer, int id, const OobNodeList* top);
    // Lays out the body above the button row and centres the dialog over its parent.
    void Finish(wxSizer* body);

private:
    std::string caption_;
};
