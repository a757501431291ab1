/*
 * Turns a click or drag on the map into one order, and carries out the assault itself.
 * CarryOutMapOrder gathers the state of session, panel and map into a MapClick, lets
 * ChooseMapOrder pick the order, and passes the target hex to the matching method. An assault goes
 * through the battle in two calls, Validate and then Resolve, before its odds are shown and
 * broadcast.
 */
#include "shell/game/AssaultFrame.h"

#include "ai/AiControl.h"
#include "display/UnitPanel.h"
#include "shell/GameEffects.h"
#include "shell/MapClickChoice.h"
#include "shell/game/GameMapView.h"

wxBEGIN_EVENT_TABLE(AssaultFrame, CommandFrame) wxEND_EVENT_TABLE()

    void AssaultFrame::AssaultAdjacent(int x, int y) {
    ClearTargetMarks();
    Selection s = ReadSelection();
    if (!CheckCommandable(s))
        return;
    AiControl& b = Battle();
    String refusal;
    b.Validate(refusal, s.hex.x, s.hex.y, s.Data(), s.count, x, y);
    // A refused attempt can still have revealed hexes, so the target is repainted and the reveals
    // are sent before the message.
    if (!refusal.IsEmpty()) {
        Map().RedrawHex(x, y);
        BroadcastRevealedHexes();
        ShowMessage(refusal.c_str());
        return;
    }
    Effects().PlayAssaultCue(x, y);
    String odds;
    // Resolve takes no hexes or units: it works on the assault that Validate has just accepted, so
    // nothing may come between that changes the battle.
    b.Resolve(odds);
    Map().ShowFloatingText(odds.c_str(), x, y, true);
    MarkChangedAt(x, y);
    BroadcastAssault(HexPos(x, y), odds);
    // Defenders that yield probe their neighbours as moves do.
    BroadcastRevealedHexes();
    SetModified(true);
    // No opportunity fire answers an assault.
}

void AssaultFrame::CarryOutMapOrder(bool drag) {
    MapClick click;
    click.drag = drag;
    click.localSideMayAct = LocalSideMayAct();
    click.supportPending = SupportPending();
    click.moveMode = IsMoveMode();
    click.unitsSelected = !Panel().SelectedIndexes().empty();
    click.hotSpot = Map().HotSpot();
    click.target = Map().TargetHex();
    const HexPos t = click.target;
    switch (ChooseMapOrder(Battle(), click)) {
    case MapOrder::RemoteControlRefused:
        ShowMessage(kRemoteControlRefusal);
        break;
    case MapOrder::FireSupport:
        FireSupportAtTarget(t.x, t.y);
        break;
    case MapOrder::SelectHex:
        SelectHex(t.x, t.y);
        break;
    case MapOrder::Fire:
        FireOrder(t.x, t.y);
        break;
    case MapOrder::Assault:
        AssaultAdjacent(t.x, t.y);
        break;
    case MapOrder::Move:
        MoveTo(t.x, t.y);
        break;
    case MapOrder::MoveAlongPath:
        MoveAlongPath(t.x, t.y);
        break;
    }
}
