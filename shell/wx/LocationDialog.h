/*
 * Gives HexListDialog its caption and the rows that ReportRows::Locations builds from the battle;
 * the selection callback is moved on to the base.
 */
#pragma once
// "Location Dialog": the named places of the map.

#include "shell/wx/HexListDialog.h"

class LocationDialog : public HexListDialog {
public:
    LocationDialog(wxWindow* parent, const ScenarioState& battle,
                   std::unique_ptr<MemberCallback> onSelected)
        : HexListDialog(parent, "Location Dialog", battle, std::move(onSelected)) {}

protected:
    std::vector<ReportRows::HexRow> Rows(const ScenarioState& battle) override {
        return ReportRows::Locations(battle);
    }
};
