#pragma once
// The base of the release and withdrawal lists: one row per entry of the scenario's list,
// each naming a formation. Selecting a row shows its formation (highlighted, the map
// centred on it); Delete takes the selected entry out, selects the row that takes its place
// (none after the only one) and shows that row's formation, or removes the highlight when
// no row is left. A double click acts as OK; Cancel (Esc, the close box) removes the
// highlight. Placed at three quarters of the frame.

#include <functional>

#include "scened/wx/EditorListDialog.h"

class OobNode;
class ScenarioState;

class FormationEventDialog : public EditorListDialog {
public:
    static constexpr int kDelete = 102;

    // Shows a formation; null removes the highlight.
    using Show = std::function<void(const OobNode*)>;

    FormationEventDialog(wxWindow* parent, const std::string& caption, ScenarioState& scenario,
                         Show show);

protected:
    virtual std::size_t Count() const = 0;
    virtual const OobNode* FormationAt(std::size_t row) const = 0;
    virtual void RemoveAt(std::size_t row) = 0;

    void Place() override;
    void OnRowSelected(int row) override;
    void OnButton(int id) override;
    void OnCancel() override;

    ScenarioState& scenario_;

private:
    void ShowRow(int row);

    Show show_;
};
